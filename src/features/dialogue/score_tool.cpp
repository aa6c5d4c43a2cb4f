// lumo-tool score: a recording scored the way dialogue training scores a
// learner's line, or matched against the options of a selective
// conversation, with the real recogniser reading the recording.

#include "core/app_paths.h"
#include "core/app_state.h"
#include "core/tool_notices.h"
#include "core/text_decode.h"
#include "core/tool_registry.h"
#include "engines/recogniser/asr_runner.h"
#include "engines/recogniser/audio_input.h"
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
#include <QTemporaryDir>

namespace {

using lumo::toolErr;
using lumo::toolOut;
using lumo::parseToolArguments;

const QString kUsage = QStringLiteral(
    "usage: lumo-tool score --sentence TEXT --wav FILE [--cmn MEAN] [--show-output]\n"
    "       lumo-tool score --options FILE --wav FILE [--cmn MEAN] [--show-output]\n");
const QString kDetails = QStringLiteral(
    "The recording is a WAV file of PCM samples (8, 16, 24 or 32 bits, or 32-bit floats) at any rate from\n"
    "8 to 192 kHz, mono or stereo; it is heard as 16 kHz mono, as the microphone is.\n"
    "Nothing found (exit 1) is also no sentence or option recognised, or a recogniser that failed.\n"
    "--cmn starts from the cepstral mean a line before left, as the program carries it from a pupil's line\n"
    "to the next: 13 comma-separated numbers, as the tool prints them after \"cepstral mean after:\".\n"
    "Without it the recording is heard as a pupil's first line.\n");

// After parse has returned true, exactly one of sentence and optionsFile is filled and wav is not
// empty. An empty cmn means that no starting mean was given.
struct Options {
    QString sentence;
    QString optionsFile;
    QString wav;
    QString cmn;
    bool showOutput = false;
};

// Fills o from the arguments and tells whether they make a usable request. Stray positional
// arguments are refused too, so an unquoted sentence of several words gives the usage text instead
// of being cut to its first word.
bool parse(const QStringList& args, Options& o)
{
    QCommandLineParser parser;
    const QCommandLineOption sentence(QStringLiteral("sentence"), QStringLiteral("the expected sentence"),
                                      QStringLiteral("TEXT"));
    const QCommandLineOption options(QStringLiteral("options"), QStringLiteral("a file of lines, one of which was said"),
                                     QStringLiteral("FILE"));
    const QCommandLineOption wav(QStringLiteral("wav"), QStringLiteral("the recording"), QStringLiteral("FILE"));
    const QCommandLineOption showOutput(QStringLiteral("show-output"), QStringLiteral("print the recogniser's output"));
    const QCommandLineOption cmn(QStringLiteral("cmn"), QStringLiteral("the cepstral mean to start from"),
                                 QStringLiteral("MEAN"));
    parser.addOptions({sentence, options, wav, showOutput, cmn});
    if (!parseToolArguments(parser, QStringLiteral("score"), args) || !parser.positionalArguments().isEmpty())
        return false;
    o.sentence = parser.value(sentence);
    o.optionsFile = parser.value(options);
    o.wav = parser.value(wav);
    o.showOutput = parser.isSet(showOutput);
    o.cmn = parser.value(cmn);
    // The check hangs on the option being present, not on its text, so a --cmn with a bad value is
    // refused while a missing --cmn is accepted.
    if (parser.isSet(cmn) && !lumo::IsCepstralMean(o.cmn))
        return false;
    // The two isEmpty results must differ. With both --sentence and --options given, false !=
    // false is false; with neither, true != true is false as well; one alone gives true.
    return !o.wav.isEmpty() && (o.sentence.isEmpty() != o.optionsFile.isEmpty());
}

// Everything one scoring needs, laid out as the program lays it out.
struct Recogniser {
    // The order of the members matters, because members are initialised in the order they are
    // declared and the later ones are built from the earlier: dictionary needs paths, files needs
    // both, builder needs files and state, runner needs paths and notices.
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
        // The amount of output serves as the sign of life: the watch gets the size of it with the
        // time elapsed, and judges from these whether the recogniser has gone quiet. The phoneme
        // output counts only when the caller has started that run.
        const qsizetype size = runner.peekOutput(lumo::AsrRun::Sentence).size()
            + (withPhonemes ? runner.peekOutput(lumo::AsrRun::Phoneme).size() : 0);
        watch.observe(size, clock.elapsed());
        if (watch.notResponding(clock.elapsed())) {
            // The runs have not ended by themselves here, so they are stopped before the caller
            // goes on to read what output there is.
            runner.stopRecogniser();
            return lumo::RecogniserFault::NotResponding;
        }
    }
    // Only the sentence run's output is judged for a fault. A phoneme run that failed leaves the
    // result None, and scoreSentence reports it on a line of its own.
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
    // FaultOfEndedRun and the watch are reduced to two messages: Broken has its own text, and
    // whatever else is not None counts as not responding.
    toolOut() << (fault == lumo::RecogniserFault::Broken ? lumo::kRecogniserBrokenText
                                                         : lumo::kRecogniserNotRespondingText)
              << '\n';
    return true;
}

