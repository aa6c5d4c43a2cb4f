// A character card reading its phrases aloud on the real player (libVLC
// into the private PulseAudio server) while the machine is busy: the null
// sink's monitor must hold one sound per phrase, each as long as its clip.
// Run by tests/e2e/with_pulse.sh.

#include "core/app_paths.h"
#include "core/notice_sink.h"
#include "core/timer_host.h"
#include "engines/player/vlc_player.h"
#include "features/characters/card_session.h"
#include "features/characters/phrase_speaker.h"
#include "stores/keyword_store.h"
#include "tests/e2e/monitor_capture.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace lumo {
namespace {

using testing::kMonitorRate;
using testing::LoudSpan;
using testing::MonitorCapture;

// Quiet this long parts two sounds; the clips' own syllables lie closer.
constexpr int kGapMs = 150;

struct Notices final : NoticeSink {
    void showNotice(int, const QString&, int) override {}
};

// Notes where the recording was when each phrase line was highlighted.
struct RecordingView final : CardView {
    explicit RecordingView(const MonitorCapture& m) : monitor(m) {}
    const MonitorCapture& monitor;
    QStringList phrases;
    std::vector<std::size_t> highlighted;
    void showPane() override {}
    void setCharacterList(const QStringList&) override {}
    void highlightCharacter(int) override {}
    void setPhrases(const QStringList& p) override { phrases = p; }
    int phraseLineCount() const override { return int(phrases.size()); }
    void highlightPhrase(int) override { highlighted.push_back(monitor.position()); }
    void markPhraseHeard(int) override {}
    void showAnimation(const QString&) override {}
    void setIntervalText(const QString&) override {}
    void setCountText(const QString&) override {}
};

// The clip of a phrase key decoded at the monitor's rate.
std::vector<std::int16_t> DecodedClip(AppPaths& paths, const QString& key)
{
    int counter = 0;
    if (!ExtractPronunciation(paths, counter, key))
        return {};
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"),
                                            paths.at(PathId::CurrentPronunciation), QStringLiteral("-f"),
                                            QStringLiteral("s16le"), QStringLiteral("-ac"), QStringLiteral("1"),
                                            QStringLiteral("-ar"), QString::number(kMonitorRate), QStringLiteral("-")});
    if (!ffmpeg.waitForFinished(20000) || ffmpeg.exitCode() != 0)
        return {};
    const QByteArray pcm = ffmpeg.readAllStandardOutput();
    std::vector<std::int16_t> samples(std::size_t(pcm.size()) / 2);
    std::memcpy(samples.data(), pcm.constData(), samples.size() * 2);
    return samples;
}

// Busy loops on every processor while the test runs.
class BusyMachine {
public:
    BusyMachine()
    {
        for (int i = 0; i < QThread::idealThreadCount(); ++i) {
            auto p = std::make_unique<QProcess>();
            p->setStandardOutputFile(QProcess::nullDevice());
            p->start(QStringLiteral("yes"), {});
            loops_.push_back(std::move(p));
        }
    }
    ~BusyMachine()
    {
        for (auto& p : loops_) {
            p->kill();
            p->waitForFinished(2000);
        }
    }

private:
    std::vector<std::unique_ptr<QProcess>> loops_;
};

class CardPhrasesEndToEnd : public ::testing::TestWithParam<const char*> {};

TEST_P(CardPhrasesEndToEnd, EveryPhraseOfTheCardIsHeardWholeBeforeTheNext)
{
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("PULSE_SERVER")) << "run under tests/e2e/with_pulse.sh";
    QTemporaryDir pupil;
    AppRoots roots{QStringLiteral(LUMO_BUILD_BIN "/"), pupil.path() + QLatin1Char('/'), pupil.path() + QLatin1Char('/')};
    AppPaths paths(roots);
    ASSERT_TRUE(QFileInfo::exists(paths.at(PathId::HanZiMp3Store))) << "no character data: build first";
    QDir().mkpath(paths.at(PathId::Mp3TempFolder));

    MonitorCapture monitor;
    ASSERT_TRUE(monitor.start());
    VlcPlayer player(paths.at(PathId::PlayerConfig));
    ASSERT_TRUE(player.isValid());
    PhraseSpeaker speaker(paths);
    speaker.setPlayer(&player);

    QtTimerClock clock;
    Notices notices;
    RecordingView view(monitor);
    CardSession cards(clock, notices, paths, view, speaker,
                      [&](const QString& entry, int limit) {
                          return FindPhrasesWithCharacter(paths.at(PathId::HanZiMp3Store), entry, limit);
                      },
                      [](int) { return 0; });
    cards.countBoxChosen(QStringLiteral("8次"));
    cards.intervalBoxChosen(QString::fromUtf8(GetParam()));
    monitor.pump(700);
    ASSERT_EQ(cards.phraseLimit(), 8);

    const BusyMachine busy;
    cards.start({QStringLiteral("大")});
    const int n = int(view.phrases.size());
    ASSERT_GE(n, 8);
    // Recorded until the card comes round again: its first phrase once more.
    for (int waited = 0; int(view.highlighted.size()) <= n && waited < 120000; waited += 20)
        monitor.pump(20);
    cards.stop();
    ASSERT_EQ(int(view.highlighted.size()), n + 1);

    const std::vector<LoudSpan> heard =
        monitor.loudSpans(view.highlighted.front(), view.highlighted.back(), kGapMs);
    std::printf("[e2e] interval %s, %d phrases of 大, %d sounds heard\n", GetParam(), n, int(heard.size()));
    for (int i = 0; i < n; ++i) {
        const std::vector<std::int16_t> clip = DecodedClip(paths, view.phrases[i]);
        const std::vector<LoudSpan> inClip = testing::LoudSpansOf(clip, 0, clip.size(), kGapMs);
        ASSERT_EQ(inClip.size(), 1u) << view.phrases[i].toStdString();
        const double whole = inClip.front().seconds();
        // The sounds between this phrase's highlight and the next one's.
        const std::vector<LoudSpan> sounds = monitor.loudSpans(view.highlighted[i], view.highlighted[i + 1], kGapMs);
        std::printf("[e2e] %s: clip %.2f s, heard %s\n", qPrintable(view.phrases[i]), whole,
                    sounds.empty() ? "nothing" : qPrintable(QString::number(sounds.front().seconds(), 'f', 2) + " s"));
        EXPECT_EQ(sounds.size(), 1u) << view.phrases[i].toStdString();
        if (!sounds.empty()) {
            EXPECT_NEAR(sounds.front().seconds(), whole, 0.06) << view.phrases[i].toStdString();
        }
    }
    EXPECT_EQ(int(heard.size()), n);
}

// Without an interval the next phrase follows straight on; with one, after it.
INSTANTIATE_TEST_SUITE_P(Intervals, CardPhrasesEndToEnd, ::testing::Values("0秒", "1秒"));

} // namespace
} // namespace lumo
