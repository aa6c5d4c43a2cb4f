/*
 * Checks the decisions made around loading a lesson: how its text enters the text area, what
 * AppState remembers, whether playing begins, which lesson comes next and when the script box
 * takes the text over. The functions work on plain values and an AppState passed in, so no window
 * is needed.
 */
#include "core/app_state.h"
#include "features/lessons/lesson_loading.h"

#include <gtest/gtest.h>

namespace lumo {
namespace {

TEST(LessonLoading, TheTextReplacesTheAreaOrIsAppendedToTextThere)
{
    // Appending needs both the option and real text in the area; blanks and line breaks alone
    // count as empty. The lesson's text ends in a line break either way.
    const struct {
        const char* area;
        bool appendText;
        bool append;
    } cases[] = {
        {"", false, false},     {"Old text.", false, false}, {"", true, false},
        {" \n\t", true, false}, {"Old text.", true, true},
    };
    for (const auto& c : cases) {
        const LessonAreaText shown = AreaTextOfLesson(QStringLiteral("Hello."), QString::fromUtf8(c.area), c.appendText);
        EXPECT_EQ(shown.text, QStringLiteral("Hello.\n")) << c.area;
        EXPECT_EQ(shown.append, c.append) << c.area << c.appendText;
    }
}

TEST(LessonLoading, TheLessonIsRememberedAndPlaysOnlyWhilePlayingWithText)
{
    // One Chinese character is enough to begin but one Latin letter is not, so the test for text
    // cannot be a plain count of characters.
    const struct {
        bool playing;
        const char* text;
        bool begins;
    } cases[] = {
        {true, "It's a fine day.", true}, {true, "你", true}, {true, "a", false},
        {true, "", false},               {false, "It's a fine day.", false},
    };
    for (const auto& c : cases) {
        AppState state;
        state.playing = c.playing;
        EXPECT_EQ(TakeLoadedLesson(state, QStringLiteral("第一册+Tom's day"), QString::fromUtf8(c.text)), c.begins)
            << c.text;
        // The key and text are kept in every case, even when nothing begins to play, and the key
        // has its apostrophe replaced by "#".
        EXPECT_EQ(state.loadedKey, QStringLiteral("第一册+Tom#s day"));
        EXPECT_EQ(state.loadedText, QString::fromUtf8(c.text));
    }
}

TEST(LessonLoading, TheNextLessonOfTheLevelLoadedLast)
{
    const QStringList names = {QStringLiteral("Lesson 1"), QStringLiteral("Lesson 2"), QStringLiteral("Lesson 3")};
    EXPECT_EQ(NextLessonName(names, QStringLiteral("Lesson 1")), QStringLiteral("Lesson 2"));
    EXPECT_EQ(NextLessonName(names, QStringLiteral("Lesson 2")), QStringLiteral("Lesson 3"));
    EXPECT_EQ(NextLessonName(names, QStringLiteral("Lesson 3")), std::nullopt);
    EXPECT_EQ(NextLessonName(names, QStringLiteral("第一册")), std::nullopt);
    EXPECT_EQ(NextLessonName({}, QStringLiteral("Lesson 1")), std::nullopt);
}

TEST(LessonLoading, TheTextFollowsIntoTheScriptBoxWhenItChangedAndNotDuringAutoPlay)
{
    AppState state;
    EXPECT_TRUE(TakeTextToFollow(state, QStringLiteral("Hello.")));
    EXPECT_EQ(state.textCopy, QStringLiteral("Hello."));
    EXPECT_FALSE(TakeTextToFollow(state, QStringLiteral("Hello.")));
    state.autoPlay = true;
    EXPECT_FALSE(TakeTextToFollow(state, QStringLiteral("Next lesson.")));
    // The copy stays as it was during auto play, so the same text still counts as changed once
    // auto play ends.
    EXPECT_EQ(state.textCopy, QStringLiteral("Hello."));
    state.autoPlay = false;
    EXPECT_TRUE(TakeTextToFollow(state, QStringLiteral("Next lesson.")));
}

} // namespace
} // namespace lumo
