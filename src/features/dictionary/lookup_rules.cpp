/*
 * Pure functions that decide a look-up's address, word and pop-up position from their arguments
 * alone, with no window or stored state.
 */
#include "lookup_rules.h"

#include <QUrl>

namespace lumo {

QString DictionaryAddress(DictionaryEngine engine, const QString& word)
{
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(word));
    switch (engine) {
    case DictionaryEngine::Youdao:
        return QStringLiteral("https://dict.youdao.com/w/") + encoded;
    case DictionaryEngine::Baidu:
        return QStringLiteral("https://fanyi.baidu.com/?#en/zh/") + encoded;
    case DictionaryEngine::Bing:
        break;
    }
    return QStringLiteral("https://cn.bing.com/dict/search?q=") + encoded;
}

std::optional<QString> SelectionWord(const QString& selection)
{
    QString text = selection;
    for (QChar c : {QLatin1Char('\n'), QLatin1Char('\r'), QLatin1Char('\t')})
        text.replace(c, QLatin1Char('*'));
    // Line ends and tabs are stars by now, so one cut serves them all: "hello\nworld" gives
    // "hello". A star typed in the text cuts there too.
    const qsizetype star = text.indexOf(QLatin1Char('*'));
    if (star > 0)
        text.truncate(star);
    for (QChar c : {QLatin1Char('('), QLatin1Char(')'), QLatin1Char(','), QLatin1Char('.'), QLatin1Char('!'),
                    QLatin1Char('"'), QLatin1Char('?')})
        text.replace(c, QLatin1Char(' '));
    // Only the ends are trimmed: "(well done!)" gives "well done", with the blank inside kept.
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    static const QString fullWidth = QStringLiteral("，。；：？“”");
    for (QChar c : text) {
        if (fullWidth.contains(c) || c.unicode() > 0x7F) // a double-byte character
            return std::nullopt;
    }
    return text;
}

QPoint PopupPosition(QPoint pointer, const QRect& anchor)
{
    // QRect's right() and bottom() are the last pixels inside; the edges are one further.
    const int right = anchor.x() + anchor.width();
    const int bottom = anchor.y() + anchor.height();
    // With a right edge of 1920 and the pointer at 1500, only 420 pixels remain, so x is 1100; at
    // 600 it is 480.
    const int x = right - pointer.x() < 700 ? right - 820 : pointer.x() - 120;
    // With a bottom edge of 1080 and the pointer at 800, y is 270, and the 500 high pop-up ends 30
    // pixels above the pointer.
    const int y = bottom - pointer.y() < 500 ? pointer.y() - 530 : pointer.y() + 30;
    return {x, y};
}

} // namespace lumo
