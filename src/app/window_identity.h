#pragma once
// The application's desktop id and window icon, set once the application
// object exists and before any window is made.

#include "app/desktop_identity.h"

namespace lumo {

// Sets QGuiApplication's desktop file name to the desktop entry's base name
// and the window icon from FindAppIcon (the theme's icon of that name first
// when the icon is installed); returns the icon found.
AppIcon ApplyDesktopIdentity(const QString& binaryFolder);

} // namespace lumo
