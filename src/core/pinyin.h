#pragma once
// Pinyin in its two written forms: tone marks ("míng", "lǜ") and tone
// numbers ("ming2", "lv4"; the neutral tone is 5, ü is written v).

#include <QString>

namespace lumo {

// "ping2 guo3" → "píngguǒ": syllables joined, each marked on the vowel the
// spelling rules name (a, e, the o of ou, else the last vowel). "u:" and "v"
// become ü; a syllable without a tone digit is left as written.
QString PinyinWithToneMarks(const QString& numbered);

// One marked syllable to its numbered form: "míng" → "ming2", "lǜ" → "lv4",
// "le" → "le5". Upper case is kept. Empty for anything that is not a
// syllable of letters with at most one tone mark.
QString ToneNumberedSyllable(const QString& marked);

// Every syllable of a text of space-separated marked syllables, numbered and
// joined by single spaces; empty when any of them is not a syllable.
QString ToneNumbered(const QString& markedSyllables);

} // namespace lumo
