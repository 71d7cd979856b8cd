// Saves a sheet's rows through KEduVocDocument's CSV writer, the library
// that KWordQuiz and Parley save with; they have no command line of their
// own. Reads SHEET.sheet.csv's rows as Python's csv module splits them
// (passed one cell a line, rows ended by an empty line) on standard input.
// Build and run: see make_kvtml.sh.
#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <QUrl>

#include <keduvocdocument.h>
#include <keduvocexpression.h>
#include <keduvocidentifier.h>
#include <keduvoclesson.h>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 3) return 2;
  KEduVocDocument doc;
  doc.setTitle(QString::fromUtf8(argv[2]));
  doc.setAuthor(QStringLiteral("tarvoc tests"));
  KEduVocIdentifier front;
  front.setName(QStringLiteral("Word"));
  doc.appendIdentifier(front);
  KEduVocIdentifier back;
  back.setName(QStringLiteral("Translation"));
  doc.appendIdentifier(back);
  doc.setCsvDelimiter(QStringLiteral("\t"));
  KEduVocLesson* lesson = new KEduVocLesson(QStringLiteral("Lesson 1"), doc.lesson());
  doc.lesson()->appendChildContainer(lesson);
  QFile in;
  in.open(stdin, QIODevice::ReadOnly);
  QTextStream cells(&in);
  cells.setCodec("UTF-8");
  QStringList row;
  for (QString cell; cells.readLineInto(&cell);) {
    if (cell != QStringLiteral("\x1e")) {
      row << cell.replace(QStringLiteral("\\n"), QStringLiteral("\n")).replace(QStringLiteral("\\t"), QStringLiteral("\t"));
      continue;
    }
    KEduVocExpression* e = new KEduVocExpression();
    for (int i = 0; i < 2; ++i) e->setTranslation(i, i < row.size() ? row[i] : QString());
    lesson->appendEntry(e);
    row.clear();
  }
  return doc.saveAs(QUrl::fromLocalFile(QString::fromUtf8(argv[1])), KEduVocDocument::Csv) == KEduVocDocument::NoError ? 0 : 1;
}
