// lumo-tool score: a recording scored the way dialogue training scores a
// learner's line, or matched against the options of a selective
// conversation, with the real recogniser reading the recording.

#include "core/app_paths.h"
#include "core/app_state.h"
#include "core/tool_notices.h"
#include "core/text_decode.h"
#include "core/tool_registry.h"
#include "engines/recogniser/asr_runner.h"
#include "engines/recogniser/model_builder.h"
#include "engines/recogniser/pronunciation_dictionary.h"
#include "engines/recogniser/recogniser_files.h"
#include "engines/recogniser/recogniser_health.h"
#include "engines/recogniser/recogniser_lock.h"
#include "engines/recogniser/recognition_markers.h"
#include "engines/recogniser/recognition_score.h"
#include "engines/recogniser/line_assessment.h"
#include "engines/recogniser/word_marks.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

namespace {

using lumo::toolErr;
using lumo::toolOut;
using lumo::parseToolArguments;

const QString kUsage = QStringLiteral(
    "usage: lumo-tool score --sentence TEXT --wav FILE [--show-output]\n"
    "       lumo-tool score --options FILE --wav FILE [--show-output]\n"
    "The recording is 16 kHz mono 16-bit PCM (sox IN -r 16000 -c 1 -b 16 OUT.wav).\n"
    "Exit 0 when a sentence was recognised, 1 when none was or the recogniser failed, 2 on bad use.\n");

// The samples of a 16 kHz mono 16-bit PCM WAV file, or an error text.
bool readPcm(const QString& path, QByteArray& samples, QString& error)
{
    QString why;
    const auto read = lumo::readFileLimited(path, lumo::kLongestRecordingBytes, &why);
    if (!read) {
        error = QStringLiteral("cannot read %1: %2").arg(path, why);
        return false;
    }
    const QByteArray& bytes = *read;
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE") {
        error = QStringLiteral("%1 is not a WAV file").arg(path);
        return false;
    }
    bool formatOk = false;
    qsizetype pos = 12;
    while (pos + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(pos, 4);
        const quint32 size = qFromLittleEndian<quint32>(bytes.constData() + pos + 4);
        const qsizetype body = pos + 8;
        const qsizetype available = std::min<qsizetype>(size, bytes.size() - body);
        if (id == "fmt " && available >= 16) {
            const char* f = bytes.constData() + body;
            formatOk = qFromLittleEndian<quint16>(f) == 1 && qFromLittleEndian<quint16>(f + 2) == 1
                && qFromLittleEndian<quint32>(f + 4) == 16000 && qFromLittleEndian<quint16>(f + 14) == 16;
        } else if (id == "data") {
            if (!formatOk)
                break;
            samples = bytes.mid(body, available);
            return true;
        }
        pos = body + available + (available & 1);
    }
    error = QStringLiteral("%1 is not 16 kHz mono 16-bit PCM").arg(path);
    return false;
}

struct Options {
    QString sentence;
    QString optionsFile;
    QString wav;
    bool showOutput = false;
};

bool parse(const QStringList& args, Options& o)
{
    QCommandLineParser parser;
    const QCommandLineOption sentence(QStringLiteral("sentence"), QStringLiteral("the expected sentence"),
                                      QStringLiteral("TEXT"));
    const QCommandLineOption options(QStringLiteral("options"), QStringLiteral("a file of lines, one of which was said"),
                                     QStringLiteral("FILE"));
    const QCommandLineOption wav(QStringLiteral("wav"), QStringLiteral("the recording"), QStringLiteral("FILE"));
    const QCommandLineOption showOutput(QStringLiteral("show-output"), QStringLiteral("print the recogniser's output"));
    parser.addOptions({sentence, options, wav, showOutput});
    if (!parseToolArguments(parser, QStringLiteral("score"), args) || !parser.positionalArguments().isEmpty())
        return false;
    o.sentence = parser.value(sentence);
    o.optionsFile = parser.value(options);
    o.wav = parser.value(wav);
    o.showOutput = parser.isSet(showOutput);
    return !o.wav.isEmpty() && (o.sentence.isEmpty() != o.optionsFile.isEmpty());
}

