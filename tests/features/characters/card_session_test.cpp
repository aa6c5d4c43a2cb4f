// Character cards on the manual clock: the card cycle, the read-out of each
// card's phrases, the boxes' rules, a click on the list.
#include "features/characters/card_session.h"

#include "stores/keyword_store.h"
#include "tests/engines/voice/voice_fakes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lumo {
namespace {

using testing::RecordingNotices;

// Stands in for the pane: histories of highlighted and heard lines grow by one entry a call, so a
// test sees order and repeats, while the list, phrases, page and box texts keep just the last
// value set.
struct View final : CardView {
    bool shown = false;
    QStringList list;
    std::vector<int> highlightedCharacters;
    QStringList phrases;
    std::vector<int> highlightedPhrases;
    QString page;
    // Both stay empty until the session itself writes to a box, which is how the interval and
    // count test tells a correction from a plain choice.
    QString intervalText, countText;
    void showPane() override { shown = true; }
    void setCharacterList(const QStringList& entries) override { list = entries; }
    void highlightCharacter(int line) override { highlightedCharacters.push_back(line); }
    void setPhrases(const QStringList& p) override { phrases = p; }
    // Answers from the last setPhrases, one line a phrase, so the session's line numbers and the
    // recorded highlights use the same zero-based index.
    int phraseLineCount() const override { return int(phrases.size()); }
    void highlightPhrase(int line) override { highlightedPhrases.push_back(line); }
    std::vector<int> heardLines;
    void markPhraseHeard(int line) override { heardLines.push_back(line); }
    void showAnimation(const QString& p) override { page = p; }
    void setIntervalText(const QString& t) override { intervalText = t; }
    void setCountText(const QString& t) override { countText = t; }
};

// Speech without sound: each phrase keeps the speaker busy for speakMs on the manual clock, so the
// times in `said` are exact and repeatable.
struct Speaker final : CardSpeaker {
    ManualClock& clock;
    std::vector<std::pair<std::int64_t, QString>> said;
    std::int64_t busyUntil = 0;
    int speakMs = 800;
    explicit Speaker(ManualClock& c) : clock(c) {}
    void speakPhrase(const QString& key) override
    {
        said.emplace_back(clock.now(), key);
        busyUntil = clock.now() + speakMs;
    }
    // The end is exclusive: a phrase begun at 100 is over at 900 itself, not at 901.
    bool speaking() const override { return clock.now() < busyUntil; }
};

// What the pupil says, as the command words would hear it: a phrase at a time.
struct Hearing final : AnswerListener {
    ManualClock& clock;
    std::vector<QStringList> asked;
    std::vector<std::pair<std::int64_t, QString>> script; // (heard at, phrase)
    int stops = 0;
    explicit Hearing(ManualClock& c) : clock(c) {}
    bool listen(const QStringList& phrases) override
    {
        asked.push_back(phrases);
        return true;
    }
    void stop() override { ++stops; }
    QString takePhrase() override
    {
        // Hands out the first entry in script order that is already due, one a call, and removes
        // it so it is heard once. The phrase is copied before the erase, which invalidates the
        // iterator; entries still in the future stay for later calls.
        for (auto it = script.begin(); it != script.end(); ++it)
            if (it->first <= clock.now()) {
                const QString phrase = it->second;
                script.erase(it);
                return phrase;
            }
        return {};
    }
    bool takeFalseRecognition() override { return false; }
};

// Member order matters: `paths` is built from `program`, and `session` comes last because it is
// given references to the members above it and its lambdas use `asked`, `draws` and `drawn`. It is
// therefore built after them and destroyed before them.
struct CardFixture : ::testing::Test {
    QTemporaryDir program;
    ManualClock clock;
    RecordingNotices notices;
    View view;
    Speaker speaker{clock};
    std::vector<std::pair<QString, int>> asked;
    // The "random" numbers, taken in turn and starting over after the third; each is reduced
    // modulo n to stay a valid index. With three entries the draws are 2, 0, 1, 2 and so on.
    std::vector<int> draws{2, 0, 1};
    std::size_t drawn = 0;
    AppPaths paths{program.path()};
    CardSession session{clock,
                        notices,
                        paths,
                        view,
                        speaker,
                        [this](const QString& entry, int limit) {
                            asked.emplace_back(entry, limit);
                            const QString c = CardCharacter(entry);
                            // Three made-up phrases a card, cut to limit + 1 because the character
                            // itself comes before the counted phrases: limit 0 leaves the
                            // character alone, limit 2 gives all three, and a larger limit gives
                            // no more than three.
                            return QStringList{c + QStringLiteral("(x1)"), c + QStringLiteral("A(x1 y2)"),
                                               c + QStringLiteral("B(x1 z3)")}
                                .mid(0, limit + 1);
                        },
                        [this](int n) { return draws[drawn++ % draws.size()] % n; }};

