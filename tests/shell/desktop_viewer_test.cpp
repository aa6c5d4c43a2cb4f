/*
 * Checks whether DesktopOpensType finds a usable program for PDF files from the desktop's own
 * lists. Each row of a table describes a user list, a cache and perhaps one installed desktop
 * file; the loop writes them into a fresh temporary folder and passes its config and data folders
 * in, so the programs on the computer running the test play no part.
 */
#include "shell/desktop_viewer.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace lumo {
namespace {

// Creates the missing folders first, so callers can name nested paths. A failed ASSERT leaves only
// this function and the case goes on.
void write(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

TEST(DesktopViewer, FindsAnInstalledApplicationForTheType)
{
    struct Case {
        const char* what;
        QByteArray userList;   // config/mimeapps.list
        QByteArray cache;      // data/applications/mimeinfo.cache
        const char* installed; // a desktop file under data/applications, or ""
        bool opens;
    };
    // An entry counts only if its desktop file exists, and a removed association beats the cache.
    // In the last row the dash in "kde4-okular.desktop" stands for a subfolder, so the file is
    // kde4/okular.desktop.
    const Case cases[] = {
        {"nothing known", "", "", "", false},
        {"the cache names an installed viewer", "", "[MIME Cache]\napplication/pdf=evince.desktop;\n",
         "evince.desktop", true},
        {"the cache names a viewer that was removed from the disk", "",
         "[MIME Cache]\napplication/pdf=evince.desktop;\n", "", false},
        {"an installed program for other types only", "", "[MIME Cache]\ntext/plain=gedit.desktop;\n",
         "gedit.desktop", false},
        {"the user's default", "[Default Applications]\napplication/pdf=org.gnome.Evince.desktop\n", "",
         "org.gnome.Evince.desktop", true},
        {"the user removed the only one", "[Removed Associations]\napplication/pdf=evince.desktop;\n",
         "[MIME Cache]\napplication/pdf=evince.desktop;\n", "evince.desktop", false},
        {"a longer type is not this one", "", "[MIME Cache]\napplication/pdf-x=evince.desktop;\n",
         "evince.desktop", false},
        {"a vendor folder", "", "[MIME Cache]\napplication/pdf=kde4-okular.desktop;\n", "kde4/okular.desktop",
         true},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString config = dir.filePath(QStringLiteral("config"));
        const QString data = dir.filePath(QStringLiteral("data"));
        QDir().mkpath(config);
        QDir().mkpath(data);
        // An empty column means that the file does not exist at all, not that it is empty.
        if (!c.userList.isEmpty())
            write(config + QStringLiteral("/mimeapps.list"), c.userList);
        if (!c.cache.isEmpty())
            write(data + QStringLiteral("/applications/mimeinfo.cache"), c.cache);
        if (*c.installed)
            write(data + QStringLiteral("/applications/") + QString::fromUtf8(c.installed),
                  "[Desktop Entry]\nType=Application\nExec=viewer %f\n");
        EXPECT_EQ(DesktopOpensType(QStringLiteral("application/pdf"), {config}, {data}), c.opens) << c.what;
    }
}

} // namespace
} // namespace lumo
