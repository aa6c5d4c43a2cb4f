// lumo-tool copybook: a copybook or exercise sheet (and its answers) from a
// text file, as the ribbon's commands make them, without the window.

#include "core/text_decode.h"
#include "core/tool_registry.h"
#include "features/copybooks/copybook_commands.h"
#include "features/copybooks/copybook_kinds.h"
#include "features/copybooks/process_converter.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

using lumo::toolErr;
using lumo::toolOut;

// Keeps the latest error text and drops the progress notices. DocumentRun::fail() shows its notice
// before it reports the end, so lastError is set by the time the event loop returns.
struct ToolNotices final : lumo::NoticeSink {
    QString lastError;
    void showNotice(int kind, const QString& text, int) override
    {
        if (kind == lumo::NoticeError)
            lastError = text;
    }
};

// Opens no window: the run calls this when the main PDF has its final name, before an answer sheet
// is begun.
struct Shown final : lumo::DocumentShower {
    QStringList documents;
    void showDocument(const QString& pdf) override { documents.append(pdf); }
};

std::optional<lumo::CopybookKind> kindNamed(const QString& name)
{
    for (const lumo::CopybookKind& k : lumo::CopybookKinds())
        if (name == QString::number(k.kind) || name == QString::fromUtf8(k.label))
            return k;
    return std::nullopt;
}

// Returns 2 for wrong usage, 1 when reading, preparing or converting fails, and 0 once the PDFs
// are there. Blocks until the run has ended, answer sheet included.
int copybook(const QStringList& args)
{
    QCommandLineParser parser;
    const QCommandLineOption words(QStringLiteral("words"), QStringLiteral("chosen words (left blank)"),
                                   QStringLiteral("WORDS"));
    const QCommandLineOption noStrokes(QStringLiteral("no-strokes"), QStringLiteral("no stroke-order pictures"));
    const QCommandLineOption repeats(QStringLiteral("repeats"),
                                     QStringLiteral("a character the text repeats is written each time"));
    parser.addOptions({words, noStrokes, repeats});
    parser.addPositionalArgument(QStringLiteral("KIND"), QStringLiteral("kind"));
    if (!lumo::parseToolArguments(parser, QStringLiteral("copybook"), args))
        return 2;
    const QStringList pos = parser.positionalArguments();
    // Any other number of arguments is treated like an unknown kind, so pos[1] and pos[2] exist
    // below.
    const auto kind = pos.size() == 3 ? kindNamed(pos[0]) : std::nullopt;
    if (!kind) {
        QStringList names;
        for (const lumo::CopybookKind& k : lumo::CopybookKinds())
            names << QStringLiteral("%1 %2").arg(k.kind).arg(QString::fromUtf8(k.label));
        toolErr() << "usage: lumo-tool copybook KIND TEXTFILE OUTFOLDER [--words WORDS] [--no-strokes] [--repeats]\n"
                  << "KIND: " << names.join(QStringLiteral(", ")) << '\n';
        return 2;
    }
    QString error;
    const auto text = lumo::readTextFile(pos[1], 8 * 1024 * 1024, &error);
    if (!text) {
        lumo::toolFailure(QStringLiteral("cannot read %1").arg(pos[1]), error);
        return 1;
    }
    const lumo::AppPaths paths = lumo::toolPaths();
    const lumo::CharacterData data = lumo::LoadCharacterData(paths);
    if (data.isEmpty()) {
        toolErr() << "no character data in " << paths.at(lumo::PathId::CharacterTableFile) << '\n';
        return 1;
    }
    auto tables = std::make_shared<const lumo::CopybookTables>(lumo::CopybookTables::from(data));

    // The list box as the pupil would leave it: built from the text, each
    // polyphonic character with its first reading.
    lumo::CopybookBoxes boxes;
    boxes.currentText = *text;
    QString listError;
    QString list = lumo::BuildCharacterListText(*tables, *text, &listError);
    QStringList narrowed;
    QString resolved;
    for (const QString& line : list.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // The search starts at 1, so a comma that is itself the listed character is not taken for
        // a separator. In "行(xing2,hang2)" the comma is at 7; left(7) is "行(xing2" and the added
        // bracket gives "行(xing2)".
        const qsizetype comma = line.indexOf(QLatin1Char(','), 1);
        if (comma > 0 && line.endsWith(QLatin1Char(')'))) {
            narrowed << line;
            resolved += line.left(comma) + QStringLiteral(")\n");
        } else {
            resolved += line + QLatin1Char('\n');
        }
    }
    if (!narrowed.isEmpty())
        toolErr() << "first readings taken for: " << narrowed.join(QLatin1Char(' ')) << '\n';
    boxes.listBox = resolved;
    // Commas of either width and white space separate words, and empty parts are dropped: "学习, 老师"
    // becomes "学习" and "老师" on lines of their own. Without --words the box stays empty.
    boxes.chosenWords = parser.value(words).split(QRegularExpression(QStringLiteral("[,，\\s]+")),
                                                  Qt::SkipEmptyParts).join(QLatin1Char('\n'));
    const lumo::CopybookCommandOutcome outcome =
        lumo::PrepareCopybookCommand(kind->kind, *tables, boxes, !parser.isSet(noStrokes));
    if (!outcome.job) {
        toolErr() << outcome.notice << '\n';
        return 1;
    }
    lumo::PictureJob job = *outcome.job;
    job.keepRepeats = parser.isSet(repeats);

    // The run goes on using the clock, notices, converter and shower, and its destructor may still
    // stop the converter. It is therefore declared after them, so that it is destroyed first.
    lumo::QtTimerClock clock;
    lumo::AppState state;
    ToolNotices notices;
    Shown shown;
    lumo::ProcessConverter converter(paths);
    lumo::DocumentRun run(clock, state, notices, paths, converter, shown);
    run.setTables(tables);
    QDir().mkpath(pos[2]);
    run.setOutputFolder(QFileInfo(pos[2]).absoluteFilePath());
    QEventLoop loop;
    bool ok = false;
    run.setFinished([&](bool result) {
        ok = result;
        loop.quit();
    });
    // start() only launches the worker and arms a timer. The end is reported from a later timer
    // event, so loop.quit() cannot come before loop.exec(), where it would be lost.
    run.start(job);
    loop.exec();
    if (!ok) {
        toolErr() << notices.lastError << '\n';
        return 1;
    }
    // The answer path is empty for a kind without an answer sheet and is then skipped.
    for (const QString& pdf : {run.pdfPath(), run.answerPath()})
        if (!pdf.isEmpty()) {
            if (!QFileInfo::exists(pdf)) {
                toolErr() << "not written: " << pdf << '\n';
                return 1;
            }
            toolOut() << pdf << '\n';
        }
    return 0;
}

// Initialising this constant is what registers the command, so nothing has to call into this code
// by name; if the linker left the object out, the command would be gone.
const bool registered = lumo::registerToolCommand(
    QStringLiteral("copybook"),
    {QStringLiteral("copybook KIND TEXTFILE OUTFOLDER [--words WORDS] [--no-strokes] [--repeats]"),
     QStringLiteral("make a copybook or exercise sheet (and its answers) as PDF from a text file"), copybook});

} // namespace
