#pragma once
// The face of all interface text: Noto Sans CJK SC, which reads well at
// small sizes in Chinese and English. Without it, font fallback picks
// whatever CJK face it finds first (often a 楷体 one).

#include <QString>

namespace lumo {

inline const QString kInterfaceFontFamily = QStringLiteral("Noto Sans CJK SC");
// The 楷体 face for characters where the character half asks for one.
inline const QString kKaiFontFamily = QStringLiteral("AR PL UKai CN");

// Makes the interface face the application's default font, at the size the
// platform chose.
void applyInterfaceFont();

} // namespace lumo
