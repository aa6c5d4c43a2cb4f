/*
 * Checks how a sentence is turned into a store key and how the speaker picks between a stored clip
 * and the voice. The fixture keeps a real keyword store in a temporary folder but fakes the player
 * and the voice, so a test calls speakSentence and then reads the outcome, the fakes' records and
 * the clip file. A test that needs rows in the store calls storeClips before it speaks.
 */
#include "core/app_paths.h"
#include "stores/keyword_store.h"
#include "engines/voice/combo_table.h"
#include "engines/voice/sentence_key.h"
#include "engines/voice/sentence_speaker.h"
#include "tests/engines/voice/voice_fakes.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace lumo {
namespace {

using testing::FakePlayer;
using testing::FakeVoice;
using testing::RecordingNotices;

TEST(SentenceKey, NormalisesPunctuationSpacesAndCase)
{
    // A run of blanks and punctuation becomes one underscore, and the key starts and ends with
    // one: the "!" and two blanks after "it" give a single "_". Curly double quotes stay in the
    // key, while curly single quotes are replaced.
    const std::pair<const char*, const char*> cases[] = {
        {"How are you?", "_how_are_you_"},
        {"  I can't  believe it!  ", "_i_can_t_believe_it_"},
        {"Well—“fine”, thanks; ok.", "_well_“fine”_thanks_ok_"},
        {"Yes，我‘好’；", "_yes_我_好_"},
        {"\"Quoted\" *star*", "_quoted_star_"},
    };
    for (const auto& [text, key] : cases)
        EXPECT_EQ(sentenceKey(QString::fromUtf8(text)), QString::fromUtf8(key)) << text;
}

// The members are built in the order they are declared, and later ones use earlier ones: paths
// needs dir, engine needs voice, combos and notices, and speaker needs paths, player and engine.
// Keep that order.
struct SpeakerFixture : ::testing::Test {
    QTemporaryDir dir;
    AppPaths paths{dir.path()};
    FakePlayer player;
    FakeVoice voice;
    ComboTable combos = ComboTable::voiceSettings();
    RecordingNotices notices;
    CSREngine engine{voice, combos, notices};
    SentenceSpeaker speaker{paths, player, engine};

    void SetUp() override
    {
        voice.tokens = {QStringLiteral("Flite cmu_us_slt")};
        ASSERT_TRUE(engine.start());
        QDir().mkpath(dir.filePath(QStringLiteral("AppData/Media")));
    }

    // The table has no unique key, so rows with the same keyword can be stored side by side in the
    // order given. A failed ASSERT here leaves only this helper, not the test that called it.
    void storeClips(const std::vector<std::pair<QString, QByteArray>>& rows)
    {
        KeywordStore store;
        ASSERT_EQ(store.open(paths.at(PathId::AudioStore), true), 0);
        ASSERT_EQ(store.exec(QStringLiteral("create table tablename (strkeyword text, a text, b text, clip blob)")), 0);
        for (const auto& [key, clip] : rows)
            ASSERT_EQ(store.exec(QStringLiteral("insert into tablename values (?, '', '', ?)"), {key, clip}), 0);
    }
};

TEST_F(SpeakerFixture, AClipInTheStoreIsPlayedInsteadOfTheVoice)
{
    // Two rows share the key "_how_are_you_"; the one inserted later must win.
    storeClips({{sentenceKey(QStringLiteral("How are you?")), QByteArray("first")},
                {QStringLiteral("_other_"), QByteArray("other")},
                {sentenceKey(QStringLiteral("How are you?")), QByteArray("last clip")}});
    EXPECT_EQ(speaker.speakSentence(QStringLiteral("  How are you? ")), SentenceSpeaker::Outcome::Clip);
    EXPECT_EQ(player.calls, (QStringList{QStringLiteral("stop"), QStringLiteral("open"), QStringLiteral("play")}));
    EXPECT_EQ(player.opened, speaker.clipFile());
    QFile clip(speaker.clipFile());
    ASSERT_TRUE(clip.open(QIODevice::ReadOnly));
    EXPECT_EQ(clip.readAll(), QByteArray("last clip"));
    EXPECT_TRUE(voice.spoken.isEmpty());
}

TEST_F(SpeakerFixture, WithoutAClipTheVoiceSpeaksAndAStaleClipIsGone)
{
    storeClips({{QStringLiteral("_other_"), QByteArray("other")}});
    QDir().mkpath(QFileInfo(speaker.clipFile()).absolutePath());
    QFile stale(speaker.clipFile());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    EXPECT_EQ(speaker.speakSentence(QStringLiteral(" Fine, thanks. ")), SentenceSpeaker::Outcome::Voice);
    // The voice gets the trimmed sentence with its capitals and punctuation, not the key.
    EXPECT_EQ(voice.spoken, QStringList{QStringLiteral("Fine, thanks.")});
    EXPECT_EQ(player.calls, QStringList{QStringLiteral("stop")});
    EXPECT_FALSE(QFile::exists(speaker.clipFile()));
}

TEST_F(SpeakerFixture, AMissingStoreIsCreatedEmptyAndTheVoiceSpeaks)
{
    ASSERT_FALSE(QFile::exists(paths.at(PathId::AudioStore)));
    EXPECT_EQ(speaker.speakSentence(QStringLiteral("Hello.")), SentenceSpeaker::Outcome::Voice);
    EXPECT_TRUE(QFile::exists(paths.at(PathId::AudioStore)));
    EXPECT_EQ(voice.spoken, QStringList{QStringLiteral("Hello.")});
}

TEST_F(SpeakerFixture, TooLongAQueryOrAnUnreadableStoreSpeaksNothing)
{
    // The query "select * from tablename where strkeyword = '';" (46 bytes)
    // around the key "_aaa…_" with its terminator may take 4,000 bytes.
    const QString fits = QString(4000 - 46 - 2 - 1, QLatin1Char('a'));
    // The text is 3,951 letters, so 46 + 3,951 + 2 + 1 is exactly 4,000 bytes and still fits; one
    // more letter makes 4,001.
    EXPECT_EQ(speaker.speakSentence(fits), SentenceSpeaker::Outcome::Voice);
    EXPECT_EQ(speaker.speakSentence(fits + QStringLiteral("a")), SentenceSpeaker::Outcome::Nothing);
    EXPECT_EQ(voice.spoken.size(), 1);

    // The first call above created the store file, which has to go before a folder can take its
    // name. Unlike a missing store, one that cannot be opened does not fall back to the voice.
    QFile::remove(paths.at(PathId::AudioStore));
    QDir().mkpath(paths.at(PathId::AudioStore)); // a folder in the store's place
    EXPECT_EQ(speaker.speakSentence(QStringLiteral("Hello.")), SentenceSpeaker::Outcome::Nothing);
    EXPECT_EQ(voice.spoken.size(), 1);
}

} // namespace
} // namespace lumo
