// lumo-tool align MEDIA TEXT [-o OUT.lrc]: the sentences of an editor text
// (".txt" pairs of English and Chinese lines, or the editor's ".lrc") timed
// against the medium's sound, one sentence a line on standard output:
// number, start and end in ms (-1 -1: not found), confidence, English.
// With -o the times are written as the subtitle editor exports them.

#include "core/app_paths.h"
#include "core/atomic_file.h"
#include "core/text_decode.h"
#include "core/tool_registry.h"
#include "engines/recogniser/pronunciation_dictionary.h"
#include "engines/recogniser/system_model.h"
#include "features/course_media/script_alignment.h"
#include "features/course_media/subtitle_files.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

namespace {

using namespace lumo;

// Sentence lines go to standard output, while usage, progress and the closing summary go through
// toolErr, so the table can be piped on its own. Bad arguments give kToolBadUse; an unreadable
// input, a failed alignment, no sentence found or a failed write give kToolNothing.
int cmdAlign(const QStringList& args)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("media"), QStringLiteral("the audio or video file"));
    parser.addPositionalArgument(QStringLiteral("text"), QStringLiteral("the sentences (.txt or .lrc)"));
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
                                    QStringLiteral("write the timed script as an LRC file"), QStringLiteral("OUT.lrc"));
    const QCommandLineOption progress(QStringLiteral("progress"), QStringLiteral("print the progress on standard error"));
    parser.addOptions({output, progress});
    if (!parseToolArguments(parser, QStringLiteral("align"), args) || parser.positionalArguments().size() != 2) {
        toolErr() << "usage: lumo-tool align MEDIA TEXT [-o OUT.lrc]\n";
        return kToolBadUse;
    }
    const QString media = parser.positionalArguments()[0];
    const QString textPath = parser.positionalArguments()[1];
    if (!QFileInfo(media).isFile()) {
        toolFailure(QStringLiteral("cannot read %1").arg(media));
        return kToolNothing;
    }
    const std::optional<QString> text = readTextFile(textPath);
    if (!text) {
        toolFailure(QStringLiteral("cannot read %1").arg(textPath));
        return kToolNothing;
    }
    // The flag is true for ".lrc" alone; a text with another extension is read as pairs of lines.
    EditorScript script = ReadEditorText(*text, FileExtension(textPath) == QLatin1String(".lrc"), nullptr);
    if (script.size() == 0) {
        toolFailure(QStringLiteral("%1 holds no sentences").arg(textPath));
        return kToolNothing;
    }

    const AppPaths paths = toolPaths();
    QString model = paths.at(PathId::AsrModel);
    QString dictPath = paths.at(PathId::AsrWordDict);
    // The model is a folder and the dictionary a file, hence the two different tests. Each falls
    // back to the system's copy by itself, so a program folder holding just one of them still has
    // that one used.
    if (!QFileInfo(model).isDir())
        model = QString::fromLatin1(kSystemAcousticModel);
    if (!QFileInfo(dictPath).isFile())
        dictPath = QString::fromLatin1(kSystemPronouncingDictionary);
    PronunciationDictionary dictionary(dictPath);

    // The input holds a pointer to the dictionary and a callback that refers to the local `shown`,
    // so both have to live until AlignScript returns.
    ScriptAlignmentInput input;
    input.mediaPath = media;
    input.english = script.english;
    input.modelFolder = model;
    input.dictionary = &dictionary;
    // Starting at -1 lets a first report of 0 through. A percentage equal to the last one prints
    // nothing: reports of 0, 0, 1, 1, 2 give three lines.
    int shown = -1;
    if (parser.isSet(progress))
        input.progress = [&shown](int percent) {
            if (percent != shown)
                toolErr() << "aligned " << percent << "%\n" << Qt::flush;
            shown = percent;
        };
    QElapsedTimer clock;
    clock.start();
    const ScriptAlignment alignment = AlignScript(input);
    const qint64 elapsed = clock.elapsed();
    const AlignmentResult& r = alignment.result;
    if (!r.ok) {
        toolFailure(QStringLiteral("cannot align %1: %2").arg(media, r.error), AlignmentNotice(alignment));
        return kToolNothing;
    }
    // Timings are matched to sentences by position, so r.sentences must hold an entry for each
    // sentence of the script, including those not found. The printed number counts from 1.
    for (int i = 0; i < script.size(); ++i) {
        const SentenceTiming& t = r.sentences[size_t(i)];
        toolOut() << (i + 1) << '\t' << t.startMs << '\t' << t.endMs << '\t' << QString::number(t.confidence, 'f', 2)
                  << '\t' << script.english[i] << '\n';
    }
    // Flushed before the summary is written, so that on a terminal showing both streams the
    // summary comes after the sentences.
    toolOut().flush();
    // 960,000 samples are 60.0 s of sound; aligned in 15,000 ms, that makes a real-time factor of
    // 15 / 60 = 0.250. With no sound heard the factor is given as 0 instead of dividing by zero.
    const double seconds = double(r.samplesHeard) / 16000.0;
    toolErr() << QStringLiteral("%1 of %2 sentences timed; %3 s of sound in %4 s (real-time factor %5)\n")
                     .arg(r.timedCount())
                     .arg(script.size())
                     .arg(seconds, 0, 'f', 1)
                     .arg(double(elapsed) / 1000.0, 0, 'f', 1)
                     .arg(seconds > 0 ? double(elapsed) / 1000.0 / seconds : 0.0, 0, 'f', 3);
    // An alignment can end well and still time no sentence. That counts as a failure, and the
    // return comes before -o is looked at, so no file is written then.
    if (r.timedCount() == 0) {
        toolFailure(QStringLiteral("no sentence of the text was found in %1").arg(media), kAlignNoSpeech);
        return kToolNothing;
    }
    if (parser.isSet(output)) {
        // The times are put into the script itself, and EditorLrcBytes then reads them from it, so
        // this has to come first. If the write fails, the sentence lines are already printed, and
        // the exit code alone tells a calling script.
        ApplyAlignment(script, r);
        QString error;
        if (!writeFileAtomically(parser.value(output), EditorLrcBytes(script), &error)) {
            toolFailure(QStringLiteral("cannot write %1").arg(parser.value(output)), error);
            return kToolNothing;
        }
    }
    return kToolDone;
}

// The command is registered while this constant is initialised, and cmdAlign is reached through
// that entry alone. A linker taking this object from a static library could leave it out, and the
// command with it, since nothing refers to it by name.
const bool registered = registerToolCommand(
    QStringLiteral("align"),
    {QStringLiteral("align MEDIA TEXT [-o OUT.lrc] [--progress]"),
     QStringLiteral("time the sentences of a text against the speech of a medium"), cmdAlign,
     QStringLiteral("TEXT is the subtitle editor's text: pairs of English and Chinese lines (.txt) or its .lrc.\n"
                    "Prints one sentence a line: number, start and end in ms (-1 -1: not found in the sound),\n"
                    "confidence (0-1), English. -o writes the times as the subtitle editor exports them.\n")});

} // namespace
