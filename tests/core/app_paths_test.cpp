#include "core/app_paths.h"

#include <gtest/gtest.h>
#include <QSet>

namespace lumo {
namespace {

TEST(AppPaths, EveryEntryIsTheProgramFolderPlusItsRelativePath)
{
    const AppPaths paths(QStringLiteral("/opt/乐沐 英语"));
    EXPECT_EQ(paths.programFolder(), QStringLiteral("/opt/乐沐 英语/"));
    QSet<QString> names;
    for (const PathEntry& e : pathTable()) {
        const QString rel = QString::fromUtf8(e.relative);
        EXPECT_EQ(paths.at(e.id), QStringLiteral("/opt/乐沐 英语/") + rel) << e.name;
        EXPECT_FALSE(rel.contains(QLatin1Char('\\'))) << e.name;
        EXPECT_FALSE(rel.startsWith(QLatin1Char('/'))) << e.name;
        names.insert(QString::fromLatin1(e.name));
    }
    EXPECT_EQ(names.size(), static_cast<int>(PathId::Count));
    EXPECT_EQ(paths.at(PathId::UiSettingsFile), QStringLiteral("/opt/乐沐 英语/AppData/UserData/UI.data"));
    EXPECT_EQ(paths.at(PathId::UserCourseFolder), QStringLiteral("/opt/乐沐 英语/用户课件/"));
}

TEST(AppPaths, OnlyTheCurrentPronunciationChanges)
{
    AppPaths paths(QStringLiteral("/p/"));
    EXPECT_EQ(paths.at(PathId::CurrentPronunciation), QStringLiteral("/p/AppData/temp/MP3/HanZiTempNo.mp3"));
    paths.setCurrentPronunciation(QStringLiteral("/p/AppData/temp/MP3/3.mp3"));
    EXPECT_EQ(paths.at(PathId::CurrentPronunciation), QStringLiteral("/p/AppData/temp/MP3/3.mp3"));
    EXPECT_EQ(paths.relative(PathId::CurrentPronunciation), QStringLiteral("AppData/temp/MP3/HanZiTempNo.mp3"));
}

} // namespace
} // namespace lumo
