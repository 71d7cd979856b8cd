#include "word_list.h"

#include <limits>

bool WordList::add(std::string_view word, std::string_view translation) {
  constexpr std::size_t kMax = std::numeric_limits<std::uint32_t>::max();
  // One test covers both fields: neither is longer than the two together.
  if (word.size() + translation.size() > kMax || entries_.size() == kMax) return false;
  entries_.push_back({bytes_.size(), static_cast<std::uint32_t>(word.size()),
                      static_cast<std::uint32_t>(translation.size())});
  bytes_ += word;
  bytes_ += translation;
  return true;
}

void WordList::removeDropped() {
  std::size_t kept = 0;
  for (const Entry& e : entries_) {
    if (e.wordBytes != 0) entries_[kept++] = e;
  }
  entries_.resize(kept);
}

namespace {

bool loadsBack(std::string_view field) {
  if (field.empty()) return true;
  if (isBlank(field.front()) || isBlank(field.back())) return false;
#ifdef _WIN32
  if (field.find('\x1a') != std::string_view::npos) return false;
#endif
  return field.find_first_of("\t\n") == std::string_view::npos;
}

}  // namespace

bool loadsBackAs(std::string_view word, std::string_view translation) {
  return !word.empty() && loadsBack(word) && loadsBack(translation);
}

void appendWordListLine(const WordList& list, std::size_t i, std::string* out) {
  // A first word that starts like a byte order mark would lose those bytes,
  // or the whole list, when read back; a UTF-8 mark in front keeps them.
  if (i == 0 && byteOrderMarkOf(list.word(0)) != ByteOrderMark::kNone) *out += "\xef\xbb\xbf";
  *out += list.word(i);
  *out += "\t\t\t";
  *out += list.translation(i);
  *out += '\n';
}

void appendWordListText(const WordList& list, std::string* out) {
  for (std::size_t i = 0; i < list.size(); ++i) appendWordListLine(list, i, out);
}
