#include "word_list.h"

#include "line_reader.h"
#include "text_fields.h"

bool loadWordList(LineReader* reader, WordList* list) {
  static const std::string kTab = "\t";
  std::string line;
  while (reader->nextLine(&line)) {
    list->words.push_back(trimBlanks(getField(kTab, 1, line)));
    list->translations.push_back(trimBlanks(getField(kTab, 2, line)));
  }
  return !reader->failed();
}

void appendWordListText(const WordList& list, std::string* dst) {
  for (std::size_t i = 0; i < list.words.size(); ++i) {
    dst->append(list.words[i]);
    dst->append("\t\t\t");
    dst->append(list.translations[i]);
    dst->push_back('\n');
  }
}
