// The command words with the real recogniser listening to the microphone of
// a private PulseAudio server, into which synthesized pupils speak short
// answers. Run by tests/e2e/with_pulse.sh.

#include "core/app_paths.h"
#include "core/notice_sink.h"
#include "core/process_registry.h"
#include "engines/command_words/command_grammar.h"
#include "engines/command_words/command_listener.h"
#include "engines/recogniser/pronunciation_dictionary.h"
#include "tests/e2e/command_phrases.h"
#include "tests/e2e/learner_microphone.h"
#include "tests/test_files.h"
#include "tests/wait_for.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace lumo {
namespace {

using Clock = LearnerMicrophone::Clock;

// Sentences of the lessons that are none of the phrases.
const QStringList kOtherSentences = {
    QStringLiteral("I like green apples"),   QStringLiteral("Where is the library"),
    QStringLiteral("My brother plays football"), QStringLiteral("Can you help me please"),
    QStringLiteral("It is raining today"),
};

// Ten words with the pinyin the Mandarin voice reads (Debian's espeak-ng
// has no readings of characters: given characters it says "ni three").
struct ChineseWord {
    // The word as it stands in the command list and as a result must return it.
    const char* word;
    // What the voice is given to speak; a digit after each syllable is its tone.
    const char* pinyin;
};
const ChineseWord kChineseWords[] = {
    {"你好", "ni3 hao3"},    {"谢谢", "xie4 xie4"},   {"再见", "zai4 jian4"},   {"老师", "lao3 shi1"},
    {"学生", "xue2 sheng1"}, {"朋友", "peng2 you3"},  {"苹果", "ping2 guo3"},   {"中国", "zhong1 guo2"},
    {"喜欢", "xi3 huan1"},   {"妈妈", "ma1 ma1"},
};
// One character and its reading per line. Every character used in kChineseWords has a line here,
// so a new word needs its characters added too.
const char kReadings[] = "你 ni3\n好 hao3\n谢 xie4\n再 zai4\n见 jian4\n老 lao3\n师 shi1\n学 xue2\n生 sheng1\n"
                         "朋 peng2\n友 you3\n苹 ping2\n果 guo3\n中 zhong1\n国 guo2\n喜 xi3\n欢 huan1\n妈 ma1\n";
// Spoken only, never listed, so they need no characters and no entry in kReadings.
const char* const kOtherChinese[] = {"jin1 tian1 tian1 qi4 hen3 hao3", "wo3 yao4 hui2 jia1",
                                     "ni3 jiao4 shen2 me5 ming2 zi4", "da4 jia1 hao3", "zao3 shang4 hao3"};

// Keeps the notices so that a failed load can print them and a test can check that none came.
struct NoticeList final : NoticeSink {
    QStringList texts;
    void showNotice(int, const QString& text, int) override { texts << text; }
};

// Outcome of one utterance. A default Heard, with answered false, means that no result came in
// time, which is different from other speech.
struct Heard {
    bool answered = false; // a result came
    bool phrase = false;   // … and it was a phrase
    QString text;
    long long latencyMs = 0; // from the end of the voice to the result
};

// The folder, the dictionary and the microphone are made once for the suite and shared; each test
// gets its own listener, registry and results. Tests call load() with a list, then hear() once per
// utterance, which speaks into the microphone and returns what the listener's signals reported.
class CommandWordsEndToEnd : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder = std::make_unique<QTemporaryDir>();
        program = new QString(folder->filePath(QStringLiteral("乐沐 命令词/bin")));
        QDir().mkpath(*program);
        // With the shipped texts: their words are the other speech.
        laidOut = QProcess::execute(QStringLiteral(LUMO_APPDATA_TOOL), {*program, QStringLiteral(LUMO_SOURCE_DIR)}) == 0;
        // Reads the word dictionary from the program folder, so it comes after the tool has laid
        // that folder out.
        dictionary = new PronunciationDictionary(AppPaths(*program).at(PathId::AsrWordDict));
        dictionary->load();
        microphone = new LearnerMicrophone;
    }
    static void TearDownTestSuite()
    {
        // The folder goes last, after the objects made from its paths.
        delete microphone;
        delete dictionary;
        delete program;
        folder.reset();
    }

    void SetUp() override
    {
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("LUMO_MIC_FIFO")) << "run under tests/e2e/with_pulse.sh";
        ASSERT_TRUE(microphone->isOpen());
        // The tool's exit status was kept from the suite set-up, so a failed layout stops each
        // test here.
        ASSERT_TRUE(laidOut);
        QObject::connect(&listener, &CommandListener::ready, [this] { ++readyCount; });
        // Both result handlers append an entry and stamp the time; hear() notices the longer list
        // and works out the latency afterwards.
        QObject::connect(&listener, &CommandListener::phraseRecognised, [this](const QString& phrase) {
            results.push_back({true, true, phrase, 0});
            resultAt = Clock::now();
        });
        QObject::connect(&listener, &CommandListener::otherSpeechHeard, [this] {
            results.push_back({true, false, {}, 0});
            resultAt = Clock::now();
        });
    }
    // Stops listening while the members are still whole: results is declared after listener and so
    // is destroyed before it, yet the handlers write to it.
    void TearDown() override { listener.release(); }

    // Writes the list as an exercise does, loads it and waits until the
    // recogniser listens.
    void load(const QStringList& phrases)
    {
        const QString list = folder->filePath(QStringLiteral("ASRGramma.txt"));
        writeTestFile(list, phrases.join(QLatin1Char('\n')).toUtf8());
        ASSERT_TRUE(WriteCommandGrammar(list, paths.at(PathId::CommandGrammarFile)));
        // Cleared before loading, so that a ready signal from an earlier list cannot end the wait
        // below.
        readyCount = 0;
        ASSERT_EQ(listener.load(), GrammarLoaded) << notices.texts.join(QLatin1Char('|')).toStdString();
        ASSERT_TRUE(waitFor([&] { return readyCount > 0; }, 15000)) << "the recogniser never listened";
    }

    Heard hear(const QString& text, const QString& voice)
    {
        const QByteArray pcm = SynthesiseSpeech(text, voice);
        EXPECT_GT(pcm.size(), 8000) << "espeak-ng and sox make speech of " << text.toStdString();
        // Both counts are taken before speaking, so only a result and a ready signal that come
        // after this point end the wait.
        const std::size_t before = results.size();
        const int readyBefore = readyCount;
        microphone->say(pcm);
        const Clock::time_point end = microphone->waitUntilSaid();
        // The result, then the recogniser listening again for the next one.
        waitFor([&] { return results.size() > before && readyCount > readyBefore; }, 10000);
        // The outcome of the wait is not checked: a result without a new ready signal still
        // counts, while no result gives an unanswered Heard.
        if (results.size() == before)
            return {};
        // If several results came for one utterance, the last one is taken, and resultAt belongs
        // to it as well.
        Heard heard = results.back();
        heard.latencyMs = std::chrono::duration_cast<std::chrono::milliseconds>(resultAt - end).count();
        std::printf("[e2e] %-8s %-32s -> %-22s %4lld ms\n", qPrintable(voice), qPrintable(text),
                    heard.phrase ? qPrintable(heard.text) : "(other speech)", heard.latencyMs);
        return heard;
    }

    // Takes a copy because it sorts. With an even count it gives the upper of the two middle
    // values: for 18 latencies, index 9, the tenth. An empty list gives -1.
    static long long median(std::vector<long long> v)
    {
        if (v.empty())
            return -1;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }

    static inline std::unique_ptr<QTemporaryDir> folder;
    static inline QString* program = nullptr;
    static inline bool laidOut = false;
    static inline PronunciationDictionary* dictionary = nullptr;
    static inline LearnerMicrophone* microphone = nullptr;

    // Dereferences program while the fixture is being constructed, which works because the suite
    // set-up has run by then.
    AppPaths paths{*program};
    ProcessRegistry registry;
    NoticeList notices;
    // Built from the members above, so it must stay below them: they are constructed before it and
    // destroyed after it.
    CommandListener listener{paths, *dictionary, registry, notices};
    int readyCount = 0;
    std::vector<Heard> results;
    Clock::time_point resultAt{};
};

