// lumo-tool listen: which phrase of a list a recording says, as the command
// words hear it, or that it says none of them.

#include "core/app_paths.h"
#include "core/tool_registry.h"
#include "engines/command_words/command_grammar.h"
#include "engines/command_words/command_model.h"
#include "engines/command_words/command_run.h"
#include "engines/recogniser/audio_input.h"
#include "engines/recogniser/pronunciation_dictionary.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

using lumo::toolErr;
using lumo::toolOut;

// Each step needs what the one before it made, so the first failure ends the run with a message.
// Only a recognised phrase returns 0; a false recognition and silence both return 1.
int cmdListen(const QStringList& args)
{
    QCommandLineParser parser;
    const QCommandLineOption phrases(QStringLiteral("phrases"), QStringLiteral("the phrase list, one a line"),
                                     QStringLiteral("FILE"));
    const QCommandLineOption wav(QStringLiteral("wav"), QStringLiteral("the recording (a PCM WAV file)"),
                                 QStringLiteral("FILE"));
    const QCommandLineOption pinyin(QStringLiteral("pinyin"),
                                    QStringLiteral("readings of Chinese characters (\"字 zi4\" lines)"),
                                    QStringLiteral("FILE"));
    parser.addOptions({phrases, wav, pinyin});
    if (!lumo::parseToolArguments(parser, QStringLiteral("listen"), args) || !parser.isSet(phrases)
        || !parser.isSet(wav)) {
        toolErr() << "usage: lumo-tool listen --phrases FILE --wav FILE [--pinyin FILE]\n";
        return lumo::kToolBadUse;
    }
    // PinyinTable::fromFile gives an empty table for a file it cannot open, which would pass for a
    // table without readings, so a missing file is caught here.
    if (parser.isSet(pinyin) && !QFile::exists(parser.value(pinyin))) {
        toolErr() << "cannot read " << parser.value(pinyin) << '\n';
        return lumo::kToolNothing;
    }
    // The recogniser hears raw 16 kHz mono samples, from a file whose name
    // does not end in ".wav".
    QTemporaryDir scratch;
    // The folder and the raw file in it are deleted when scratch goes out of scope, so scratch has
    // to outlive the recogniser's run below.
    const QString recording = scratch.filePath(QStringLiteral("recording.raw"));
    QString error;
    QString reason;
    if (!scratch.isValid()) {
        toolErr() << "cannot make a scratch folder for the recording\n";
        return lumo::kToolNothing;
    }
    if (!lumo::ConvertRecording(parser.value(wav), recording, &error, &reason)) {
        lumo::toolFailure(error, reason);
        return lumo::kToolNothing;
    }
    const lumo::AppPaths paths = lumo::toolPaths();
    // As the program loads a grammar: the list is written as the grammar
    // file, and the grammar file is what the recogniser's model comes from.
    const QString grammarFile = paths.at(lumo::PathId::CommandGrammarFile);
    // This replaces the grammar file at the tool's own paths. It has to come before
    // PrepareCommandModel, which is handed the paths and not the phrase list.
    if (!lumo::WriteCommandGrammar(parser.value(phrases), grammarFile)) {
        toolErr() << "cannot read " << parser.value(phrases) << " or write " << grammarFile << '\n';
        return lumo::kToolNothing;
    }
    const lumo::PronunciationDictionary dictionary(paths.at(lumo::PathId::AsrWordDict));
    // Without --pinyin the table is empty and has no reading for any character.
    const lumo::PinyinTable readings =
        parser.isSet(pinyin) ? lumo::PinyinTable::fromFile(parser.value(pinyin)) : lumo::PinyinTable();
    lumo::CommandModel model;
    const lumo::CommandGrammarResult prepared = lumo::PrepareCommandModel(paths, dictionary, readings, &model);
    // Printed before the result is looked at, so the phrases left out are named even when none
    // remains and the run ends just below.
    for (const QString& phrase : model.unheard)
        toolOut() << "not listened for (no pronunciation): " << phrase << '\n';
    if (prepared == lumo::GrammarNotRead) {
        toolOut() << "no phrase of the list can be listened for\n";
        return 1;
    }
    if (prepared == lumo::GrammarNotWritten) {
        toolErr() << "cannot write the recogniser's files beside " << grammarFile << '\n';
        return 1;
    }
    const lumo::AsrCommand command = lumo::CommandRunCommand(paths, recording);
    QProcess recogniser;
    // Standard error is merged into standard output, so the one readAll below gets the lines of
    // both.
    recogniser.setProcessChannelMode(QProcess::MergedChannels);
    recogniser.start(command.program, command.arguments);
    // Up to 10 seconds to start and 60 to finish. On a timeout the return destroys the QProcess,
    // which kills a recogniser that is still running.
    if (!recogniser.waitForStarted(10000) || !recogniser.waitForFinished(60000)) {
        toolOut() << "the recogniser did not run: " << command.displayText() << '\n';
        return 1;
    }
    lumo::CommandResult last;
    // The last line that holds a result wins, and lines read as Nothing do not clear it. A phrase
    // followed by a false recognition therefore ends as "false recognition".
    for (const QString& line : QString::fromUtf8(recogniser.readAll()).split(QLatin1Char('\n'))) {
        const lumo::CommandResult r = lumo::ReadCommandResult(model, line);
        if (r.kind != lumo::CommandResult::Nothing)
            last = r;
    }
    if (last.kind == lumo::CommandResult::Phrase) {
        toolOut() << "recognised: " << last.phrase << '\n';
        return 0;
    }
    // last is still Nothing here when no line of the output held a result.
    toolOut() << (last.kind == lumo::CommandResult::Other ? "false recognition\n" : "nothing heard\n");
    return 1;
}

// The initialiser is there for its side effect: it enters the command in the tool registry during
// static initialisation, without a call from elsewhere in this file.
const bool registered = lumo::registerToolCommand(
    QStringLiteral("listen"),
    {QStringLiteral("listen --phrases FILE --wav FILE [--pinyin FILE]"),
     QStringLiteral("which phrase of a list a recording says, or \"false recognition\""), cmdListen,
     QStringLiteral("The phrase list has one phrase a line. The recording is a WAV file of PCM samples (8, 16, 24 or\n"
                    "32 bits, or 32-bit floats) at 8 to 192 kHz, mono or stereo; it is heard as 16 kHz mono.\n"
                    "Nothing found (exit 1) is also no phrase recognised, or a false recognition.")});

} // namespace
