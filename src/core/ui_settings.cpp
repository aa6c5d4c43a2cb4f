/*
 * Keeps the user's display settings as plain text, one decimal number per line, known only by
 * position. read() hands the file to parse(), which fills the fields in order and ends with
 * normalise() to repair values it does not accept. serialise() writes the values back in the same
 * order and write() saves them through writeFileAtomically(). The field order in parse() and
 * serialise() is the file format, so the two must change together.
 */
#include "ui_settings.h"

#include "core/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <climits>
#include <cstdlib>

namespace lumo {

namespace {
// A settings file is a few dozen bytes; anything larger is not read past this.
constexpr qint64 kMaxRead = 64 * 1024;
// Ten values and seven blanks make 17 lines. A new value takes the place of a blank, which keeps
// that total.
constexpr int kLineCount = 10;
// Lines of a blank after the values; older programs wrote seven values and ten.
constexpr int kBlankLines = 17 - kLineCount;
constexpr int kSmallestFontSize = 12;
constexpr int kDefaultFontSize = 30;
} // namespace

// Reads leading blanks, one optional sign and then digits up to the first other character: "
// -12px" gives -12, and a line without digits gives 0.
int parseDecimal(const QByteArray& line)
{
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (i < n && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r' || line[i] == '\n' || line[i] == '\v'
                     || line[i] == '\f'))
        ++i;
    bool negative = false;
    if (i < n && (line[i] == '+' || line[i] == '-'))
        negative = line[i++] == '-';
    // The cap is one above INT_MAX so that "-2147483648" can still be negated to exactly INT_MIN;
    // a positive number that reaches it is cut to INT_MAX below.
    long long value = 0;
    for (; i < n && line[i] >= '0' && line[i] <= '9'; ++i) {
        value = value * 10 + (line[i] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1; // stays clamped however many digits follow
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

void UiSettings::parse(const QByteArray& text)
{
    int* fields[kLineCount] = {&fontSize,    &textColour,    &backgroundColour, &skipBlank,        &volume,
                               &displayMode, &ribbonVisible, &followCheck,      &hideDictationText,
                               &paperQuestions};
    // Lines from this one on were blanks in older files.
    constexpr int kFirstNewerLine = 9;
    qsizetype start = 0;
    // A short file ends the loop early, and the fields it does not reach keep the values they had.
    for (int line = 0; line < kLineCount && start < text.size(); ++line) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        const QByteArray value = text.mid(start, end - start);
        // A blank line among the first nine reads as 0, but a blank tenth line leaves
        // paperQuestions as it was, so an older file does not set it to 0.
        if (line < kFirstNewerLine || !value.trimmed().isEmpty())
            *fields[line] = parseDecimal(value);
        start = end + 1;
    }
    normalise();
}

namespace {
constexpr int kMaxFontSize = 200;
constexpr int kMaxColour = 0xFFFFFF;
constexpr int kMaxVolume = 200;

int brightness(int colour)
{
    const int r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
    // Red sits in the lowest byte. The weights add up to 1000, so the result runs from 0 to 255:
    // pure red 0x0000FF gives 76, pure blue 0xFF0000 gives 29.
    return (299 * r + 587 * g + 114 * b) / 1000;
}

bool isColour(int value)
{
    return value >= 0 && value <= kMaxColour;
}
} // namespace

bool coloursReadable(int text, int background)
{
    // The range check comes first because brightness() looks only at the low 24 bits. On black,
    // pure red differs by 76 and is readable; pure blue differs by 29 and is not.
    return isColour(text) && isColour(background) && std::abs(brightness(text) - brightness(background)) >= 51;
}

void UiSettings::normalise()
{
    const UiSettings defaults;
    if (fontSize < 1 || fontSize > kMaxFontSize)
        fontSize = kDefaultFontSize;
    if (!isColour(textColour))
        textColour = defaults.textColour;
    if (!isColour(backgroundColour))
        backgroundColour = defaults.backgroundColour;
    // Two colours can each be in range and still be too alike. Both are replaced, since one
    // default beside the other chosen colour might clash again.
    if (!coloursReadable(textColour, backgroundColour)) {
        textColour = defaults.textColour;
        backgroundColour = defaults.backgroundColour;
    }
    // Any nonzero number counts as on, so -3 becomes 1.
    skipBlank = skipBlank != 0 ? 1 : 0;
    volume = std::clamp(volume, 0, kMaxVolume);
    ribbonVisible = ribbonVisible != 0 ? 1 : 0;
    followCheck = followCheck != 0 ? 1 : 0;
    hideDictationText = hideDictationText != 0 ? 1 : 0;
    if (paperQuestions < 0)
        paperQuestions = defaults.paperQuestions;
}

bool UiSettings::isValid() const
{
    return fontSize >= 1 && fontSize <= kMaxFontSize && coloursReadable(textColour, backgroundColour)
        && (skipBlank == 0 || skipBlank == 1) && volume >= 0 && volume <= kMaxVolume
        && (ribbonVisible == 0 || ribbonVisible == 1) && (followCheck == 0 || followCheck == 1)
        && (hideDictationText == 0 || hideDictationText == 1) && paperQuestions >= 0;
}

QByteArray UiSettings::serialise() const
{
    QByteArray out;
    // Sizes below 12 are not saved: normalise() lets 8 stand in memory, but it is written as 30,
    // while 12 is written as 12.
    const int writtenFont = fontSize < kSmallestFontSize ? kDefaultFontSize : fontSize;
    for (int v : {writtenFont, textColour, backgroundColour, skipBlank != 0 ? 1 : 0, volume, displayMode,
                  ribbonVisible, followCheck != 0 ? 1 : 0, hideDictationText != 0 ? 1 : 0, paperQuestions})
        out += QByteArray::number(v) + '\n';
    for (int i = 0; i < kBlankLines; ++i)
        out += " \n";
    return out;
}

bool UiSettings::read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Reports only that the file could be opened. An empty one still returns true and leaves the
    // current values, normalised.
    parse(file.read(kMaxRead));
    return true;
}

bool UiSettings::write(const QString& path, QString* error) const
{
    return writeFileAtomically(path, serialise(), error);
}

} // namespace lumo
