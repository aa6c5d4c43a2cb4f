// The recogniser's pronouncing dictionary (word.dict) as a damaged or
// hand-edited copy may hold it, read as the command words and the scoring
// read it. A word of a line with phonemes after it is found, with trimmed
// phonemes; so are its alternative entries; and the phonemes of a phrase
// of such words are theirs, one after another.
#include "engines/command_words/command_model.h"
#include "engines/recogniser/pronunciation_dictionary.h"
#include "fuzz_files.h"

#include <QSet>
#include <cstdlib>

using lumo::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = lumo::fuzz::bytesOf(data, size);
    const QString path = lumo::fuzz::fuzzPaths().at(lumo::PathId::AsrWordDict);
    if (!lumo::fuzz::writeFile(path, bytes))
        return 0;
    const lumo::PronunciationDictionary dictionary(path);

    // The plain words (a-z) that start lines, as a look-up names them.
    QStringList words;
    QSet<QString> seen;
    for (const QByteArray& raw : bytes.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        const qsizetype space = line.indexOf(QLatin1Char(' '));
        bool plain = space > 0;
        for (qsizetype i = 0; i < space && plain; ++i)
            plain = line[i] >= QLatin1Char('a') && line[i] <= QLatin1Char('z');
        if (plain && !seen.contains(line.left(space))) {
            seen.insert(line.left(space));
            words.append(line.left(space));
        }
    }
    check(dictionary.size() >= words.size());
    QStringList phonemes;
    for (qsizetype i = 0; i < words.size() && i < 64; ++i) {
        const QString found = dictionary.lookup(words[i]);
        check(!found.isEmpty() && found == found.trimmed() && !found.contains(QLatin1Char('\n')));
        check(dictionary.lookup(QLatin1Char(' ') + words[i].toUpper() + QLatin1Char('\t')) == found);
        for (const QString& other : dictionary.otherPronunciations(words[i]))
            check(!other.isEmpty() && other == other.trimmed());
        if (i < 4)
            phonemes.append(found);
    }
    words = words.mid(0, 4);
    const lumo::CommandSources sources{dictionary, {}, {}};
    check(lumo::PhrasePhonemes(words.join(QLatin1Char(' ')), sources) == phonemes.join(QLatin1Char(' ')));
    return 0;
}
