/*
 * Gives Qt the desktop id, then passes the binary's folder and the system's data folders to
 * FindAppIcon and makes its result the window icon.
 */
#include "window_identity.h"

#include <QGuiApplication>
#include <QIcon>
#include <QStandardPaths>

namespace lumo {

AppIcon ApplyDesktopIdentity(const QString& binaryFolder)
{
    const QString id = QString::fromLatin1(kDesktopAppId);
    QGuiApplication::setDesktopFileName(id);
    const AppIcon icon = FindAppIcon(binaryFolder, QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation));
    // Without a file the window icon stays unset here; a found file also stands in when the theme
    // lacks the id.
    if (!icon.file.isEmpty())
        QGuiApplication::setWindowIcon(icon.installed ? QIcon::fromTheme(id, QIcon(icon.file)) : QIcon(icon.file));
    return icon;
}

} // namespace lumo
