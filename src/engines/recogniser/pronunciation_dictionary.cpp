/*
 * Parses a text file of words and phonemes into a hash on first use and answers look-ups from it.
 * The public methods call load() before touching the hash, and after that one pass it is only
 * read, so const calls from several threads need no lock.
 */
#include "pronunciation_dictionary.h"

#include <QFile>

namespace lumo {

namespace {

// Words are looked up trimmed and in lower case, as the file writes them.
QString keyOf(const QString& word)
{
    return word.trimmed().toLower();
}

} // namespace

void PronunciationDictionary::load() const
{
    std::call_once(loaded_, [this] {
        QFile file(path_);
        if (!file.open(QIODevice::ReadOnly))
            return;
        const QByteArray bytes = file.readAll();
        entries_.reserve(140000);
        qsizetype start = 0;
        while (start < bytes.size()) {
            qsizetype end = bytes.indexOf('\n', start);
            if (end < 0)
                end = bytes.size();
            // Trimming also drops the CR of a CR LF ending, which would otherwise stick to the
            // last phoneme.
            const QString line = QString::fromUtf8(bytes.constData() + start, end - start).trimmed();
            start = end + 1;
            const qsizetype space = line.indexOf(QLatin1Char(' '));
            if (space <= 0)
                continue;
            const QString word = line.left(space);
            if (!entries_.contains(word)) // the first entry of a word wins
                entries_.insert(word, line.mid(space + 1).trimmed());
        }
    });
}

QString PronunciationDictionary::lookup(const QString& word) const
{
    load();
    const QString key = keyOf(word);
    return key.isEmpty() ? QString() : entries_.value(key);
}

QStringList PronunciationDictionary::otherPronunciations(const QString& word) const
{
    load();
    const QString key = keyOf(word);
    QStringList others;
    if (key.isEmpty())
        return others;
    // Variants count up from 2 and stop at the first gap: with "alice(2)" and "alice(4)" in the
    // file, only "(2)" is returned.
    for (int n = 2;; ++n) {
        const auto at = entries_.constFind(QStringLiteral("%1(%2)").arg(key).arg(n));
        if (at == entries_.cend())
            return others;
        others.append(at.value());
    }
}

qsizetype PronunciationDictionary::size() const
{
    load();
    return entries_.size();
}

} // namespace lumo
