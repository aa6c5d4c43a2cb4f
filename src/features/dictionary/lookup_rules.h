#pragma once
// The rules of the dictionary window that need no window: which web page a
// look-up opens, which word a selection gives, where the pop-up goes.

#include <QPoint>
#include <QRect>
#include <QString>
#include <optional>

namespace lumo {

// The three web dictionaries (DictionaryEngine 1, 2, 3).
enum class DictionaryEngine : int { Bing = 1, Youdao = 2, Baidu = 3 };

// The address of a look-up: the engine's endpoint, its fixed path and query,
// and the word percent-encoded (a blank, "#" or "&" in it cannot change
// where the address leads).
QString DictionaryAddress(DictionaryEngine engine, const QString& word);

// The word of a selection in the text view, or nothing when it opens no
// look-up: only its first line, the marks ( ) , . ! " ? as blanks, trimmed;
// none with a Chinese character, a full-width mark or any other character
// outside ASCII.
std::optional<QString> SelectionWord(const QString& selection);

// The pop-up's size and its place beside the pointer inside the anchor
// window's rectangle (screen co-ordinates).
inline constexpr int kPopupWidth = 700;
inline constexpr int kPopupHeight = 500;
QPoint PopupPosition(QPoint pointer, const QRect& anchor);

} // namespace lumo
