/*
 * Captured recogniser text goes through the functions that turn it into decisions: whether a
 * sentence came out, whether a run failed, which key and phonemes were heard, and what score
 * follows. Most tests are tables of a text and its expected answer, and no recogniser is started
 * for them. The later tests follow the result into the score log, and judge from its output and
 * its quiet time whether the recogniser itself is at fault.
 */
#include "engines/recogniser/recognition_markers.h"
#include "engines/recogniser/recogniser_health.h"
#include "engines/recogniser/recognition_score.h"
#include "tests/engines/recogniser/recording_score_log.h"

#include <gtest/gtest.h>

namespace lumo {
namespace {

// What the recogniser prints around a result, as captured from it.
const char kSentenceOutput[] = "INFO: continuous.c(261): Listening...\n"
                               "INFO: ngram_search.c(870): bestpath 0.00 CPU 0.000 xRT\n"
                               "INFO: ngram_search.c(873): bestpath 0.00 wall 0.000 xRT\n"
                               "xxxxxhowareyoudoing\n"
                               "INFO: continuous.c(275): Ready....\n";
const char kPhonemeOutput[] = "INFO: fsg_search.c(1032): 108 frames, 2817 HMMs (26/fr)\n"
                              "sil hh aa aa r y uh t uw ih ng sil\n"
                              "INFO: continuous.c(275): Ready....\n";
const char kMismatch[] = "ERROR: \"fsg_search.c\", line 1417: Final result does not match the grammar in frame 97\n";

TEST(RecognitionMarkers, Decisions)
{
    struct Case {
        const char* output;
        bool recognised;
        bool searchFailed;
        bool errorFailed;
        bool mismatchFailed;
    };
    // The columns do not exclude each other. The captured sentence output has both a sentence-word
    // and the bestpath line with 0.00 CPU, so it is recognised and search-failed at once, and a
    // caller has to ask for recognition first. The same bestpath line with 0.01 CPU is no failure.
    // Case counts: XXXXX is not the marker.
    const Case cases[] = {
        {"", false, false, false, false},
        {kSentenceOutput, true, true, false, false},
        {"INFO: ngram_search.c(870): bestpath 0.00 CPU 0.000 xRT\n", false, true, false, false},
        {"INFO: ngram_search.c(870): bestpath 0.01 CPU 0.002 xRT\n", false, false, false, false},
        // An utterance without any path through the model has no bestpath line.
        {"INFO: continuous.c(261): Listening...\nINFO: ps_lattice.c(1380): Bestpath score: -2147483648\n"
         "INFO: continuous.c(275): Ready....\n",
         false, true, false, false},
        {"INFO: continuous.c(275): Ready....\nINFO: continuous.c(261): Listening...\n", false, false, false, false},
        // A sentence-word together with an error line is no success.
        {"xxxxxhowareyou\nERROR: \"dict.c\", line 195: something\n", false, false, true, false},
        {kMismatch, false, false, true, true},
        {"XXXXXhowareyou\n", false, false, false, false},
        {"result does not match the grammar\n", false, false, false, false},
    };
    for (const auto& c : cases) {
        const QString out = QString::fromUtf8(c.output);
        EXPECT_EQ(SentenceRecognised(out), c.recognised) << c.output;
        EXPECT_EQ(SentenceSearchFailed(out), c.searchFailed) << c.output;
        EXPECT_EQ(PhonemeRunFailed(out, kErrorMarker), c.errorFailed) << c.output;
        // The mismatch line also begins with ERROR, so it fails under both markers, while the
        // dict.c error fails only under the general one. Callers choose by the marker how strict
        // they are.
        EXPECT_EQ(PhonemeRunFailed(out, kGrammarMismatchMarker), c.mismatchFailed) << c.output;
    }
}

TEST(RecognitionMarkers, RecognisedKey)
{
    // With several sentence-word lines the last one that is not an error line wins, so an ERROR
    // line is passed over whether it comes before or after the good one. Within a line the first
    // sentence-word counts. Text before the marker, spaces and a carriage return are dropped, and
    // a bare marker gives an empty key.
    const std::pair<const char*, const char*> cases[] = {
        {kSentenceOutput, "howareyoudoing"},
        {"xxxxxfirst\nINFO: x\nxxxxxsecond\nINFO: y\n", "second"},
        // Text after the sentence-word is not part of the key.
        {"xxxxxhowareyou xxxxxfine\n", "howareyou"},
        {"000000001: xxxxxhowareyou\n", "howareyou"},
        {"  xxxxxhello  \r\n", "hello"},
        {"ERROR: xxxxxbad\nxxxxxgood\n", "good"},
        {"xxxxxgood\nERROR: xxxxxbad\n", "good"},
        {"xxxxx\n", ""},
        {"no marker at all\n", ""},
        {"", ""},
    };
    for (const auto& [output, key] : cases)
        EXPECT_EQ(ExtractRecognisedKey(QString::fromUtf8(output)), QString::fromUtf8(key)) << output;
}

TEST(RecognitionMarkers, RecognisedPhonemes)
{
    // The last line that starts with sil is the one used, even if an earlier one held more. Every
    // sil is dropped, runs of spaces count as one, and a repeated phoneme (aa aa) stays twice,
    // since scoring goes by position. An INFO line that mentions sil is not a result.
    const std::pair<const char*, QStringList> cases[] = {
        {kPhonemeOutput, {"hh", "aa", "aa", "r", "y", "uh", "t", "uw", "ih", "ng"}},
        {"sil hh aw sil\nINFO: x\nsil  y   uw\n", {"y", "uw"}},
        {"sil\n", {}},
        {"INFO: sil hh\n", {}},
        {"", {}},
        {"\r\nsil hh ah l ow sil\r\n", {"hh", "ah", "l", "ow"}},
    };
    for (const auto& [output, phonemes] : cases)
        EXPECT_EQ(ExtractRecognisedPhonemes(QString::fromUtf8(output)), phonemes) << output;
}

TEST(RecognitionMarkers, TheUtteranceInWhichTheLineWasRecognisedIsScored)
{
    // A line, then a click after it: the line's phonemes are scored, not
    // the click's. No line at all: the last utterance, as before.
    const QString sentence = QStringLiteral("Ready....\nListening...\nxxxxxhowareyou\nReady....\n"
                                            "Listening...\nReady....\n");
    const QString phoneme = QStringLiteral("Ready....\nListening...\nsil hh aw aa r y uw sil\nwords: w0:20\n"
                                           "Ready....\nListening...\nsil hh sil\nwords: \nReady....\n");
    const UtteranceOutputs first = ScoredUtterance(sentence, phoneme);
    EXPECT_TRUE(SentenceRecognised(first.sentence));
    // The words: line of the same utterance is not taken for phonemes.
    EXPECT_EQ(ExtractRecognisedPhonemes(first.phoneme).join(u' '), QStringLiteral("hh aw aa r y uw"));

    const QString unheard = QStringLiteral("Ready....\nListening...\nReady....\nListening...\nReady....\n");
    const UtteranceOutputs last = ScoredUtterance(unheard, phoneme);
    EXPECT_FALSE(SentenceRecognised(last.sentence));
    EXPECT_EQ(ExtractRecognisedPhonemes(last.phoneme).join(u' '), QStringLiteral("hh"));
    // Output without utterance markers is one utterance.
    EXPECT_EQ(ScoredUtterance(QStringLiteral("xxxxxhi\n"), QStringLiteral("sil hh ay sil\n")).phoneme,
              QStringLiteral("sil hh ay sil\n"));
}

TEST(RecognitionScore, PhonemesInTheirPlace)
{
    struct Case {
        QStringList reference;
        QStringList heard;
        const char* score;
        const char* line;
    };
    // The score is the share of compared positions that match, as a whole percentage cut off, not
    // rounded: k ae t against k ae d has 2 of 3, 66.67, so 66. For hh ah l ow z against hh ah r
    // three positions are compared and two match, 66 again. An empty list on either side leaves
    // nothing to compare and gives 0, which the score line shows as a word instead of a number.
    const Case cases[] = {
        {{"hh", "ah", "l", "ow"}, {"hh", "ah", "l", "ow"}, "100", "Scores : 100分"},
        {{"hh", "ah", "l", "ow"}, {"hh", "ae", "l", "ow"}, "75", "Scores : 75分"},
        {{"k", "ae", "t"}, {"k", "ae", "d"}, "66", "Scores : 66分"},
        // Only the positions both lists have are compared.
        {{"hh", "ah", "l", "ow", "z"}, {"hh", "ah", "r"}, "66", "Scores : 66分"},
        {{"hh", "ah", "l", "ow"}, {}, "0", "Scores : 低分"},
        {{}, {"hh"}, "0", "Scores : 低分"},
        {{"hh", "ah"}, {"th", "ae"}, "0", "Scores : 低分"},
    };
    for (const auto& c : cases) {
        const QString score = ComputeScore(c.reference, c.heard);
        EXPECT_EQ(score, QString::fromUtf8(c.score)) << c.line;
        EXPECT_EQ(FormatScoreLine(score), QString::fromUtf8(c.line));
    }
}

TEST(RecognitionScore, ResultLinesInTheScoreLog)
{
    RecordingScoreLog log;
    ReportScore(log, FormatScoreLine(QStringLiteral("75")));
    EXPECT_EQ(log.steps, (QStringList{"append Scores : 75分\n", "highlight Scores : 75分 255,153,18"}));

    // The steps pile up over calls, so they are emptied before the failure is reported. Unlike a
    // score, a failure also scrolls the log.
    log.steps.clear();
    ReportRecognitionFailure(log);
    EXPECT_EQ(log.steps, (QStringList{"append 识别失败\n", "highlight 识别失败 255,153,18", "scroll"}));
}

TEST(RecogniserHealth, ABrokenOrSilentRecogniserIsNoFailureOfThePupil)
{
    // Both rows without a fault have reached Listening; output that never got that far, or none at
    // all, means the recogniser is broken.
    const std::pair<const char*, RecogniserFault> ended[] = {
        {"", RecogniserFault::Broken},
        {"garbage\n", RecogniserFault::Broken},
        {"INFO: cmd_ln.c(703): Parsing command line:\nINFO: continuous.c(261): Listening...\n", RecogniserFault::None},
        {"Listening...\nReady....\n", RecogniserFault::None}, // heard nothing: the pupil's turn again
    };
    for (const auto& [output, fault] : ended)
        EXPECT_EQ(faultOfEndedRun(QString::fromUtf8(output)), fault) << output;

    RecogniserWatch watch;
    watch.observe(0, 0);
    EXPECT_FALSE(watch.notResponding(RecogniserWatch::kQuietLimitMs - 1));
    watch.observe(120, 9000); // it printed: the quiet time starts again
    EXPECT_FALSE(watch.notResponding(9000 + RecogniserWatch::kQuietLimitMs - 1));
    // The amount printed is still 120, so this look does not restart the quiet time. It runs from
    // 9000 and is over at exactly 9000 + kQuietLimitMs; counted from 15000, the next check would
    // still be false.
    watch.observe(120, 15000);
    EXPECT_TRUE(watch.notResponding(9000 + RecogniserWatch::kQuietLimitMs));
}

} // namespace
} // namespace lumo
