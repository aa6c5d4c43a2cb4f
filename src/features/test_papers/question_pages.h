#pragma once
// The two HTML pages of one test question: the question page the pupil
// answers by clicking an option, its number or its pictures alike (each a
// link "clickanswer:<i>"), and the answer
// page with the key. Both live in AppData/Resource/Test and show pictures
// from its png folder; the option-number pictures "black/<i>.png" and the
// spacer "BlankGray.png" are installed beside them.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace lumo {

class AppPaths;

struct QuestionPage {
    int kind = 1;                        // 1 to 8: kinds 7 and 8 size everything CellSize
    QString prompt;                      // HTML of the line above the stem
    std::vector<QStringList> stemRows;   // file names in the png folder, one list a table row
    std::array<QStringList, 4> options;  // the pictures of each option, in order
    int cellSize = 40;                   // width of every stem and option picture
    QString optionHeight;                // height attribute of an option picture: "13" or "40px"
    int key = 1;                         // the correct option, 1 to 4
    QString word;                        // the question word, named on the answer page
    QString explanation;                 // after the word on the answer page: why the key is right
};

// "AppData/Resource/Test/TestQst<n>.html" and "…TestQst<n>Answer.html".
QString QuestionPagePath(const AppPaths& paths, int number);
QString AnswerPagePath(const AppPaths& paths, int number);
// The file name of a picture of question `number` ("0-TestQst-PY1.png" for
// question 1 and tag "PY1"), and its path in the png folder.
QString TestPictureName(const AppPaths& paths, int number, const QString& tag);
QString TestPicturePath(const AppPaths& paths, const QString& fileName);

// The two pages' bytes (UTF-8, with a byte-order mark: the frame's meta line
// names a charset no browser knows, the mark settles it).
QByteArray QuestionPageBytes(const QuestionPage& page);
QByteArray AnswerPageBytes(const QuestionPage& page);

// Writes both pages of question `number`; false with the reason in `error`
// when one cannot be written.
bool WriteQuestionPages(const AppPaths& paths, int number, const QuestionPage& page, QString* error = nullptr);

} // namespace lumo
