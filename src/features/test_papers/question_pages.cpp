/*
 * Turns a QuestionPage into two HTML documents and writes them to the paths AppPaths gives. Both
 * pages are assembled by pageBytes from the same pieces in the same order: prompt, stem, options.
 * A flag decides whether the options are links and whether the key follows at the end. Pictures
 * are neither made nor checked here; a page only refers to them by file name relative to its own
 * folder, so the names in stemRows and options must match files in the png folder.
 */
#include "features/test_papers/question_pages.h"

#include "core/app_paths.h"
#include "core/atomic_file.h"
#include "core/page_head.h"

#include <initializer_list>

namespace lumo {

namespace {

// The page name with its file part changed: `from` replaced by `to`.
QString withFileName(const QString& path, const QString& from, const QString& to)
{
    // Only the part after the last slash is changed, so a folder that happens to hold the searched
    // text keeps its name. Without a slash lastIndexOf gives -1, the sum is 0 and the whole path
    // counts as the name.
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/')) + 1;
    QString name = path.mid(slash);
    name.replace(from, to);
    return path.left(slash) + name;
}

const QString kRule = QStringLiteral("<hr color=Gray size=5> \n\n");
const QString kTableStart = QStringLiteral("<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\">\n");

QString head(bool question)
{
    QString out;
    out += GeneratedPageHead();
    out += question ? QStringLiteral("<body bgcolor=\"#CFCFCF\"  oncontextmenu=self.event.returnValue=false > \n")
                    : QStringLiteral("<body bgcolor=\"#CFCFCF\"   oncontextmenu=self.event.returnValue=false > \n");
    return out;
}

// The prompt goes in unescaped, so a caller with plain text must escape angle brackets and
// ampersands itself.
QString promptParagraph(bool question, const QString& prompt)
{
    QString out;
    out += question
        ? QStringLiteral("<p style=\"font-family:楷体; font-size:60px; color:RGB(85,85,85); font-weight:normal;\"> \n")
        : QStringLiteral("<p style=\"font-family:楷体; font-size:60px;color:RGB(85,85,85);font-weight:normal; \"> \n");
    out += prompt + QLatin1Char('\n');
    out += QStringLiteral("<br>\n");
    out += QStringLiteral("</p>\n");
    out += kRule;
    return out;
}

// Only the width is set, so the browser keeps each picture's proportions. With no stemRows the
// page still gets an empty table and the rule below it.
QString stemTable(const QuestionPage& page)
{
    const QString size = QString::number(page.cellSize);
    QString out = kTableStart;
    for (const QStringList& row : page.stemRows) {
        out += QStringLiteral("<tr>\n");
        for (const QString& picture : row)
            out += QStringLiteral(R"(<td><img src=".\png\)") + picture + QStringLiteral("\" width=") + size
                + QStringLiteral("px /></td>\n");
        out += QStringLiteral("</tr>\n");
    }
    out += QStringLiteral("</table>\n");
    out += kRule;
    return out;
}

// The option number: a link on the question page, a plain picture on the
// answer page; 95 pixels square, CellSize square for the sayings' kinds.
QString numberCell(const QuestionPage& page, int i, bool question)
{
    const QString n = QString::number(i);
    const QString picture = QStringLiteral(R"(src=".\black\)") + n + QStringLiteral(".png\"");
    const QString size = page.kind >= 7 ? QString::number(page.cellSize) + QStringLiteral("px") : QStringLiteral("95px");
    const QString measures = QStringLiteral(" width=") + size + QStringLiteral(" height=") + size + QStringLiteral(" />");
    if (!question)
        return QStringLiteral("<td><img id=\"") + n + QStringLiteral("\" ") + picture + measures + QStringLiteral("</td>\n");
    const QString id = page.kind >= 7 ? QStringLiteral("<img id=\"") : QStringLiteral("<img id =\"");
    return QStringLiteral("<td><a href=\"clickanswer:") + n + QStringLiteral("\">") + id + n + QStringLiteral("\" ")
        + picture + measures + QStringLiteral("</a></td>\n");
}

// The option's pictures; on the question page each is a link to the
// option as its number is, so a click on the option's text answers too.
QString optionCells(const QuestionPage& page, int i, bool question)
{
    QString out = numberCell(page, i, question);
    const QString link = QStringLiteral("<a href=\"clickanswer:") + QString::number(i) + QStringLiteral("\">");
    // i counts from 1 as the links do, the array from 0. The index is not checked, so i must stay
    // within 1 to 4.
    for (const QString& picture : page.options[std::size_t(i - 1)]) {
        // optionHeight goes in as it stands, with or without a unit, while the width gets its px
        // here.
        const QString image = QStringLiteral(R"(<img src=".\png\)") + picture + QStringLiteral("\" width=")
            + QString::number(page.cellSize) + QStringLiteral("px height=") + page.optionHeight + QStringLiteral(" />");
        out += QStringLiteral("<td>") + (question ? link + image + QStringLiteral("</a>") : image)
            + QStringLiteral("</td>\n");
    }
    return out;
}

QString spacerTable()
{
    return kTableStart + QStringLiteral("<tr>\n") + QStringLiteral(R"(<td><img src=".\BlankGray.png" width=28px /></td>)")
        + QStringLiteral("\n</tr>\n</table>\n");
}

