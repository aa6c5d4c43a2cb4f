// lumo-tool hanzi: everything the character data knows about a character;
// lumo-tool picture: one picture of a picture store into a file.

#include "core/app_paths.h"
#include "core/pinyin.h"
#include "core/tool_registry.h"
#include "stores/character_data.h"
#include "stores/character_relations.h"
#include "stores/keyword_store.h"

#include <QFileInfo>

namespace {

using lumo::toolErr;
using lumo::toolOut;

QString marked(const QString& numberedList)
{
    QStringList out;
    // Each reading appears in both forms, tone-marked and numbered, so "ming2,meng2" gives two
    // entries joined by a comma and a space.
    for (const QString& r : numberedList.split(QLatin1Char(','), Qt::SkipEmptyParts))
        out.append(lumo::PinyinWithToneMarks(r) + QStringLiteral(" (") + r + QLatin1Char(')'));
    return out.join(QStringLiteral(", "));
}

int cmdHanzi(const QStringList& args)
{
    // Exit code 2 means wrong usage and 1 means that nothing was found; the picture command
    // follows the same scheme.
    if (args.size() != 1 || args[0].isEmpty()) {
        toolErr() << "usage: lumo-tool hanzi CHARACTER\n";
        return 2;
    }
    const lumo::AppPaths paths = lumo::toolPaths();
    const lumo::CharacterData data = lumo::LoadCharacterData(paths);
    // A missing table file loads as an empty list, so this check tells absent data apart from a
    // character that is not listed.
    if (data.isEmpty()) {
        toolErr() << "no character data in " << paths.at(lumo::PathId::CharacterTableFile)
                  << " (the build makes it: scripts/build.sh)\n";
        return 1;
    }
    const QString c = args[0];
    // The whole argument is compared with the first column, so it must match a listed character
    // exactly, with no spaces around it.
    const QStringList* row = data.rowOf(c);
    if (!row) {
        toolErr() << "not one of the common characters: " << c << '\n';
        return 1;
    }
    toolOut() << c << '\n';
    toolOut() << "readings:      " << marked(row->value(1)) << '\n';
    // The stroke names: the line after the character's line.
    const qsizetype at = data.strokeLines.indexOf(c);
    const QString names = at >= 0 && at % 2 == 0 ? data.strokeLines.value(at + 1) : QString();
    toolOut() << "strokes:       " << lumo::StrokeCount(data.strokeLines, c) << " (" << names << ")\n";
    // No cap is passed, so the default of 12 sound-alikes a reading applies.
    const lumo::CharacterRelations rel
        = lumo::RelationsOf(data, paths.at(lumo::PathId::SamePronoHanZiStore), c);
    toolOut() << "components:    " << rel.components.join(QLatin1Char(' ')) << '\n';
    QStringList examples;
    // A character may have several words, one for each pair with its key. A word missing from the
    // pinyin list is still printed, its reading looked up as empty.
    for (const QString& w : data.exampleWords.valuesOf(c))
        examples.append(w + QLatin1Char(' ') + lumo::PinyinWithToneMarks(data.wordPinyin.valueOf(w)));
    toolOut() << "example words: " << examples.join(QStringLiteral(", ")) << '\n';
    toolOut() << "look-alikes:   " << rel.lookAlikes.join(QLatin1Char(' ')) << '\n';
    QStringList sounds;
    for (const auto& [reading, others] : rel.soundAlikes)
        sounds.append(reading + QStringLiteral(": ") + others.join(QLatin1Char(' ')));
    toolOut() << "sound-alikes:  " << sounds.join(QStringLiteral("; ")) << '\n';
    toolOut() << "synonyms:      " << rel.synonyms.join(QLatin1Char(' ')) << '\n';
    toolOut() << "antonyms:      " << rel.antonyms.join(QLatin1Char(' ')) << '\n';
    toolOut() << "phrases:       "
              << lumo::FindPhrasesWithCharacter(paths.at(lumo::PathId::HanZiMp3Store), c, 8).join(QLatin1Char(' '))
              << '\n';
    QStringList info;
    // The list is flat, with the text right after its character, so the loop steps by two. A
    // character listed twice gives two texts, joined with "#" below.
    for (qsizetype i = 0; i + 1 < data.characterInformation.size(); i += 2)
        if (data.characterInformation[i] == c)
            info.append(data.characterInformation[i + 1]);
    toolOut() << "information:   " << info.join(QLatin1Char('#')) << '\n';
    return 0;
}

// KIND: a picture-store kind (1, 2, 6, 11, 12, 100, 101, 102, 200, 201,
// 1000), "stroke" (key: character and stroke number) or "animation".
int cmdPicture(const QStringList& args)
{
    if (args.size() != 3) {
        toolErr() << "usage: lumo-tool picture KIND KEY OUT\n";
        return 2;
    }
    const lumo::AppPaths paths = lumo::toolPaths();
    // The three ways of extracting a picture report through this flag, so a picture that is not
    // found is handled in one place after them.
    bool found = false;
    if (args[0] == QLatin1String("stroke")) {
        found = lumo::ExtractStrokePicture(paths, args[1], args[2]);
    } else if (args[0] == QLatin1String("animation")) {
        found = lumo::ExtractBlob(paths.at(lumo::PathId::HanZiGifStore), args[1], 1, args[2], 200);
    } else {
        // The flag is needed because toInt returns 0 for text that is not a number. A number
        // outside the listed kinds passes here and is left to ExtractPicture.
        bool number = false;
        const int kind = args[0].toInt(&number);
        if (!number) {
            toolErr() << "KIND is a store's number, \"stroke\" or \"animation\": " << args[0] << '\n';
            return 2;
        }
        found = lumo::ExtractPicture(paths, args[1], args[2], kind);
    }
    if (!found) {
        toolErr() << "no picture of kind " << args[0] << " for " << args[1] << '\n';
        return 1;
    }
    // A relative OUT is resolved against the current directory, so the printed path shows where
    // the file went.
    toolOut() << QFileInfo(args[2]).absoluteFilePath() << '\n';
    return 0;
}

// The initializer does the registering while the program's globals are set up, so no other code
// has to call it; the constant itself only gives the call a place at namespace scope.
const bool registered = lumo::registerToolCommand(
    QStringLiteral("hanzi"),
    {QStringLiteral("hanzi CHARACTER"),
     QStringLiteral("print what the character data knows about a character: readings, strokes, components, words, "
                    "look-alikes, sound-alikes, synonyms, antonyms, phrases"),
     cmdHanzi});
const bool registeredPicture = lumo::registerToolCommand(
    QStringLiteral("picture"),
    {QStringLiteral("picture KIND KEY OUT"),
     QStringLiteral("write one picture of a picture store (KIND 1, 2, 6, 11, 12, 100-102, 200, 201, 1000, \"stroke\" "
                    "or \"animation\") into OUT"),
     cmdPicture});

} // namespace
