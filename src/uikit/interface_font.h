#pragma once
// The face of all interface text: Noto Sans CJK SC, which reads well at
// small sizes in Chinese and English and has the mainland forms. Without
// it, font fallback picks whatever CJK face it finds first (often a 楷体 one
// of Taiwan forms).

#include <QString>
#include <QStringList>

namespace lumo {

inline const QString kInterfaceFontFamily = QStringLiteral("Noto Sans CJK SC");

// The faces that draw text asked for as "楷体" (the course text, the test
// pages): no installed family has that name, and the font system's own
// choice in its place is a sans-serif face. The mainland Kaiti first.
inline const QStringList kKaitiFaces{QStringLiteral("AR PL KaitiM GB"), QStringLiteral("AR PL UKai CN")};
inline const QString kKaitiName = QStringLiteral("楷体");

// Makes the interface face the application's default font, at the size the
// platform chose, and "楷体" a name for the Kaiti faces.
void applyInterfaceFont();

// The faces of `families` that the font system does not give under that
// name: asked for one, it would draw another face in its place.
QStringList missingFaces(const QStringList& families);

// What the pupil is told when the interface face is missing; empty when it
// is there.
QString missingInterfaceFaceNotice();

} // namespace lumo
