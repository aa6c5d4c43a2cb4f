/*
 * Checks how the program finds its icon, and that the id it gives the desktop agrees with the
 * files under packaging. The first test lays out a throwaway folder tree for each case and
 * compares what FindAppIcon returns. The second reads the real files through LUMO_SOURCE_DIR, so
 * the source tree must be present when the test runs.
 */
#include "app/desktop_identity.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace lumo {
namespace {

// Relative to a data folder such as /usr/share; the cases join it to each root with a slash.
const QString kIconPath = QStringLiteral("icons/hicolor/scalable/apps/org.lumohanzi.LumoHanZi.svg");

// Makes the folders on the way, as QFile does not. A failed ASSERT_TRUE leaves only this helper,
// and the calling test goes on.
void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<svg/>");
}

TEST(DesktopIdentity, IconFoundInstalledFirstThenBesideTheProgram)
{
    QTemporaryDir dir;
    const QString root = dir.path();
    const QString system = root + QStringLiteral("/usr/share");
    const QString local = root + QStringLiteral("/usr/local/share");
    const QString bin = root + QStringLiteral("/build/bin");
    QDir().mkpath(bin);
    struct Case {
        const char* name;
        bool installed, built;
        QStringList dataDirs;
        QString file;      // expected, empty for none
        bool fromTheme;
    };
    // The icon is never put under `local`, though it is listed first, so the installed cases also
    // show that the search goes on to the next data folder.
    const Case cases[] = {
        {"installed only", true, false, {local, system}, system + '/' + kIconPath, true},
        {"installed wins over the build's copy", true, true, {local, system}, system + '/' + kIconPath, true},
        {"the build's copy", false, true, {local, system}, root + QStringLiteral("/build/share/") + kIconPath, false},
        {"a relative data folder is ignored", false, true, {QStringLiteral("share")},
         root + QStringLiteral("/build/share/") + kIconPath, false},
        {"none", false, false, {local, system}, QString(), false},
    };
    for (const Case& c : cases) {
        // The cases share one temporary folder. Without this, the icon installed by the second
        // case would still be found in the third, which expects the build's copy.
        QDir(root + QStringLiteral("/usr")).removeRecursively();
        QDir(root + QStringLiteral("/build/share")).removeRecursively();
        if (c.installed)
            touch(system + '/' + kIconPath);
        if (c.built)
            touch(root + QStringLiteral("/build/share/") + kIconPath);
        // For bin at build/bin, the build's copy is expected in the sibling folder build/share.
        const AppIcon icon = FindAppIcon(bin, c.dataDirs);
        EXPECT_EQ(icon.file, c.file) << c.name;
        EXPECT_EQ(icon.installed, c.fromTheme) << c.name;
        // The launcher names an installed icon by its theme name, the build's by its file.
        EXPECT_EQ(icon.launcherValue(), c.fromTheme ? QStringLiteral("org.lumohanzi.LumoHanZi") : c.file) << c.name;
    }
}

// A file that cannot be opened gives an empty string, so a missing file fails the caller's checks
// on the text.
QString readSource(const QString& relative)
{
    QFile f(QStringLiteral(LUMO_SOURCE_DIR "/") + relative);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The id the program gives the desktop names the shipped entry, icon and
// AppStream component; the entry's window class is the one Qt gives the window
// on X11 (the application name).
TEST(DesktopIdentity, IdNamesTheShippedEntryIconAndMetainfo)
{
    const QString id = QString::fromLatin1(kDesktopAppId);
    const QString entry = readSource(QStringLiteral("packaging/%1.desktop").arg(id));
    ASSERT_FALSE(entry.isEmpty()) << "no packaging/" << id.toStdString() << ".desktop";
    // The newlines on both sides make this match a whole line, so a longer value such as the id
    // with ".svg" added would fail.
    EXPECT_TRUE(entry.contains(QStringLiteral("\nIcon=%1\n").arg(id)));
    EXPECT_TRUE(entry.contains(QStringLiteral("\nStartupWMClass=LumoHanZi\n")));
    EXPECT_TRUE(QFile::exists(QStringLiteral(LUMO_SOURCE_DIR "/packaging/%1.svg").arg(id)));
    const QString metainfo = readSource(QStringLiteral("packaging/%1.metainfo.xml").arg(id));
    EXPECT_TRUE(metainfo.contains(QStringLiteral("<id>%1</id>").arg(id)));
    EXPECT_TRUE(metainfo.contains(QStringLiteral("<launchable type=\"desktop-id\">%1.desktop</launchable>").arg(id)));
}

} // namespace
} // namespace lumo
