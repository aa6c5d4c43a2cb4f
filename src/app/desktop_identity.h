#pragma once
// How the desktop knows the program: one id for the desktop entry's file
// name, the AppStream component, the icon and (on Wayland) the window's app
// id; the icon file the window and the pupil's launcher show.

#include <QString>
#include <QStringList>

namespace lumo {

inline constexpr const char* kDesktopAppId = "org.lumohanzi.LumoHanZi";

struct AppIcon {
    QString file;           // empty when no icon file was found
    bool installed = false; // in the hicolor theme of a system data folder
    // The launcher's Icon= value: the theme name for an installed icon (the
    // desktop's theme may draw its own), else the file itself.
    QString launcherValue() const;
};

// The installed scalable hicolor icon under one of `dataDirs`
// (<dir>/icons/hicolor/scalable/apps/<id>.svg, $XDG_DATA_DIRS in order), else
// the build's copy laid out the same way beside the executable's folder
// (build/share/icons/…, next to build/bin).
AppIcon FindAppIcon(const QString& binaryFolder, const QStringList& dataDirs);

} // namespace lumo