void showOutput(const lumo::AsrRunner& runner, lumo::AsrRun run, const char* name)
{
    toolOut() << "----- " << name << " run output -----\n" << runner.peekOutput(run) << "-----\n";
}

// The mean the program would carry into the pupil's next line.
void printCmnAfter(const QString& sentenceOutput)
{
    const QString cmn = lumo::CmnAfterLastUtterance(sentenceOutput);
    if (!cmn.isEmpty())
        toolOut() << "cepstral mean after: " << cmn << '\n';
}

// Returns 0 only when the sentence was recognised and the recogniser had no fault, else 1. The
// diagnostic lines are printed before that is decided, so they appear for a failed recording too.
int scoreSentence(Recogniser& r, const Options& o, const QString& recording)
{
    // As dialogue training prepares a learner's line.
    r.files.prepareCurrentSentence(o.sentence);
    r.files.writePhonemeGrammar(o.sentence);
    r.builder.startSentenceModel();
    // The build goes on by itself once started. Waiting for it here keeps the runs below from
    // starting on a model that is not finished.
    r.builder.waitForIdle();

    r.runner.setRecording(recording);
    r.runner.startSentenceRun();
    r.runner.startPhonemeRun();
    // Both runs were started, so output from either one keeps the watch from giving up.
    const lumo::RecogniserFault fault = runToEnd(r.runner, true);
    const bool ended = fault == lumo::RecogniserFault::None;
    // Both outputs are taken after the runs have ended or been stopped, so everything below works
    // on the same text.
    const QString sentenceOutput = r.runner.peekOutput(lumo::AsrRun::Sentence);
    const QString phonemeOutput = r.runner.peekOutput(lumo::AsrRun::Phoneme);
    const QList<lumo::WordPhonemes> words = r.files.referenceWords();
    if (o.showOutput) {
        showOutput(r.runner, lumo::AsrRun::Sentence, "sentence");
        showOutput(r.runner, lumo::AsrRun::Phoneme, "phoneme");
        // Which of the reference phonemes belong to which word.
        QStringList counts;
        // Each entry is a word and the number of its phonemes; a word with three phonemes is
        // printed as word:3.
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
    // After a fault the line counts as not recognised even if the partial output holds a result,
    // so the key is printed as "(none)".
    const bool recognised = ended && lumo::SentenceRecognised(scored.sentence);
    const QString key = lumo::ExtractRecognisedKey(scored.sentence);
    // This takes the whole sentence output and not the scored utterance, because the mean to carry
    // on is the one after the last utterance, even if that was only a breath.
    printCmnAfter(sentenceOutput);
    toolOut() << "recognised key: " << (recognised ? key : QStringLiteral("(none)")) << '\n'
              << "heard phonemes: " << heard.join(QLatin1Char(' ')) << '\n'
              << "reference phonemes: " << reference.join(QLatin1Char(' ')) << '\n';
    // A failed phoneme run is only mentioned. It does not change the exit code, which rests on the
    // fault and on the sentence run.
    if (lumo::PhonemeRunFailed(scored.phoneme, lumo::kErrorMarker))
        toolOut() << "phoneme run: " << lumo::kErrorMarker << ' ' << lumo::kGrammarMismatchMarker.trimmed() << '\n';
    // The fault comes before the check for recognition, which it has already made false; otherwise
    // a broken recogniser would be reported as a line not recognised.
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

// Builds a model of all the options, runs only the sentence recognition and looks the recognised
// key up among the candidates. Returns 0 for a match, 1 when the recogniser failed or heard no
// option.
int matchOptions(Recogniser& r, const Options& o, const QString& recording)
{
    QString why;
    // The limit handed to the reader is 8 * 1024 * 1024 = 8388608, and why receives the reason
    // when no text comes back.
    const auto text = lumo::readTextFile(o.optionsFile, 8 * 1024 * 1024, &why);
    if (!text) {
        lumo::toolFailure(QStringLiteral("cannot read %1").arg(o.optionsFile), why);
        return lumo::kToolNothing;
    }
    QStringList options;
    // Trimming also takes off the carriage return of a file with Windows line ends, which
    // splitting at the line feed leaves behind. Blank lines are dropped, so they never become
    // options.
    for (const QString& line : text->split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            options.append(line.trimmed());
    if (options.isEmpty()) {
        toolErr() << o.optionsFile << " holds no line to choose from\n";
        return lumo::kToolNothing;
    }
    r.builder.startOptionsModel(options);
    r.builder.waitForIdle();

    r.runner.setRecording(recording);
    r.runner.startSentenceRun();
    // No phoneme run is started for options, so its output must not be counted.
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
    // A result can be recognised and still have a key that belongs to no candidate. The key is
    // printed then, to tell this case from silence.
    if (index < 0) {
        toolOut() << "recognised: none (key " << key << " is no option)\n";
        return 1;
    }
    // The number counts the candidates from 1, so index 0 is printed as option 1. It need not be
    // the line number in the file, where blank lines were skipped.
    toolOut() << "recognised option " << index + 1 << ": " << key << '\t' << r.files.candidates().at(index).source
              << '\n';
    return 0;
}

// Returns 2 for wrong arguments, kToolNothing when the recording cannot be prepared, 1 when the
// recogniser stays busy, and otherwise the result of the scoring.
int cmdScore(const QStringList& args)
{
    Options o;
    if (!parse(args, o)) {
        toolErr() << kUsage;
        return 2;
    }
    // The recogniser reads raw 16 kHz mono samples from a file whose name
    // does not end in ".wav".
    QTemporaryDir scratch;
    const QString raw = scratch.filePath(QStringLiteral("recording.raw"));
    QString error;
    QString reason;
    // The scratch folder is deleted with its contents when scratch goes out of scope, so it has to
    // live in this function until the scoring has returned.
    if (!scratch.isValid()) {
        toolErr() << "cannot make a scratch folder for the recording\n";
        return lumo::kToolNothing;
    }
    // The conversion needs none of the recogniser's files, so it is done before the lock: a bad
    // recording fails at once instead of waiting for another recognition.
    if (!lumo::ConvertRecording(o.wav, raw, &error, &reason)) {
        lumo::toolFailure(error, reason);
        return lumo::kToolNothing;
    }
    Recogniser r;
    // Another scoring (or the program) may be using the recogniser's files.
    lumo::RecogniserLock lock(r.paths);
    // Waits up to 5 * 60 * 1000 = 300000 ms, five minutes. The lock is held until this function
    // returns, so it covers both the building of the model and the runs, which work on shared
    // files.
    if (!lock.acquire(5 * 60 * 1000)) {
        toolErr() << "the recogniser is busy with another recognition\n";
        return 1;
    }
    // Set before either kind of scoring starts a run. It is empty when --cmn was not given.
    r.runner.setStartingCmn(o.cmn);
    // Looking at the sentence alone is enough, since parse has made sure that an empty one comes
    // with an options file.
    return o.sentence.isEmpty() ? matchOptions(r, o, raw) : scoreSentence(r, o, raw);
}

// The variable exists for its initialiser, which enters the command before main runs. It must stay
// below kDetails, because objects of one source file are initialised in the order they are
// defined.
const bool registered = lumo::registerToolCommand(
    QStringLiteral("score"),
    {QStringLiteral("score --sentence TEXT|--options FILE --wav FILE [--cmn MEAN] [--show-output]"),
     QStringLiteral("recognise a recording against one sentence (with its score) or a list of options"), cmdScore,
     kDetails});

} // namespace
