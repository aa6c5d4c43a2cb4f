// lumo-tool test-paper: a test paper on the characters of a text file, its
// question and answer pages written under OUTFOLDER, the questions printed
// with their keys.

#include "core/app_paths.h"
#include "core/atomic_file.h"
#include "core/text_decode.h"
#include "core/tool_registry.h"
#include "features/test_papers/paper_selection.h"
#include "features/test_papers/question_generators.h"
#include "features/test_papers/test_tables.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

namespace {

using lumo::toolErr;
using lumo::toolOut;

// Generates into the program's own page folder, then copies the chosen questions' files to
// OUTFOLDER and prints their list. Returns 2 for wrong arguments, 1 when the text or the tables
// give nothing to work on, a copy fails or no question came out, and 0 otherwise. Arguments, text
// and tables are checked before the page folder is cleared, so a call refused there leaves the
// pages of an earlier paper in place.
int testPaper(const QStringList& args)
{
    QCommandLineParser parser;
    const QCommandLineOption kindsOption(QStringLiteral("kinds"), QStringLiteral("question kinds 1-8, comma separated"),
                                         QStringLiteral("KINDS"));
    const QCommandLineOption widthOption(QStringLiteral("width"), QStringLiteral("page width in pixels (600)"),
                                         QStringLiteral("PIXELS"), QStringLiteral("600"));
    const QCommandLineOption countOption(QStringLiteral("count"),
                                         QStringLiteral("questions the paper shows, chosen from all generated (0: all)"),
                                         QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption seedOption(QStringLiteral("seed"), QStringLiteral("seed of the choice (random)"),
                                        QStringLiteral("SEED"));
    parser.addOptions({kindsOption, widthOption, countOption, seedOption});
    if (!lumo::parseToolArguments(parser, QStringLiteral("test-paper"), args))
        return 2;
    const QStringList pos = parser.positionalArguments();
    std::array<bool, 8> kinds{};
    // Without --kinds all eight are on. With it they start off and the loop switches on those
    // named: 1,3 sets kinds[0] and kinds[2].
    kinds.fill(!parser.isSet(kindsOption));
    bool kindsOk = true;
    for (const QString& k : parser.value(kindsOption).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // toInt gives 0 for anything that is not a number, which the range check then refuses.
        const int n = k.trimmed().toInt();
        if (n < 1 || n > 8)
            kindsOk = false;
        else
            kinds[std::size_t(n - 1)] = true;
    }
    bool countOk = false;
    const int count = parser.value(countOption).toInt(&countOk);
    bool seedOk = true;
    // The seed steers only the choice made by SelectQuestions. Generation draws from the global
    // generator, so the same seed can meet different questions on another run.
    const unsigned seed = parser.isSet(seedOption) ? parser.value(seedOption).toUInt(&seedOk)
                                                   : QRandomGenerator::global()->generate();
    if (pos.size() != 2 || !kindsOk || !countOk || count < 0 || !seedOk) {
        toolErr() << "usage: lumo-tool test-paper TEXTFILE OUTFOLDER [--kinds 1,2,...] [--width PIXELS] [--count N] "
                     "[--seed SEED]\n";
        return 2;
    }
    QString error;
    const auto text = lumo::readTextFile(pos[0], 8 * 1024 * 1024, &error);
    if (!text) {
        lumo::toolFailure(QStringLiteral("cannot read %1").arg(pos[0]), error);
        return 1;
    }
    // The stores come from the program folder; the pages go to OUTFOLDER,
    // laid out as the program's AppData/Resource/Test.
    const lumo::AppPaths program = lumo::toolPaths();
    const lumo::TestTables tables = lumo::TestTables::load(program);
    if (tables.characters.isEmpty()) {
        toolErr() << "no character data in " << program.at(lumo::PathId::CharacterTableFile) << '\n';
        return 1;
    }
    const QStringList characters = lumo::TestCharacters(tables, *text);
    if (characters.isEmpty()) {
        toolErr() << "the text has no common Chinese character\n";
        return 1;
    }
    // The pages are written where the program keeps them, then the whole
    // folder (with the option-number pictures) is copied to OUTFOLDER.
    const QString pages = QDir(program.at(lumo::PathId::TestPngFolder) + QStringLiteral("..")).absolutePath();
    // Pictures of an earlier run are numbered the same way and would pass the copy filter below as
    // part of this paper, so the folder is emptied and made anew.
    QDir(program.at(lumo::PathId::TestPngFolder)).removeRecursively();
    QDir().mkpath(program.at(lumo::PathId::TestPngFolder));
    QDir pageFolder(pages);
    // Only generated pages are removed. The spacer and the option-number pictures live here too
    // and must stay, as they are copied along.
    for (const QString& old : pageFolder.entryList({QStringLiteral("TestQst*.html")}, QDir::Files))
        pageFolder.remove(old);
    lumo::GenerationContext context;
    // The context holds plain pointers, so tables and program must outlive the call. No cancel
    // flag or progress callback is set.
    context.tables = &tables;
    context.paths = &program;
    context.pageWidth = parser.value(widthOption).toInt();
    context.text = *text;
    context.random = [](int n) { return int(QRandomGenerator::global()->bounded(n)); };
    const lumo::GenerationResult result = lumo::GenerateTestPaper(characters, kinds, context);
    // A notice does not end the command: the questions made before generation stopped still go
    // into the paper.
    if (!result.notice.isEmpty())
        toolErr() << result.notice << '\n';
    // These are indices into result.questions, not page numbers; the files are matched by each
    // question's number instead.
    const std::vector<int> chosen = lumo::SelectQuestions(result.questions, count, seed);
    QSet<int> numbers; // the chosen questions' page numbers
    for (int i : chosen)
        numbers.insert(result.questions[std::size_t(i)].number);
    // A question's pages "TestQst<n>…html" and pictures "<n-1>-TestQst-…png".
    static const QRegularExpression page(QStringLiteral("^TestQst(\\d+)(Answer)?\\.html$"));
    static const QRegularExpression picture(QStringLiteral("^(\\d+)-TestQst-"));
    // If number 12 is chosen, TestQst12.html, TestQst12Answer.html and the pictures beginning with
    // 11-TestQst- pass. A file that fits neither pattern, such as the spacer, is copied for every
    // paper.
    const auto wanted = [&](const QString& name) {
        if (const auto m = page.match(name); m.hasMatch())
            return numbers.contains(m.captured(1).toInt());
        if (const auto m = picture.match(name); m.hasMatch())
            return numbers.contains(m.captured(1).toInt() + 1);
        return true;
    };
    const QString folder = QDir(pos[1]).absolutePath();
    QDirIterator it(pages, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        if (!wanted(QFileInfo(from).fileName()))
            continue;
        // The path relative to the pages folder keeps subfolders such as png and black, on which
        // the image links in the pages depend.
        const QString to = QDir(folder).filePath(QDir(pages).relativeFilePath(from));
        // Copies of scratch pages: written as the program writes them, without a flush each.
        if (!lumo::copyScratchFile(from, to)) {
            toolErr() << "cannot write " << to << '\n';
            return 1;
        }
    }
    for (int i : chosen) {
        const lumo::TestQuestion& q = result.questions[std::size_t(i)];
        toolOut() << q.number << '\t' << q.kind << '\t' << q.word << '\t' << q.key << '\t' << q.character << '\n';
    }
    if (result.questions.empty()) {
        toolErr() << "没有试题！\n";
        return 1;
    }
    return 0;
}

// Initialising this constant is what registers the command.
const bool registered = lumo::registerToolCommand(
    QStringLiteral("test-paper"),
    {QStringLiteral("test-paper TEXTFILE OUTFOLDER [--kinds 1,2,...] [--count N] [--seed SEED]"),
     QStringLiteral("make a test paper on the characters of a text: question and answer pages in OUTFOLDER, the "
                    "questions with their keys printed (number, kind, word, key, character); with --count only N of "
                    "them, drawn from every kind and covering the text's characters"),
     testPaper});

} // namespace
