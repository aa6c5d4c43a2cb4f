// lumo-tool subtitles: a subtitle script read as the program reads it: the
// encoding found on standard error, one cue a line on standard output
// (start and end in milliseconds, English, Chinese; tab-separated).

#include "core/notice_sink.h"
#include "core/text_decode.h"
#include "core/tool_registry.h"
#include "features/course_media/subtitle_formats.h"
#include "features/course_media/subtitle_readers.h"

#include <QFile>
#include <memory>

namespace {

using lumo::toolErr;
using lumo::toolOut;

// Takes the place of a window for the loader's notices: a script too large, cut short or with cues
// mended is told on standard error, so standard output carries cue lines alone.
struct PrintedNotices final : lumo::NoticeSink {
    void showNotice(int, const QString& text, int) override { toolErr() << text << '\n'; }
};

QString encodingName(lumo::TextEncoding e)
{
    switch (e) {
    case lumo::TextEncoding::Utf8:
        return QStringLiteral("UTF-8");
    case lumo::TextEncoding::Utf16LE:
        return QStringLiteral("UTF-16LE");
    case lumo::TextEncoding::Utf16BE:
        return QStringLiteral("UTF-16BE");
    case lumo::TextEncoding::Gb18030:
        // Leaves the switch instead of returning, so the function ends in a return for a value
        // outside the enumerators too.
        break;
    }
    return QStringLiteral("GB18030");
}

// The formats read, one a line with their extensions.
QString readersText()
{
    QString text = QStringLiteral("Formats read:\n");
    for (const lumo::SubtitleReader& reader : lumo::SubtitleReaders())
        text += QStringLiteral("  %1: %2\n").arg(reader.name, reader.extensions.join(QLatin1Char(' ')));
    return text;
}

int cmdSubtitles(const QStringList& args)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("the subtitle script"));
    if (!lumo::parseToolArguments(parser, QStringLiteral("subtitles"), args) || parser.positionalArguments().size() != 1) {
        toolErr() << "usage: lumo-tool subtitles FILE\n";
        return 2;
    }
    const QString path = parser.positionalArguments()[0];
    // Tested before the file is opened: LoadSubtitleScript reads nothing for an extension without
    // a reader, which would look the same as a script without cues.
    if (!lumo::SubtitleReaderFor(path)) {
        toolErr() << "not a subtitle script: " << path << " (read: " << lumo::SubtitleExtensions().join(QLatin1Char(' '))
                  << ")\n";
        return lumo::kToolNothing;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        toolErr() << "cannot read " << path << '\n';
        return lumo::kToolNothing;
    }
    // These bytes, at most the first 64 KB, serve the printed name alone; LoadSubtitleScript below
    // gets the path and reads the script itself.
    toolErr() << "encoding: " << encodingName(lumo::detectEncoding(file.read(64 * 1024))) << '\n';
    auto table = std::make_unique<lumo::CourseTable>();
    PrintedNotices notices;
    lumo::LoadSubtitleScript(path, *table, notices);
    for (int i = 0; i < table->count; ++i) {
        const lumo::CourseSentence& r = table->records[static_cast<std::size_t>(i)];
        // value() gives an empty text where there is no entry i, so a cue without a translation
        // still prints all four columns.
        toolOut() << r.starttime << '\t' << r.endtime << '\t' << table->english.value(i) << '\t'
                  << table->chinese.value(i) << '\n';
    }
    // A script that was read but gave no cue ends with 1, apart from the 2 of wrong usage.
    return table->count > 0 ? 0 : 1;
}

// The constant exists for its initialiser, which adds the command before main runs. readersText()
// is called then as well, so the list of readers must already be usable during static
// initialisation.
const bool registered = lumo::registerToolCommand(
    QStringLiteral("subtitles"),
    {QStringLiteral("subtitles FILE"), QStringLiteral("the cues of a subtitle script, as the program reads them"),
     cmdSubtitles, readersText()});

} // namespace
