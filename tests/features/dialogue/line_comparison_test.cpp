// "对比" on the manual clock: the pupil's recording is written as a WAV file
// and played, the model reading follows once it has ended.

#include "features/dialogue/line_comparison.h"
#include "tests/engines/voice/timed_sound.h"

#include <QFile>
#include <gtest/gtest.h>

namespace lumo {
namespace {

class Comparison : public ::testing::Test, protected TimedSpeakingParts {
protected:
    void SetUp() override { ASSERT_TRUE(engine.start()); }
    QStringList what() const
    {
        QStringList w;
        for (const Event& e : events)
            w << e.what;
        return w;
    }
    QString wav = paths.at(PathId::CompareWav);
    LineComparison comparison{clock, wav, player, speaker, notices};
};

TEST_F(Comparison, ThePupilsRecordingThenTheModelReading)
{
    const QByteArray samples(32000, '\x01'); // one second
    comparison.compare(QStringLiteral("Hello there."), samples);
    ASSERT_EQ(what(), QStringList{QStringLiteral("clip")});
    QFile file(wav);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("RIFF"));
    EXPECT_EQ(bytes.size(), 44 + samples.size());
    EXPECT_TRUE(bytes.endsWith(samples));

    // The model reading waits for the recording (3 s in the timed player).
    clock.advance(2900);
    EXPECT_EQ(what().size(), 1);
    clock.advance(200);
    ASSERT_EQ(what().size(), 2);
    EXPECT_TRUE(what().last().startsWith(QLatin1String("voice"))) << what().last().toStdString();
    EXPECT_TRUE(what().last().endsWith(QLatin1String(":Hello there."))) << what().last().toStdString();
    EXPECT_FALSE(comparison.running());
}

TEST_F(Comparison, NothingToCompareIsSaid)
{
    for (const auto& [line, samples] : {std::pair{QString(), QByteArray(100, '\0')},
                                        std::pair{QStringLiteral("Hello there."), QByteArray()}}) {
        notices.shown.clear();
        comparison.compare(line, samples);
        ASSERT_EQ(notices.shown.size(), 1u);
        EXPECT_EQ(notices.shown.front().text, kNothingToCompareNotice);
        EXPECT_TRUE(events.empty());
    }
}

} // namespace
} // namespace lumo
