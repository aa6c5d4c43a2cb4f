#pragma once
// Whether the desktop has a program that opens a kind of file, read from the
// freedesktop MIME associations: mimeapps.list (its default and added
// applications, less the removed ones) and the applications' mimeinfo.cache,
// each application counting only while its desktop file is installed.
// Without one, handing a file to the desktop (xdg-open) opens nothing and says
// nothing, so the program has to tell the pupil itself.

#include <QString>
#include <QStringList>

namespace lumo {

// `configDirs` and `dataDirs` are the XDG folders in order of precedence
// ($XDG_CONFIG_HOME then $XDG_CONFIG_DIRS; $XDG_DATA_HOME then $XDG_DATA_DIRS).
bool DesktopOpensType(const QString& mimeType, const QStringList& configDirs, const QStringList& dataDirs);

} // namespace lumo
