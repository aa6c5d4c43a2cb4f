// A pupil saying a character card's phrases back at the microphone of the
// private PulseAudio server: the card of 国 with its phrases from the
// pronunciation store the build made, the real recogniser hearing them with
// the readings of their keys, and each phrase heard marked on its line.
// Run by tests/e2e/with_pulse.sh (part of test_command_words_e2e).

#include "core/app_paths.h"
#include "core/notice_sink.h"
#include "core/process_registry.h"
#include "core/timer_host.h"
#include "engines/command_words/command_listener.h"
#include "engines/recogniser/pronunciation_dictionary.h"
#include "features/characters/card_hearing.h"
#include "features/characters/card_session.h"
#include "stores/keyword_store.h"
#include "tests/e2e/learner_microphone.h"
#include "tests/wait_for.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>

namespace lumo {
namespace {

struct Notices final : NoticeSink {
    QStringList texts;
    void showNotice(int, const QString& text, int) override { texts << text; }
};

struct MarkingView final : CardView {
    QStringList phrases;
    std::vector<int> heard;
    void showPane() override {}
    void setCharacterList(const QStringList&) override {}
    void highlightCharacter(int) override {}
    void setPhrases(const QStringList& p) override { phrases = p; }
    int phraseLineCount() const override { return int(phrases.size()); }
    void highlightPhrase(int) override {}
    void markPhraseHeard(int line) override { heard.push_back(line); }
    void showAnimation(const QString&) override {}
    void setIntervalText(const QString&) override {}
    void setCountText(const QString&) override {}
};

// The card speaks into another room: only the pupil is at the microphone.
struct QuietSpeaker final : CardSpeaker {
    void speakPhrase(const QString&) override {}
    bool speaking() const override { return false; }
};

TEST(CardHearingEndToEnd, ThePhrasesOf国SaidBackAreMarkedOnTheirLines)
{
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("LUMO_MIC_FIFO")) << "run under tests/e2e/with_pulse.sh";
    const AppPaths data(QStringLiteral(LUMO_BUILD_BIN));
    ASSERT_TRUE(QFileInfo::exists(data.at(PathId::HanZiMp3Store))) << "no character data: build first";
    QTemporaryDir folder;
    const QString program = folder.filePath(QStringLiteral("乐沐 卡片/bin"));
    QDir().mkpath(program);
    ASSERT_EQ(QProcess::execute(QStringLiteral(LUMO_APPDATA_TOOL), {program, QStringLiteral("/nonexistent")}), 0);
    const AppPaths paths(program);
    LearnerMicrophone microphone;
    ASSERT_TRUE(microphone.isOpen());

    PronunciationDictionary dictionary(paths.at(PathId::AsrWordDict));
    ProcessRegistry registry;
    Notices notices;
    CommandListener words(paths, dictionary, registry, notices);
    words.setEndSilenceFrames(kSentenceAnswerEndSilenceFrames);
    int ready = 0;
    QObject::connect(&words, &CommandListener::ready, [&] { ++ready; });
    CardHearing hearing(words, paths, [] { return 1; });

    QtTimerClock clock;
    MarkingView view;
    QuietSpeaker speaker;
    CardSession cards(clock, notices, paths, view, speaker,
                      [&](const QString& entry, int limit) {
                          return FindPhrasesWithCharacter(data.at(PathId::HanZiMp3Store), entry, limit);
                      },
                      [](int) { return 0; });
    cards.setListener(&hearing);
    cards.countBoxChosen(QStringLiteral("3次"));
    ASSERT_TRUE(waitFor([&] { return cards.phraseLimit() == 3; }, 2000));
    cards.start({QStringLiteral("国")});
    ASSERT_TRUE(waitFor([&] { return ready > 0; }, 20000)) << notices.texts.join(QLatin1Char('|')).toStdString();
    std::printf("[e2e] card of 国: %s\n", qPrintable(view.phrases.join(QStringLiteral(" "))));

    // The card's first two phrases after the character (中国 and 国家 in the
    // data of today); the pupil says each up to twice, as a pupil whose first
    // try was not heard would.
    ASSERT_EQ(view.phrases.size(), 4);
    const QStringList said = view.phrases.mid(1, 2);
    for (const QString& key : said) {
        const int line = int(view.phrases.indexOf(key));
        const QString pinyin = key.section(QLatin1Char('('), 1).chopped(1);
        bool marked = false;
        for (int attempt = 0; attempt < 2 && !marked; ++attempt) {
            microphone.say(SynthesiseSpeech(pinyin, QStringLiteral("cmn-latn-pinyin+f3")));
            microphone.waitUntilSaid();
            marked = waitFor([&] { return std::find(view.heard.begin(), view.heard.end(), line) != view.heard.end(); },
                             6000);
        }
        std::printf("[e2e] said %s: %s\n", qPrintable(key), marked ? "marked" : "not marked");
        EXPECT_TRUE(marked) << key.toStdString();
    }
    // Only the lines said were marked.
    for (int line : view.heard)
        EXPECT_TRUE(said.contains(view.phrases.value(line))) << view.phrases.value(line).toStdString();
    cards.stop();
    EXPECT_FALSE(words.listening());
}

} // namespace
} // namespace lumo