QString optionRow(const QuestionPage& page, std::initializer_list<int> numbers, bool question)
{
    QString out = kTableStart + QStringLiteral("<tr>\n");
    bool first = true;
    for (int i : numbers) {
        if (!first)
            out += QStringLiteral(R"(<td><img src=".\BlankGray.png" width=56px /></td>)") + QLatin1Char('\n');
        out += optionCells(page, i, question);
        first = false;
    }
    return out + QStringLiteral("</tr>\n</table>\n");
}

// Two options a row, as long as each has at most four pictures; longer ones
// (the halves of two-part sayings) get a row each.
QString optionTables(const QuestionPage& page, bool question)
{
    // One long option decides for all four: picture counts 4, 4, 4, 4 give the rows 1 2 and 3 4,
    // while 4, 5, 4, 4 give four rows of one option.
    bool shortOptions = true;
    for (const QStringList& option : page.options)
        shortOptions = shortOptions && option.size() <= 4;
    QString out;
    if (shortOptions) {
        out += optionRow(page, {1, 2}, question);
        out += spacerTable();
        out += optionRow(page, {3, 4}, question);
    } else {
        for (int i = 1; i <= 4; ++i) {
            // Spacers stand between rows only, three for four rows.
            if (i > 1)
                out += spacerTable();
            out += optionRow(page, {i}, question);
        }
    }
    out += kRule;
    return out;
}

QString keyParagraph(const QuestionPage& page)
{
    QString out;
    out += QStringLiteral("<p style=\"font-family:楷体; font-size:50px;color:RGB(85,85,85);font-weight:normal; \"> \n");
    out += QStringLiteral("<font color=\"RGB(85,85,85)\"><strong>\n");
    out += QStringLiteral("正确答案：<font color=\"RGB(0,100,0)\">") + QString::number(page.key)
        + QStringLiteral("</font> \n");
    out += QStringLiteral("\n");
    out += QStringLiteral("</strong></font>\n");
    out += QStringLiteral("<br>\n");
    out += QStringLiteral("<font color=\"RGB(85,85,85)\">\n");
    // Word and explanation are taken as plain text and escaped, unlike the prompt.
    out += QStringLiteral("<strong>") + page.word.toHtmlEscaped() + QStringLiteral("：</strong>")
        + page.explanation.toHtmlEscaped() + QStringLiteral("\n");
    out += QStringLiteral("</font>\n");
    out += QStringLiteral("</p>\n");
    return out;
}

QByteArray pageBytes(const QuestionPage& page, bool question)
{
    QString out = head(question);
    out += promptParagraph(question, page.prompt);
    out += stemTable(page);
    out += optionTables(page, question);
    if (!question)
        out += keyParagraph(page);
    out += QStringLiteral("</body>\n");
    out += QStringLiteral("</html>\n");
    // toUtf8 writes no byte-order mark, so its three bytes are put before the encoded text.
    return QByteArray("\xEF\xBB\xBF") + out.toUtf8();
}

} // namespace

QString QuestionPagePath(const AppPaths& paths, int number)
{
    return withFileName(paths.at(PathId::TestPage), QStringLiteral("TempNo"), QString::number(number));
}

QString AnswerPagePath(const AppPaths& paths, int number)
{
    // Built on the question page's path, so both pages share folder and number: "TestQst12.html"
    // becomes "TestQst12Answer.html".
    return withFileName(QuestionPagePath(paths, number), QStringLiteral(".html"), QStringLiteral("Answer.html"));
}

QString TestPictureName(const AppPaths& paths, int number, const QString& tag)
{
    const QString& pattern = paths.at(PathId::TestPicture);
    QString name = pattern.mid(pattern.lastIndexOf(QLatin1Char('/')) + 1);
    // Picture names count from 0 and page names from 1: question 12 has the page TestQst12.html
    // and pictures beginning with 11. Whoever goes from a picture back to its question has to add
    // 1, as the test-paper command does. The outer dashes are part of each placeholder and vanish
    // with it.
    name.replace(QStringLiteral("-TestNo-"), QString::number(number - 1));
    name.replace(QStringLiteral("-TempPngNo-"), tag);
    return name;
}

QString TestPicturePath(const AppPaths& paths, const QString& fileName)
{
    // The folder comes from the same pattern that gives TestPictureName its file names, so the two
    // fit together.
    const QString pattern = paths.at(PathId::TestPicture);
    return pattern.left(pattern.lastIndexOf(QLatin1Char('/')) + 1) + fileName;
}

QByteArray QuestionPageBytes(const QuestionPage& page)
{
    return pageBytes(page, true);
}

QByteArray AnswerPageBytes(const QuestionPage& page)
{
    return pageBytes(page, false);
}

// The answer page is tried only once the question page is written, so at most one write fails and
// gives its reason. If the second fails, the question page stays on disk.
bool WriteQuestionPages(const AppPaths& paths, int number, const QuestionPage& page, QString* error)
{
    return writeScratchFile(QuestionPagePath(paths, number), QuestionPageBytes(page), error)
        && writeScratchFile(AnswerPagePath(paths, number), AnswerPageBytes(page), error);
}

} // namespace lumo
