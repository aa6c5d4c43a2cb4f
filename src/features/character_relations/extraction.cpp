/*
 * Finds known characters and listed phrases in a text, and pool sentences that contain given
 * lines. The functions keep no state, and lengths are compared through ByteLength.
 */
#include "features/character_relations/extraction.h"

#include "stores/character_data.h"

#include <map>

namespace lumo {

int ByteLength(const QString& text)
{
    int bytes = 0;
    // A surrogate pair counts two in all: its high half two, its low half none. "A中" gives 1 + 2 =
    // 3.
    for (const QChar c : text)
        bytes += c.unicode() < 0x80 ? 1 : (c.isLowSurrogate() ? 0 : 2);
    return bytes;
}

QStringList ExtractCharacters(const QSet<QString>& known, const QString& text)
{
    return CharactersOfText(text, known);
}

QStringList ExtractPhrases(const QStringList& phrases, const QString& text)
{
    QString working = text;
    QStringList found;
    std::map<qsizetype, QString> places; // where each phrase was first found
    for (const QString& phrase : phrases) {
        if (phrase.isEmpty())
            continue;
        const qsizetype at = working.indexOf(phrase);
        if (at < 0)
            continue;
        // Reached when the phrase also stands on its own elsewhere: with 中国人 found, a separate 中国
        // is dropped.
        bool inside = false;
        for (const QString& f : found)
            inside = inside || f.contains(phrase);
        if (inside)
            continue;
        found.append(phrase);
        places[at] = phrase;
        // The filler is as long as the phrase, so later positions still match the original text
        // and the map yields the phrases in text order.
        working.replace(phrase, QString(phrase.size(), kFiller.at(0)));
    }
    QStringList out;
    for (const auto& [at, phrase] : places)
        if (ByteLength(phrase) > 1)
            out.append(phrase);
    // Longest first: at each place the first of the longest that remain.
    for (qsizetype i = 0; i < out.size(); ++i) {
        qsizetype best = i;
        for (qsizetype j = i + 1; j < out.size(); ++j)
            if (ByteLength(out[j]) > ByteLength(out[best]))
                best = j;
        // The swap can reorder equals: A and B of 4 bytes followed by C of 6 become C, B, A.
        out.swapItemsAt(i, best);
    }
    return out;
}

QStringList PickSentences(const QStringList& lines, const QStringList& pool)
{
    QStringList out;
    for (const QString& line : lines) {
        if (ByteLength(line) < 4)
            continue;
        int taken = 0;
        for (const QString& sentence : pool) {
            // The limit is per line, so a sentence containing two of the lines is listed twice.
            if (taken == 2)
                break;
            if (sentence.contains(line)) {
                out.append(sentence);
                ++taken;
            }
        }
    }
    return out;
}

} // namespace lumo
