/*
 * Turns a spoken line into the glossary notes that belong to it and lays out the block for the
 * score log. The glossary is indexed by lower-case key, the line is cut into lower-case words, and
 * a left-to-right scan looks up joined runs of words, longest first. The resulting notes are then
 * handed to the layout function.
 */
#include "line_notes.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace lumo {

namespace {

// Limits the run of words joined for one look-up, so each position in the line costs at most four
// look-ups.
constexpr int kLongestPhraseWords = 4;

} // namespace

QStringList WordNotes(const WordPhraseList& glossary, const QString& line)
{
    // The first entry of every key, as the look-up of a single key finds it.
    QHash<QString, qsizetype> index;
    for (qsizetype i = 0; i < glossary.keys.size(); ++i) {
        const QString key = glossary.keys[i].trimmed().toLower();
        if (!key.isEmpty() && !index.contains(key))
            index.insert(key, i);
    }
    // An apostrophe between letters stays inside the word, so "don't" is one word, while
    // "well-known" gives two.
    static const QRegularExpression wordPattern(QStringLiteral("[A-Za-z]+(?:['’][A-Za-z]+)*"));
    QStringList words;
    for (auto it = wordPattern.globalMatch(line); it.hasNext();)
        words.append(it.next().captured().toLower().replace(QChar(0x2019), QLatin1Char('\'')));

    QStringList notes;
    QSet<qsizetype> noted;
    for (qsizetype at = 0; at < words.size();) {
        qsizetype taken = 1;
        // Near the end fewer words remain: at word 3 of 5 the first run tried has two words.
        for (qsizetype n = std::min<qsizetype>(kLongestPhraseWords, words.size() - at); n >= 1; --n) {
            const auto found = index.constFind(words.mid(at, n).join(QLatin1Char(' ')));
            if (found == index.constEnd())
                continue;
            taken = n;
            // A repeated phrase adds no second note, but its words are still consumed.
            if (!noted.contains(*found)) {
                noted.insert(*found);
                const QString content = glossary.contents.value(*found).trimmed();
                notes.append(glossary.keys[*found].trimmed() + QStringLiteral(": ") + content);
            }
            break;
        }
        at += taken;
    }
    return notes;
}

QString LineNotes(const QString& line, const QString& translation, const QStringList& notes)
{
    QString text = kLineSeparator + QLatin1Char('\n') + line + QLatin1Char('\n');
    if (!translation.trimmed().isEmpty())
        text += translation + QLatin1Char('\n');
    for (const QString& note : notes)
        text += note + QLatin1Char('\n');
    return text;
}

} // namespace lumo