TEST_F(CommandWordsEndToEnd, EnglishPhrasesByTwoVoicesAndSentencesOutsideTheList)
{
    load(kCommandPhrases);
    int right = 0;
    int wrongPhrase = 0;
    std::vector<long long> latencies;
    for (const QString& voice : {QStringLiteral("en-us"), QStringLiteral("en-gb")}) {
        for (const QString& phrase : kCommandPhrases) {
            const Heard heard = hear(phrase, voice);
            if (heard.phrase && heard.text == phrase) {
                ++right;
                // Only phrases heard right enter the median; a miss would distort it.
                latencies.push_back(heard.latencyMs);
            } else if (heard.phrase) {
                // Phrases heard as other speech, or not answered, are in neither count, so the two
                // need not add up to 20.
                ++wrongPhrase;
            }
        }
    }
    int rejected = 0;
    for (const QString& sentence : kOtherSentences) {
        const Heard heard = hear(sentence, QStringLiteral("en-us"));
        // Silence is not a rejection: the recogniser must have answered, and with other speech.
        rejected += heard.answered && !heard.phrase;
    }
    std::printf("[e2e] English phrases heard right: %d of 20 (%d taken for another phrase); sentences outside the "
                "list heard as other speech: %d of 5; median latency %lld ms\n",
                right, wrongPhrase, rejected, median(latencies));
    // Allows two misses among the 20 utterances, ten phrases by two voices.
    EXPECT_GE(right, 18);
    EXPECT_GE(rejected, 4);
    EXPECT_TRUE(notices.texts.isEmpty());
}

