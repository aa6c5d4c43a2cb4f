// The character tables of AppData/Common as a damaged or hand-edited copy
// may hold them: the input cut at form feeds, one piece a table in the
// order below. Rows keep their column counts, cells come trimmed, pair
// lists stay parallel, and the look-ups on them answer.
#include "fuzz_files.h"
#include "stores/character_data.h"
#include "stores/character_relations.h"

#include <cstdlib>

using lumo::fuzz::check;

using lumo::PathId;

namespace {

// Equal lengths come first, since a key and its value are matched by index. Keys must be trimmed
// and not empty; values are not looked at for either. Only the first 50 keys are tried, which
// bounds the look-ups on a large table.
void checkPairs(const lumo::PairList& pairs)
{
    check(pairs.keys.size() == pairs.values.size());
    for (qsizetype i = 0; i < pairs.keys.size() && i < 50; ++i) {
        check(!pairs.keys[i].isEmpty() && pairs.keys[i] == pairs.keys[i].trimmed());
        // A key may occur twice, so the two look-ups are compared with each other and not with
        // values[i]: for a repeated key they may rightly answer with another row's value.
        check(pairs.valuesOf(pairs.keys[i]).value(0) == pairs.valueOf(pairs.keys[i]));
    }
}

void checkRows(const std::vector<QStringList>& rows, qsizetype columns)
{
    for (const QStringList& row : rows) {
        // The column count is tested first, so row[0] is read only from a row that has cells. Only
        // the first cell must hold text; the others may be empty.
        check(row.size() == columns && !row[0].isEmpty());
        for (const QString& cell : row)
            check(cell == cell.trimmed());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = lumo::fuzz::bytesOf(data, size);
    // The order here is the input's format: moving an entry would hand the pieces of saved inputs
    // to other tables. The files must be written before the loader below reads them.
    lumo::fuzz::writePieces(input, {PathId::CharacterTableFile, PathId::WordPinyinFile, PathId::PunctuationFile,
                                    PathId::StrokeTableFile, PathId::ExampleWordFile, PathId::PhraseListFile,
                                    PathId::ConfusablePinyinFile, PathId::LookAlikeFile, PathId::ComponentFile,
                                    PathId::SayingFile, PathId::GameComponentFile, PathId::RelatedCharacterFile,
                                    PathId::CharacterInfoFile, PathId::ExtractionPhraseFile, PathId::SentencePoolFile,
                                    PathId::WordRelationFile});
    const lumo::AppPaths& paths = lumo::fuzz::fuzzPaths();
    const lumo::CharacterData d = lumo::LoadCharacterData(paths);

    checkRows(d.characterTable, 6);
    checkRows(d.wordRelations, 3);
    for (const lumo::PairList* pairs : {&d.wordPinyin, &d.exampleWords, &d.confusablePinyin, &d.lookAlikes,
                                        &d.components, &d.sayings})
        checkPairs(*pairs);
    // These lists are flat, with a record spread over three or two neighbouring entries, so a
    // remainder means a broken record. An empty list passes.
    check(d.gameComponents.size() % 3 == 0 && d.relatedCharacters.size() % 2 == 0
          && d.characterInformation.size() % 2 == 0);
    for (const QStringList* items : {&d.punctuation, &d.phrases, &d.extractionPhrases, &d.sentencePool})
        for (const QString& item : *items)
            check(!item.isEmpty() && item == item.trimmed());

    // The whole input serves again as the pupil's text, so characters that reached the tables can
    // also be found in it.
    const QString text = QString::fromUtf8(input);
    const QStringList inText = lumo::CharactersOfText(text, d.commonCharacters, 20);
    check(inText.size() <= 20);
    const QString soundAlikes = paths.at(PathId::SamePronoHanZiStore); // absent
    for (const QString& c : inText) {
        check(d.commonCharacters.contains(c) && inText.count(c) == 1);
        const QStringList* row = d.rowOf(c);
        check(row && row->value(0) == c);
        const lumo::CharacterRelations r = lumo::RelationsOf(d, soundAlikes, c);
        // There must be one sound-alike entry for each reading even though the store is absent.
        check(r.character == c && !r.lookAlikes.contains(c) && r.soundAlikes.size() == std::size_t(r.readings.size()));
    }
    // Characters stand at the even places with their strokes after them, so steps of two up to 40
    // try at most 20 characters.
    for (qsizetype i = 0; i < d.strokeLines.size() && i < 40; i += 2)
        check(lumo::StrokeCount(d.strokeLines, d.strokeLines[i]) >= 0);
    return 0;
}
