/*
 * Checks the desktop entry that writeDesktopLauncher puts into a folder: its name and text, the
 * quoting of the program's path, the execute permission and the icon line. Each test writes into
 * its own temporary folder and reads the file back as UTF-8.
 */
#include "app/desktop_launcher.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

namespace lumo {
namespace {

TEST(DesktopLauncher, WrittenAndRewrittenWithAQuotedExecLine)
{
    QTemporaryDir dir;
    // A space, Chinese characters, a double quote and a dollar sign in one path.
    const QString exe = QStringLiteral("/opt/乐沐 英语/bin/Lumo\"Han$Zi");
    ASSERT_TRUE(writeDesktopLauncher(dir.path(), exe));
    ASSERT_TRUE(writeDesktopLauncher(dir.path(), exe)); // a second start rewrites it
    const QString path = dir.filePath(QStringLiteral("乐沐英语口语学习软件.desktop"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.startsWith(QStringLiteral("[Desktop Entry]\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("Name=乐沐英语口语学习软件\n")));
    // Inside a quoted argument the quote and the dollar each need a backslash, and the entry's
    // string rules double that backslash. The file therefore holds two backslashes before each of
    // them.
    EXPECT_TRUE(text.contains(QStringLiteral("Exec=\"/opt/乐沐 英语/bin/Lumo\\\\\"Han\\\\$Zi\"\n"))) << text.toStdString();
    EXPECT_TRUE(QFile::permissions(path) & QFileDevice::ExeOwner);
    EXPECT_FALSE(text.contains(QStringLiteral("Icon="))); // none known
}

TEST(DesktopLauncher, ShowsTheIconItIsGiven)
{
    QTemporaryDir dir;
    const QString icon = QStringLiteral("/opt/lumo/share/icons/hicolor/scalable/apps/org.lumohanzi.LumoHanZi.svg");
    ASSERT_TRUE(writeDesktopLauncher(dir.path(), QStringLiteral("/opt/lumo/bin/LumoHanZi"), icon));
    QFile f(dir.filePath(QStringLiteral("乐沐英语口语学习软件.desktop")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(f.readAll()).contains(QStringLiteral("\nIcon=") + icon + QStringLiteral("\n")));
}

TEST(DesktopLauncher, MissingDesktopFolderIsSkippedSilently)
{
    QTemporaryDir dir;
    // The folder is not made when it is missing, as the last check shows; an empty path is refused
    // too.
    EXPECT_FALSE(writeDesktopLauncher(dir.filePath(QStringLiteral("Desktop")), QStringLiteral("/bin/true")));
    EXPECT_FALSE(writeDesktopLauncher(QString(), QStringLiteral("/bin/true")));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Desktop"))));
}

} // namespace
} // namespace lumo