TEST_F(CommandWordsEndToEnd, ChineseWordsByTheMandarinVoice)
{
    QStringList words;
    for (const ChineseWord& w : kChineseWords)
        words << QString::fromUtf8(w.word);
    // Given before the list is loaded, so the readings are in place when the recogniser starts on
    // these words.
    listener.setReadings(PinyinTable::fromText(QString::fromUtf8(kReadings)));
    load(words);
    int right = 0;
    for (const ChineseWord& w : kChineseWords) {
        const Heard heard = hear(QString::fromUtf8(w.pinyin), QStringLiteral("cmn-latn-pinyin"));
        // The voice speaks the pinyin, but the result must be the characters from the list.
        right += heard.phrase && heard.text == QString::fromUtf8(w.word);
    }
    int rejected = 0;
    // Looser than the English count: an utterance with no answer also counts here, since it was
    // not taken for a word.
    for (const char* sentence : kOtherChinese)
        rejected += !hear(QString::fromUtf8(sentence), QStringLiteral("cmn-latn-pinyin")).phrase;
    std::printf("[e2e] Chinese words heard right: %d of 10; sentences outside the list not taken for a word: %d of "
                "5\n",
                right, rejected);
    // Measured: 8 or 9 words, 3 to 5 sentences (the English model fits
    // Mandarin loosely); the floors leave room for that spread.
    EXPECT_GE(right, 7);
    EXPECT_GE(rejected, 2);
}

TEST_F(CommandWordsEndToEnd, ReleasingEndsListeningOnTheOldList)
{
    load({QStringLiteral("Good morning"), QStringLiteral("How are you")});
    // One loaded list means one recogniser process in the registry.
    ASSERT_EQ(registry.runningCount(), 1);
    listener.release();
    EXPECT_FALSE(listener.listening());
    // The listener stops listening at once, but its process may take a moment to end, hence the
    // wait.
    ASSERT_TRUE(waitFor([&] { return registry.runningCount() == 0; }, 5000)) << "the old recogniser still runs";

    load({QStringLiteral("Open the door"), QStringLiteral("Happy birthday")});
    // The second load must leave one process, not a second beside the first.
    EXPECT_EQ(registry.runningCount(), 1);
    const Heard old = hear(QStringLiteral("Good morning"), QStringLiteral("en-us"));
    // The old phrase is now outside the list. Other speech, no answer or a wrong new phrase all
    // pass; only the old phrase itself would show that the old list is still in use.
    EXPECT_FALSE(old.phrase && old.text == QStringLiteral("Good morning"));
    const Heard current = hear(QStringLiteral("Open the door"), QStringLiteral("en-us"));
    EXPECT_TRUE(current.phrase);
    EXPECT_EQ(current.text, QStringLiteral("Open the door"));
}

} // namespace
} // namespace lumo
