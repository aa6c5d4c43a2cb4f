#pragma once
// The face of all interface text: Noto Sans CJK SC, which reads well at
// small sizes in Chinese and English and has the mainland forms. Without
// it, font fallback picks whatever CJK face it finds first (often a 楷体 one
// of Taiwan forms).

#include <QString>
#include <QStringList>

namespace lumo {

inline const QString kInterfaceFontFamily = QStringLiteral("Noto Sans CJK SC");

// Makes the interface face the application's default font, at the size the
// platform chose.
void applyInterfaceFont();

// The faces of `families` that the font system does not give under that
// name: asked for one, it would draw another face in its place.
QStringList missingFaces(const QStringList& families);

// What the pupil is told when the interface face is missing; empty when it
// is there.
QString missingInterfaceFaceNotice();

} // namespace lumo