    void SetUp() override
    {
        // Opening a file for writing does not create its folder, so the folders have to exist
        // before the blank picture is written here and the animation later.
        QDir().mkpath(QFileInfo(paths.at(PathId::HanZiGifFile)).absolutePath());
        QDir().mkpath(QFileInfo(paths.at(PathId::BlankPng)).absolutePath());
        QFile blank(paths.at(PathId::BlankPng));
        ASSERT_TRUE(blank.open(QIODevice::WriteOnly));
        blank.write("blank picture");
        blank.close();
        // A stroke store with the animation of 字 only.
        KeywordStore store;
        ASSERT_EQ(store.open(paths.at(PathId::HanZiGifStore), true), 0);
        ASSERT_EQ(store.exec(QStringLiteral("create table tablename(strkeyword text primary key, blobdata blob)")), 0);
        ASSERT_EQ(store.exec(QStringLiteral("insert into tablename values(?, ?)"),
                             {QStringLiteral("字"), QByteArray("GIF89a of zi")}),
                  0);
    }
    QByteArray gif() const
    {
        // A file that cannot be opened reads as empty bytes, which equals neither the animation
        // nor the blank picture, so a missing file fails the comparison.
        QFile f(paths.at(PathId::HanZiGifFile));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(CardFixture, NoEntriesIsANotice)
{
    session.start({});
    ASSERT_EQ(notices.shown.size(), 1u);
    EXPECT_EQ(notices.shown[0].text, QStringLiteral("没有指定汉字。"));
    EXPECT_FALSE(view.shown);
}

TEST_F(CardFixture, AnEntryWithPinyinShowsItsCharactersAnimationAndFilteredPhrases)
{
    session.start({QStringLiteral("字(zi4)"), QStringLiteral("学")});
    EXPECT_TRUE(view.shown);
    // The first card is shown inside start(), before the clock moves. Its entry is passed on
    // whole, pinyin included, with the default count of 2, while the animation is looked up by the
    // character alone.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], (std::pair<QString, int>{QStringLiteral("字(zi4)"), 2}));
    EXPECT_EQ(gif(), QByteArray("GIF89a of zi"));
    EXPECT_EQ(view.page, paths.at(PathId::HanZiGifPage));
    EXPECT_EQ(view.highlightedCharacters, std::vector<int>{0});
    // 学 has no animation: the blank picture takes its place.
    session.showCard();
    EXPECT_EQ(gif(), QByteArray("blank picture"));
    // After the last entry the first comes again.
    session.showCard();
    EXPECT_EQ(view.highlightedCharacters, (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(asked.back().first, QStringLiteral("字(zi4)"));
}

TEST_F(CardFixture, EachPhraseIsHighlightedAndSpokenTheIntervalAfterTheLastOneEnded)
{
    session.start({QStringLiteral("字"), QStringLiteral("学")});
    clock.advance(100);
    ASSERT_EQ(speaker.said.size(), 1u);
    EXPECT_EQ(speaker.said[0], (std::pair<std::int64_t, QString>{100, QStringLiteral("字(x1)")}));
    // Spoken until 900, then the 3 s interval, then the next phrase 100 ms later.
    clock.advance(3899);
    // The clock stands at 3999, one millisecond before the second phrase is due; the next step to
    // 4000 brings it.
    EXPECT_EQ(speaker.said.size(), 1u);
    clock.advance(1);
    ASSERT_EQ(speaker.said.size(), 2u);
    EXPECT_EQ(speaker.said[1], (std::pair<std::int64_t, QString>{4000, QStringLiteral("字A(x1 y2)")}));
    // Ends at 12000. At the same step of 3900 ms the third and fourth phrases fall at 7900 and
    // 11800, and a fifth would come at 15700, so the exact highlight lists below hold.
    clock.advance(8000);
    // The card's three phrases (the character and two more: count 2), then the next card.
    ASSERT_GE(speaker.said.size(), 4u);
    EXPECT_EQ(speaker.said[2].second, QStringLiteral("字B(x1 z3)"));
    EXPECT_EQ(speaker.said[3].second, QStringLiteral("学(x1)"));
    EXPECT_EQ(view.highlightedCharacters, (std::vector<int>{0, 1}));
    EXPECT_EQ(view.highlightedPhrases, (std::vector<int>{0, 1, 2, 0}));
}

TEST_F(CardFixture, APhraseSaidBackMarksItsLineButTheCardsOwnVoiceDoesNot)
{
    Hearing hearing(clock);
    session.setListener(&hearing);
    QStringList saidBack;
    session.setOnSaidBack([&](const QString& phrase) { saidBack.append(phrase); });
    session.start({QStringLiteral("字"), QStringLiteral("学")});
    // Listening starts together with the card, with the full phrase keys. The script below uses
    // the bare words, so a match has to ignore the bracketed reading.
    ASSERT_EQ(hearing.asked.size(), 1u);
    EXPECT_EQ(hearing.asked[0], (QStringList{QStringLiteral("字(x1)"), QStringLiteral("字A(x1 y2)"),
                                             QStringLiteral("字B(x1 z3)")}));
    // The card speaks 100–900 and 4000–4800. Heard at 1300: the echo of its
    // own voice. At 3000 the pupil says 字A; at 3400 something not on the card;
    // at 4400, while the card speaks again, the pupil's 字B (long after the
    // first speech ended).
    hearing.script = {{1300, QStringLiteral("字")},
                      {3000, QStringLiteral("字A")},
                      {3400, QStringLiteral("别的")},
                      {4400, QStringLiteral("字B")}};
    clock.advance(2500);
    EXPECT_TRUE(view.heardLines.empty());
    clock.advance(2500);
    EXPECT_EQ(view.heardLines, (std::vector<int>{1, 2}));
    EXPECT_EQ(saidBack, (QStringList{QStringLiteral("字A"), QStringLiteral("字B")})) << "for the study record";
    // The next card listens for its own phrases; Esc ends the listening.
    clock.advance(8000);
    ASSERT_EQ(hearing.asked.size(), 2u);
    EXPECT_EQ(hearing.asked[1].value(0), QStringLiteral("学(x1)"));
    session.stop();
    // One stop in all: moving on to the second card called listen() again without a stop() in
    // between.
    EXPECT_EQ(hearing.stops, 1);
    hearing.script = {{clock.now(), QStringLiteral("学")}};
    clock.advance(5000);
    EXPECT_EQ(view.heardLines, (std::vector<int>{1, 2}));
}

TEST(CardPhrases, ShownWithToneMarks)
{
    // The syllables are joined without a space, v becomes ü, tone 5 gets no mark, and missing or
    // empty brackets leave just the characters.
    const std::pair<const char*, const char*> cases[] = {
        {"学生(xue2 sheng1)", "学生 xuéshēng"}, {"学(xue2)", "学 xué"}, {"绿色(lv4 se4)", "绿色 lǜsè"},
        {"我们(wo3 men5)", "我们 wǒmen"},        {"字", "字"},             {"字()", "字"},
    };
    for (const auto& [key, shown] : cases)
        EXPECT_EQ(CardPhraseLine(QString::fromUtf8(key)), QString::fromUtf8(shown)) << key;
}

TEST(CardPhrases, ACharacterWithoutDataIsNamed)
{
    const QSet<QString> known{QStringLiteral("学"), QStringLiteral("森")};
    // Unknown characters are named once each, in the order they first come; known ones and plain
    // ASCII are passed over. If nothing is left to name, the general notice is given, as for 学森,
    // where both characters are known.
    const std::pair<const char*, const char*> cases[] = {
        {"龘", "没有“龘”的资料。"},
        {"龘学𪚥龘", "没有“龘”、“𪚥”的资料。"}, // a character beyond the first plane counts once
        {"hello, 123", "没有指定汉字。"},
        {"", "没有指定汉字。"},
        {"学森", "没有指定汉字。"},
    };
    for (const auto& [text, notice] : cases)
        EXPECT_EQ(NoCardNotice(QString::fromUtf8(text), known), QString::fromUtf8(notice)) << text;
}

TEST(CardPhrases, SpokenFormsAndReadingsForTheCommandWords)
{
    EXPECT_EQ(CardSpokenPhrase(QStringLiteral("银行(yin2 hang2)")), QStringLiteral("银行"));
    EXPECT_EQ(CardSpokenPhrase(QStringLiteral("学")), QStringLiteral("学"));
    // A line is written only where each character has its syllable: 字 has no reading, and 学生 has
    // two characters but one syllable, so both are left out.
    EXPECT_EQ(CardPhraseReadings({QStringLiteral("银行(yin2 hang2)"), QStringLiteral("学(xue2)"), QStringLiteral("字"),
                                  QStringLiteral("学生(xue2)")}),
              QStringLiteral("银行 yin2 hang2\n学 xue2\n"));
}

TEST_F(CardFixture, TheRandomOrderDrawsTheNextCard)
{
    session.orderBoxChosen(QStringLiteral("随机"));
    clock.advance(500);
    EXPECT_EQ(session.practiceOrder(), 1);
    // Count 0 leaves one phrase a card, so the cards follow each other fast enough for four of
    // them to come within the 20 seconds below.
    session.countBoxChosen(QStringLiteral("0次"));
    clock.advance(500);
    session.start({QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")});
    // One line a card (the character itself), 800 ms of speech and 3 s between cards.
    clock.advance(20000);
    ASSERT_GE(view.highlightedCharacters.size(), 4u);
    // The first card is the first entry, without a draw; the draws 2, 0, 1 then choose the next
    // three.
    EXPECT_EQ(std::vector<int>(view.highlightedCharacters.begin(), view.highlightedCharacters.begin() + 4),
              (std::vector<int>{0, 2, 0, 1}));
}

TEST_F(CardFixture, IntervalAndCountAreNeverBothZero)
{
    // The rows build on each other: the session is not reset between them, and a null box text
    // means that box is left alone. The expected box texts carry over too, so "3秒" from the second
    // row still stands in the last.
    struct Case {
        const char* interval;
        const char* count;
        int intervalMs;
        int limit;
        const char* intervalShown;
        const char* countShown;
    } cases[] = {
        {"0秒", nullptr, 0, 2, "", ""},   // count 2: nothing changes
        {nullptr, "0次", 3000, 0, "3秒", ""}, // count 0 while the interval is 0: the interval becomes 3 s
        {"0秒", nullptr, 0, 1, "3秒", "1次"}, // interval 0 while the count is 0: the count becomes 1
        {"12秒", "100次", 12000, 100, "3秒", "1次"},
        {"几秒", "几次", 0, 3, "3秒", "1次"}, // texts the boxes do not list
    };
    for (const Case& c : cases) {
        // The interval goes first. In the last row it becomes 0 while the count is still 100,
        // which is allowed, and the unlisted count text then gives 3.
        if (c.interval) {
            session.intervalBoxChosen(QString::fromUtf8(c.interval));
            clock.advance(500);
        }
        if (c.count) {
            session.countBoxChosen(QString::fromUtf8(c.count));
            clock.advance(500);
        }
        EXPECT_EQ(session.practiceInterval(), c.intervalMs) << c.interval << c.count;
        EXPECT_EQ(session.phraseLimit(), c.limit) << c.interval << c.count;
        EXPECT_EQ(view.intervalText, QString::fromUtf8(c.intervalShown));
        EXPECT_EQ(view.countText, QString::fromUtf8(c.countShown));
    }
}

TEST_F(CardFixture, AClickOnALineShowsThatCardAndReadsItASecondLater)
{
    session.start({QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")});
    clock.advance(100);
    ASSERT_EQ(speaker.said.size(), 1u);
    // Cuts the first phrase short, which would otherwise last until 900, so that the second
    // measured below runs from the click alone.
    speaker.busyUntil = 0;
    session.clickCharacterLine(2);
    EXPECT_EQ(view.highlightedCharacters.back(), 2);
    EXPECT_EQ(asked.back().first, QStringLiteral("三"));
    clock.advance(999);
    EXPECT_EQ(speaker.said.size(), 1u);
    clock.advance(1);
    ASSERT_EQ(speaker.said.size(), 2u);
    EXPECT_EQ(speaker.said[1].second, QStringLiteral("三(x1)"));
    EXPECT_EQ(session.cardIndex(), 3);
    session.stop();
    // A minute is many times the interval, so a timer left running after stop() would show up as a
    // third phrase.
    clock.advance(60000);
    EXPECT_EQ(speaker.said.size(), 2u);
}

} // namespace
} // namespace lumo
