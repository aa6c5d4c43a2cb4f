#pragma once
// Text measures and the apostrophe forms of the stores.

#include <QString>

namespace lumo {

// Length the way the learner-facing rules count it: ASCII counts 1, every
// other character (CJK, full-width marks, accented letters) counts 2.
int ansiLength(const QString& text);

// True when the text holds a CJK character or a full-width mark. Typographic
// quotes, dashes and ellipses used in English do not count.
bool hasDoubleByteText(const QString& text);
// Whether a line is Chinese: its CJK characters (two bytes each) outweigh
// its Latin letters. "I live in 北京 now." is English, "我叫Tom。" Chinese.
bool isChineseLine(const QString& text);

// Stores keep apostrophes in a substitute form: "*" in course, dictionary and
// script data, "#" in the text stores of the catalogues.
QString apostropheToStore(const QString& text, QChar substitute);
QString apostropheFromStore(const QString& text, QChar substitute);

} // namespace lumo
