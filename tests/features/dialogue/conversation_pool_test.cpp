#include "features/dialogue/conversation_pool.h"
#include "features/dialogue/line_notes.h"

#include <QSet>
#include <gtest/gtest.h>

namespace lumo {
namespace {

TEST(ConversationPool, LinesTranslationsAndStarters)
{
    const QString longLine = QStringLiteral("This line is far too long to be said in one breath by a pupil, so the "
                                            "conversation leaves it out of the pool altogether.");
    const ConversationPool pool = BuildConversationPool(
        {QStringLiteral("***A: Good morning!\n早上好！\nB: Hi.\n") + longLine + QStringLiteral("\n长句。\nA: Bye."),
         QStringLiteral("***Tom: How are you?\nx\n")});
    // The speaker's name goes, the starter mark stays; a one-byte line and a
    // long line (with its translation) are no conversation lines.
    EXPECT_EQ(pool.english, (QStringList{QStringLiteral("***Good morning!"), QStringLiteral("Hi."),
                                         QStringLiteral("Bye."), QStringLiteral("***How are you?")}));
    EXPECT_EQ(pool.chinese, (QStringList{QStringLiteral("早上好！"), {}, {}, {}}));
    EXPECT_EQ(pool.topicStarters, (QStringList{QStringLiteral("***Good morning!"), QStringLiteral("***How are you?")}));
}

TEST(ConversationPool, OptionsForEitherRole)
{
    const ConversationPool pool = BuildConversationPool({QStringLiteral("***Good morning!\nHi.\nBye."),
                                                         QStringLiteral("***How are you?\nFine."),
                                                         QStringLiteral("***Ready?")});
    QRandomGenerator random(42);
    struct Case {
        const char* last;
        int role;
        int max;
        QStringList first;  // in this order
        QSet<QString> rest; // in any order
    };
    const Case cases[] = {
        {"", 1, 10, {}, {"Good morning!", "How are you?", "Ready?"}},
        {"", 2, 10, {}, {"Hi.", "Fine."}},
        // The conversation goes on with the line after the last one said,
        // found with or without its starter mark.
        {"Good morning!", 1, 10, {"Hi."}, {"Good morning!", "How are you?", "Ready?"}},
        {"Hi.", 2, 10, {"Bye."}, {"Hi.", "Fine."}},
        // The last line of a conversation: only new starters.
        {"Bye.", 1, 10, {}, {"Good morning!", "How are you?", "Ready?"}},
        {"Hi.", 1, 1, {"Bye."}, {}},
    };
    for (const Case& c : cases) {
        const QStringList options = BuildOptions(pool, QString::fromUtf8(c.last), c.max, c.role, random);
        EXPECT_EQ(options.mid(0, c.first.size()), c.first) << c.last << " " << c.role;
        if (c.max >= 3)
            EXPECT_EQ(QSet<QString>(options.begin() + c.first.size(), options.end()), c.rest) << c.last << " " << c.role;
        else
            EXPECT_EQ(options.size(), c.first.size() + c.max) << c.last;
    }
    // The starters come in a random order: not always the same one first.
    QSet<QString> firsts;
    for (int i = 0; i < 40; ++i)
        firsts.insert(BuildOptions(pool, {}, 10, 1, random).first());
    EXPECT_EQ(firsts.size(), 3);
}

TEST(LineNotes, GlossaryWordsAndPhrasesInTheirOrder)
{
    WordPhraseList glossary;
    glossary.keys = {QStringLiteral("a"), QStringLiteral("a lot"), QStringLiteral("afraid"), QStringLiteral("Alice"),
                     QStringLiteral("don't")};
    glossary.contents = {QStringLiteral("一"), QStringLiteral("很多"), QStringLiteral("adj. 害怕的"),
                         QStringLiteral("艾丽斯"), QStringLiteral("不")};
    const QStringList notes = WordNotes(glossary, QStringLiteral("alice isn't afraid, Alice don’t eat a lot. A dog."));
    EXPECT_EQ(notes, (QStringList{QStringLiteral("Alice: 艾丽斯"), QStringLiteral("afraid: adj. 害怕的"),
                                  QStringLiteral("don't: 不"), QStringLiteral("a lot: 很多"), QStringLiteral("a: 一")}));
    EXPECT_EQ(LineNotes(QStringLiteral("Hi."), QString(), {QStringLiteral("hi: 你好")}),
              QStringLiteral("----------------------------------\nHi.\nhi: 你好\n"));
}

} // namespace
} // namespace lumo
