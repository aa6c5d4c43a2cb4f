#pragma once
// The interface settings kept in "AppData/UserData/UI.data": one decimal
// integer per line, read at start-up and written at exit.

#include <QByteArray>
#include <QString>

namespace lumo {

struct UiSettings {
    int fontSize = 30;               // text view font size
    int textColour = 14474460;       // 0x00BBGGRR
    int backgroundColour = 5460819;  // 0x00BBGGRR
    int skipBlank = 0;
    int volume = 100;                // media volume 0..200
    int displayMode = 0;
    int ribbonVisible = 1;

    // Fills the fields from the file's text; lines that are missing keep the
    // current values, a line that is not a number reads as 0.
    void parse(const QByteArray& text);
    QByteArray serialise() const;

    // Reads the file when it exists; returns whether it was read.
    bool read(const QString& path);
    // Replaces the file atomically; returns whether it was written.
    bool write(const QString& path) const;
};

// Decimal conversion the settings use: leading blanks, an optional sign and
// digits; anything else ends the number; no digits read as 0. Values beyond
// the int range are clamped.
int parseDecimal(const QByteArray& line);

} // namespace lumo
