#pragma once
// The interface settings kept in "AppData/UserData/UI.data": one decimal
// integer per line, read at start-up and written at exit. Seventeen lines in
// all: the values, then lines holding a single blank (older programs wrote
// fewer values: a blank line where a newer value goes keeps its default).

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
    int followCheck = 0;             // course media: each sentence said after it (跟读检查)
    int hideDictationText = 0;       // dictation: the text hidden until the dictation ends
    int paperQuestions = 20;         // test papers: questions a paper shows, 0 for all; a blank line keeps 20

    // Fills the fields from the file's text; lines that are missing keep the
    // current values, a line that is not a number reads as 0. Then every
    // value is brought into its range (normalise()).
    void parse(const QByteArray& text);
    // A font size outside 1..200 becomes 30, a colour outside 0..0xFFFFFF
    // its default, the volume is clamped to 0..200, the switches become 0 or 1,
    // and a text colour too close to the background gives both defaults.
    void normalise();
    // Whether every value is in its range and the text is readable.
    bool isValid() const;
    QByteArray serialise() const;

    // Reads the file when it exists; returns whether it was read.
    bool read(const QString& path);
    // Replaces the file atomically; returns whether it was written.
    // Keeps the old file when the write fails; `error` gets the reason.
    bool write(const QString& path, QString* error = nullptr) const;
};

// Decimal conversion the settings use: leading blanks, an optional sign and
// digits; anything else ends the number; no digits read as 0. Values beyond
// the int range are clamped.
int parseDecimal(const QByteArray& line);

// Whether text of one colour (0x00BBGGRR) reads on the other: their
// brightness differs by at least a fifth of the scale.
bool coloursReadable(int text, int background);

} // namespace lumo
