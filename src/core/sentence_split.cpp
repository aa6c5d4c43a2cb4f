/*
 * Sorts the lines of a text into English sentences and their translations. Each line is cleaned,
 * loses its speaker and is then classed by language. A translation is paired with its sentence
 * only by its position in the list.
 */
#include "sentence_split.h"

#include "core/text_codec.h"

namespace lumo {

QString removeSpeakerPrefix(const QString& line)
{
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    const qsizetype blank = line.indexOf(QLatin1Char(' '));
    // "Tom: Hello" gives "Hello"; "At 10:30" has its blank first and stays whole.
    if (colon > 0 && blank >= 0 && colon < blank)
        return line.mid(colon + 1).trimmed();
    return line;
}

SentenceList SplitSentences(const QString& text)
{
    SentenceList list;
    QString normalised = text;
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (QString line : normalised.split(QLatin1Char('\n'))) {
        line.remove(QLatin1Char('\t'));
        line = line.trimmed();
        if (ansiLength(line) <= 1)
            continue;
        line = removeSpeakerPrefix(line);
        if (isChineseLine(line))
            list.chinese.append(line);
        else
            list.english.append(line);
    }
    // Three sentences with two translations get three empty entries, keeping the lists parallel.
    if (list.english.size() != list.chinese.size()) {
        list.translationsDropped = !list.chinese.isEmpty();
        list.chinese.clear();
        for (qsizetype i = 0; i < list.english.size(); ++i)
            list.chinese.append(QString());
    }
    return list;
}

} // namespace lumo
