#pragma once
// Chinese phrases heard with the English acoustic model: a pinyin syllable
// becomes the nearest English phonemes of its initial and final ("zhong" →
// "JH UH NG"); tones are not heard. And the readings of characters, from a
// table of "character reading" lines.

#include <QHash>
#include <QString>
#include <QStringList>

namespace lumo {

// The phonemes of one syllable, tone digit or tone marks allowed ("ni3",
// "nǐ", "lü", "lv", "lu:"), or an empty text for what is no syllable.
QString PinyinPhonemes(const QString& syllable);

// The distinct phoneme sequences of every syllable the tables can spell: the
// sounds of any Chinese speech, as the recogniser is given them.
QStringList AllSyllablePhonemes();

// Readings of characters: one character, blanks, its reading (the first
// reading counts; later lines for the same character are ignored); or a
// phrase and a syllable for each of its characters ("银行 yin2 hang2"), which
// the phrase is read with rather than with its characters' first readings.
// Lines starting with "#" are comments.
class PinyinTable {
public:
    PinyinTable() = default;
    static PinyinTable fromText(const QString& text);
    static PinyinTable fromFile(const QString& path); // empty when unreadable

    QString reading(QChar character) const { return readings_.value(character); }
    // The syllables of a phrase given as a whole; empty for none.
    QStringList phraseReading(const QString& phrase) const { return phrases_.value(phrase); }
    bool isEmpty() const { return readings_.isEmpty() && phrases_.isEmpty(); }

private:
    QHash<QChar, QString> readings_;
    QHash<QString, QStringList> phrases_;
};

} // namespace lumo
