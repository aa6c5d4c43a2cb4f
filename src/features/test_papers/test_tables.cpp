/*
 * Builds the lookup tables for test papers. from() reshapes character data already in memory;
 * load() adds what needs the program folder: the glossary turned round to lead from Chinese to
 * English, and a function that finds sound-alike characters.
 */
#include "features/test_papers/test_tables.h"

#include "core/app_paths.h"

#include <QRegularExpression>

namespace lumo {

TestTables TestTables::from(const CharacterData& data)
{
    TestTables t;
    for (const QStringList& row : data.characterTable) {
        const QString c = row.value(0).trimmed();
        // The first row of a character wins; readings doubles as the set of characters already
        // seen.
        if (c.isEmpty() || t.readings.contains(c))
            continue;
        t.characters.append(c);
        QStringList readings;
        for (const QString& r : row.value(1).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QString reading = r.trimmed();
            if (!reading.isEmpty() && !readings.contains(reading))
                readings.append(reading);
        }
        t.readings.insert(c, readings);
        t.synonyms.insert(c, row.value(4));
        t.antonyms.insert(c, row.value(5));
    }
    t.wordPinyin = data.wordPinyin;
    t.phrases = data.phrases;
    t.confusablePinyin = data.confusablePinyin;
    t.lookAlikes = data.lookAlikes;
    t.components = data.components;
    t.sayings = data.sayings;
    t.keyPointSentences = data.sentencePool;
    return t;
}

TestTables TestTables::load(const AppPaths& paths)
{
    return load(paths, LoadCharacterData(paths));
}

QHash<QString, QStringList> TestTables::EnglishByChinese(const WordPhraseList& glossary)
{
    static const QRegularExpression partOfSpeech(QStringLiteral("^(?:[a-z]+\\.\\s*)+"));
    static const QRegularExpression separators(QStringLiteral("[，,；;、/]"));
    static const QRegularExpression brackets(QStringLiteral("（[^）]*）|\\([^)]*\\)"));
    QHash<QString, QStringList> out;
    for (qsizetype i = 0; i < glossary.keys.size(); ++i) {
        const QString english = glossary.keys[i].trimmed();
        QString content = glossary.contents.value(i).trimmed();
        content.remove(partOfSpeech);
        // For student with "n. 学生；（大）学生", the label goes first, the split gives two items, both
        // end up as 学生, and student is listed once.
        for (QString item : content.split(separators, Qt::SkipEmptyParts)) {
            // Brackets go first, so that a label behind one moves to the start, where the pattern
            // is anchored.
            item.remove(brackets);
            item.remove(partOfSpeech);
            item = item.trimmed();
            if (!english.isEmpty() && !item.isEmpty() && !out.value(item).contains(english))
                out[item].append(english);
        }
    }
    return out;
}

TestTables TestTables::load(const AppPaths& paths, const CharacterData& data)
{
    TestTables t = from(data);
    t.englishOf = EnglishByChinese(LoadWordPhrases(paths.at(PathId::WordPhraseStore)));
    const QString store = paths.at(PathId::SamePronoHanZiStore);
    // The path is captured by value because the function outlives this call; the lookup itself
    // happens on each use.
    t.soundAlikes = [store](const QString& reading) { return SoundAlikeCharacters(store, reading); };
    return t;
}

} // namespace lumo
