/*
 * Follows a text on its way into the user's library: the title is judged, the text is cut into
 * cleaned lines, and the result is stored under a key made from the title. The first two steps are
 * tested alone with tables, then SaveToLibrary is run against a real library in a temporary
 * folder. That last test is one sequence in which each save builds on the library, notices and
 * questions left by the ones before, so its steps cannot be reordered.
 */
#include "core/notice_sink.h"
#include "features/catalogue/library_save.h"
#include "stores/text_library.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lumo {
namespace {

TEST(LibrarySave, TitlesTakenAndRefused)
{
    // An empty refusal means that the title is accepted. A title of only blanks and a tab gets the
    // "no title" notice, so blankness is judged after trimming and before the search for control
    // characters.
    const struct {
        const char* title;
        QString refusal;
    } cases[] = {
        {"My day", {}},
        {"  My day  ", {}},
        {"下雨天 Rainy day", {}},
        {"C++ notes", {}},
        {"", kNoTitleNotice},
        {" \t ", kNoTitleNotice},
        {"My\nday", kTitleControlNotice},
        {"My\tday", kTitleControlNotice},
        {"My day\r\nsecond", kTitleControlNotice},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TitleRefusal(QString::fromUtf8(c.title)), c.refusal) << c.title;
}

TEST(LibrarySave, LinesCleanedForTheLibrary)
{
    // Only a line feed ends a line. Tabs and carriage returns are removed without a space in their
    // place, so "a\tb\rc" becomes "abc"; ordinary spaces stay, and lines left empty are dropped.
    const struct {
        const char* text;
        QStringList lines;
    } cases[] = {
        {"Hello.\n你好。\n", {"Hello.", "你好。"}},
        {"Hello.\r\n\r\n\tBye.\t\r\n", {"Hello.", "Bye."}},
        {"\n\n\r\n\t\n", {}},
        {"  spaced  \n", {"  spaced  "}},
        {"a\tb\rc", {"abc"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LibraryLines(QString::fromUtf8(c.text)), c.lines) << c.text;
}

struct Notices final : NoticeSink {
    QStringList texts;
    void showNotice(int, const QString& text, int) override { texts << text; }
};

// Saving through a real library: refused titles, an empty text and a busy
// program save nothing; a title in use asks first, and a "no" keeps the old
// text; a save stores the cleaned lines under the title's key.
TEST(LibrarySave, SavesTheCleanedTextUnderTheTitleAskingBeforeReplacingAnother)
{
    QTemporaryDir dir;
    const TextLibrary library(dir.filePath(QStringLiteral("MainText.data")), dir.filePath(QStringLiteral("User.data")));
    Notices notices;
    QStringList asked;
    bool answer = false;
    // Records each question, so that "not asked" and "asked and refused" can be told apart; both
    // could otherwise end without a save.
    const auto confirm = [&](const QString& key) {
        asked << key;
        return answer;
    };
    const QString key = QStringLiteral("用户资料库+My day");

    EXPECT_TRUE(SaveToLibrary({QStringLiteral("My\nday"), QStringLiteral("Hi."), {}}, library, notices, confirm).isEmpty());
    EXPECT_TRUE(SaveToLibrary({QStringLiteral("My day"), QStringLiteral("\r\n\t\n"), {}}, library, notices, confirm).isEmpty());
    // The false in the last place stands for the busy program; the saves that leave it out count
    // as not busy.
    EXPECT_TRUE(SaveToLibrary({QStringLiteral("My day"), QStringLiteral("Hi."), {}, false}, library, notices, confirm).isEmpty());
    EXPECT_EQ(notices.texts, (QStringList{kTitleControlNotice, kNoContentNotice, kBusyNotice}));
    EXPECT_FALSE(library.HasUserText(key));

    // The title is trimmed before it becomes part of the key, so the spaces around it do not
    // create a second entry.
    EXPECT_EQ(SaveToLibrary({QStringLiteral(" My day "), QStringLiteral("Good morning.\r\n\r\n早上好。\t\n"), {}}, library,
                            notices, confirm),
              key);
    EXPECT_EQ(library.LoadText(key), QStringLiteral("Good morning.\n早上好。"));
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(notices.texts.last(), kSavedNotice);

    // Another text under the same title: asked, refused, kept.
    EXPECT_TRUE(SaveToLibrary({QStringLiteral("My day"), QStringLiteral("Other."), {}}, library, notices, confirm).isEmpty());
    EXPECT_EQ(asked, QStringList{key});
    EXPECT_EQ(notices.texts.last(), kNotSavedNotice);
    EXPECT_EQ(library.LoadText(key), QStringLiteral("Good morning.\n早上好。"));
    // The text that came from there is saved back without a question.
    EXPECT_EQ(SaveToLibrary({QStringLiteral("My day"), QStringLiteral("Edited."), key}, library, notices, confirm), key);
    // Still the one question from the refused save: the origin key passed in equals the target
    // key, so nothing foreign is being replaced.
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(library.LoadText(key), QStringLiteral("Edited."));
}

} // namespace
} // namespace lumo