// Everything one scoring needs, laid out as the program lays it out.
struct Recogniser {
    lumo::AppPaths paths = lumo::toolPaths();
    lumo::PronunciationDictionary dictionary{paths.at(lumo::PathId::AsrWordDict)};
    lumo::RecogniserFiles files{paths, dictionary};
    lumo::AppState state;
    lumo::ModelBuilder builder{files, state.modelReady};
    lumo::ToolErrorNotices notices;
    lumo::AsrRunner runner{paths, notices};
};

// Lets the recogniser read the recording to its end; gives up on one that
// prints nothing for a while. The fault of the runs, if any.
lumo::RecogniserFault runToEnd(lumo::AsrRunner& runner, bool withPhonemes)
{
    lumo::RecogniserWatch watch;
    QElapsedTimer clock;
    clock.start();
    while (!runner.waitForRunsToEnd(200)) {
        const qsizetype size = runner.peekOutput(lumo::AsrRun::Sentence).size()
            + (withPhonemes ? runner.peekOutput(lumo::AsrRun::Phoneme).size() : 0);
        watch.observe(size, clock.elapsed());
        if (watch.notResponding(clock.elapsed())) {
            runner.stopRecogniser();
            return lumo::RecogniserFault::NotResponding;
        }
    }
    if (runner.recogniserMissing()
        || lumo::faultOfEndedRun(runner.peekOutput(lumo::AsrRun::Sentence)) != lumo::RecogniserFault::None)
        return lumo::RecogniserFault::Broken;
    return lumo::RecogniserFault::None;
}

// Says what a fault of the recogniser means; true when there was one.
bool reportFault(lumo::RecogniserFault fault)
{
    if (fault == lumo::RecogniserFault::None)
        return false;
    toolOut() << (fault == lumo::RecogniserFault::Broken ? lumo::kRecogniserBrokenText
                                                         : lumo::kRecogniserNotRespondingText)
              << '\n';
    return true;
}

void showOutput(const lumo::AsrRunner& runner, lumo::AsrRun run, const char* name)
{
    toolOut() << "----- " << name << " run output -----\n" << runner.peekOutput(run) << "-----\n";
}

int scoreSentence(Recogniser& r, const Options& o, const QString& recording)
{
    // As dialogue training prepares a learner's line.
    r.files.prepareCurrentSentence(o.sentence);
    r.files.writePhonemeGrammar(o.sentence);
    r.builder.startSentenceModel();
    r.builder.waitForIdle();

    r.runner.setRecording(recording);
    r.runner.startSentenceRun();
    r.runner.startPhonemeRun();
    const lumo::RecogniserFault fault = runToEnd(r.runner, true);
    const bool ended = fault == lumo::RecogniserFault::None;
    const QString sentenceOutput = r.runner.peekOutput(lumo::AsrRun::Sentence);
    const QString phonemeOutput = r.runner.peekOutput(lumo::AsrRun::Phoneme);
    const QList<lumo::WordPhonemes> words = r.files.referenceWords();
    if (o.showOutput) {
        showOutput(r.runner, lumo::AsrRun::Sentence, "sentence");
        showOutput(r.runner, lumo::AsrRun::Phoneme, "phoneme");
        // Which of the reference phonemes belong to which word.
        QStringList counts;
        for (const lumo::WordPhonemes& w : words)
            counts.append(QStringLiteral("%1:%2").arg(w.word).arg(w.phonemes));
        toolOut() << "reference words: " << counts.join(QLatin1Char(' ')) << '\n';
    }
    const QStringList reference = r.files.referencePhonemes();
    // The utterance the program would score: a pupil's first try may be
    // followed by a breath or a click that is an utterance of its own.
    const lumo::UtteranceOutputs scored = lumo::ScoredUtterance(sentenceOutput, phonemeOutput);
    const lumo::LineAssessment line = lumo::AssessLine(words, reference, scored.phoneme);
    const QStringList& heard = line.phonemes;
    const bool recognised = ended && lumo::SentenceRecognised(scored.sentence);
    const QString key = lumo::ExtractRecognisedKey(scored.sentence);
    toolOut() << "recognised key: " << (recognised ? key : QStringLiteral("(none)")) << '\n'
              << "heard phonemes: " << heard.join(QLatin1Char(' ')) << '\n'
              << "reference phonemes: " << reference.join(QLatin1Char(' ')) << '\n';
    if (lumo::PhonemeRunFailed(scored.phoneme, lumo::kErrorMarker))
        toolOut() << "phoneme run: " << lumo::kErrorMarker << ' ' << lumo::kGrammarMismatchMarker.trimmed() << '\n';
    if (reportFault(fault))
        return 1;
    if (!recognised) {
        toolOut() << lumo::kRecognitionFailedText << '\n';
        return 1;
    }
    toolOut() << lumo::FormatScoreLine(line.score) << '\n';
    if (!line.marks.isEmpty())
        toolOut() << "Words : " << lumo::WordMarksText(line.marks) << '\n';
    return 0;
}

