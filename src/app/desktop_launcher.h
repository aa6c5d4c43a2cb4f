#pragma once
// The desktop launcher "乐沐英语口语学习软件.desktop", rewritten at every start.

#include <QString>

namespace lumo {

inline const QString kLauncherName = QStringLiteral("乐沐英语口语学习软件");

// The text of a freedesktop launcher that starts `executable`.
QByteArray desktopLauncherText(const QString& executable, const QString& iconPath);

// Writes the launcher into `desktopFolder`; does nothing and returns false
// when the folder does not exist or cannot be written.
bool writeDesktopLauncher(const QString& desktopFolder, const QString& executable, const QString& iconPath = {});

} // namespace lumo
