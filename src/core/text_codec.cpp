#include "text_codec.h"

#include <QList>

namespace lumo {

int ansiLength(const QString& text)
{
    int n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i; // one character outside the basic plane
        n += c.unicode() < 0x80 ? 1 : 2;
    }
    return n;
}

namespace {

bool isDoubleByteCodePoint(char32_t u)
{
    return (u >= 0x2E80 && u <= 0x2FDF)     // radicals
        || (u >= 0x3000 && u <= 0x303F)     // CJK punctuation
        || (u >= 0x3040 && u <= 0x31FF)     // kana, bopomofo, strokes
        || (u >= 0x3200 && u <= 0x9FFF)     // enclosed, compatibility, unified ideographs
        || (u >= 0xF900 && u <= 0xFAFF)     // compatibility ideographs
        || (u >= 0xFE30 && u <= 0xFE4F)     // compatibility forms
        || (u >= 0xFF00 && u <= 0xFFEF)     // full-width forms
        || (u >= 0x20000 && u <= 0x3FFFF);  // extension ideographs
}

} // namespace

bool isChineseLine(const QString& text)
{
    int chinese = 0;
    int latin = 0;
    for (char32_t u : text.toUcs4()) {
        if (isDoubleByteCodePoint(u))
            ++chinese;
        else if ((u >= U'A' && u <= U'Z') || (u >= U'a' && u <= U'z'))
            ++latin;
    }
    // Counted in byte widths: a Chinese character weighs two Latin letters.
    return chinese * 2 > latin;
}

bool hasDoubleByteText(const QString& text)
{
    for (char32_t u : text.toUcs4())
        if (isDoubleByteCodePoint(u))
            return true;
    return false;
}

QString apostropheToStore(const QString& text, QChar substitute)
{
    QString s = text;
    return s.replace(QLatin1Char('\''), substitute);
}

QString apostropheFromStore(const QString& text, QChar substitute)
{
    QString s = text;
    return s.replace(substitute, QLatin1Char('\''));
}

} // namespace lumo