int matchOptions(Recogniser& r, const Options& o, const QString& recording)
{
    QString why;
    const auto text = lumo::readTextFile(o.optionsFile, 8 * 1024 * 1024, &why);
    if (!text) {
        toolErr() << "cannot read " << o.optionsFile << ": " << why << '\n';
        return 2;
    }
    QStringList options;
    for (const QString& line : text->split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            options.append(line.trimmed());
    if (options.isEmpty()) {
        toolErr() << o.optionsFile << " holds no line to choose from\n";
        return 2;
    }
    r.builder.startOptionsModel(options);
    r.builder.waitForIdle();

    r.runner.setRecording(recording);
    r.runner.startSentenceRun();
    const lumo::RecogniserFault fault = runToEnd(r.runner, false);
    const bool ended = fault == lumo::RecogniserFault::None;
    if (o.showOutput)
        showOutput(r.runner, lumo::AsrRun::Sentence, "sentence");
    if (reportFault(fault))
        return 1;
    // The first line heard, as the conversation takes it.
    const QString output = lumo::ScoredUtterance(r.runner.peekOutput(lumo::AsrRun::Sentence), QString()).sentence;
    if (!ended || !lumo::SentenceRecognised(output)) {
        toolOut() << "recognised: none\n";
        return 1;
    }
    const QString key = lumo::ExtractRecognisedKey(output);
    const qsizetype index = r.files.findCandidate(key);
    if (index < 0) {
        toolOut() << "recognised: none (key " << key << " is no option)\n";
        return 1;
    }
    toolOut() << "recognised option " << index + 1 << ": " << key << '\t' << r.files.candidates().at(index).source
              << '\n';
    return 0;
}

int cmdScore(const QStringList& args)
{
    Options o;
    if (!parse(args, o)) {
        toolErr() << kUsage;
        return 2;
    }
    QByteArray samples;
    QString error;
    if (!readPcm(o.wav, samples, error)) {
        toolErr() << error << '\n';
        return 2;
    }
    // The recogniser reads raw samples from a file whose name does not end in ".wav".
    QTemporaryDir scratch;
    const QString raw = scratch.filePath(QStringLiteral("recording.raw"));
    QFile rawFile(raw);
    if (!scratch.isValid() || !rawFile.open(QIODevice::WriteOnly) || rawFile.write(samples) != samples.size()) {
        toolErr() << "cannot write a scratch copy of the recording\n";
        return 1;
    }
    rawFile.close();
    Recogniser r;
    // Another scoring (or the program) may be using the recogniser's files.
    lumo::RecogniserLock lock(r.paths);
    if (!lock.acquire(5 * 60 * 1000)) {
        toolErr() << "the recogniser is busy with another recognition\n";
        return 1;
    }
    return o.sentence.isEmpty() ? matchOptions(r, o, raw) : scoreSentence(r, o, raw);
}

const bool registered = lumo::registerToolCommand(
    QStringLiteral("score"),
    {QStringLiteral("score --sentence TEXT|--options FILE --wav FILE"),
     QStringLiteral("recognise a recording against one sentence (with its score) or a list of options"), cmdScore});

} // namespace
