#pragma once
// The pictures a copybook page shows, exported from the picture stores into
// AppData/temp/png before the page is written: per kind, the pinyin, the
// characters in black or grey, the tracing copies, the example words and
// the stroke-order pictures, with the empty grid or blank picture where a
// store has nothing. Runs on the document worker.

#include "core/app_paths.h"
#include "features/copybooks/character_lists.h"

#include <QHash>
#include <functional>

namespace lumo {

struct PictureJob {
    int kind = 0;
    CopybookLists lists;     // as the command built them (kinds 1, 3, 9 and their answers)
    QString currentText;     // the current text (kinds 2, 10, 12, 101)
    QString listBoxText;     // the list box (kinds 5, 6, 7)
    QStringList blankMarks;  // kinds 1 and 9
    bool strokeOrder = false;
    // A character the text repeats is written again each time (kinds 5, 6,
    // 7 and 12 write each character once otherwise).
    bool keepRepeats = false;
};

struct PreparedPictures {
    CopybookLists lists;     // the lists the page is written from
    QString notice;          // set when nothing could be prepared
    // The places that show the file of an earlier place with the same
    // picture: a picture's name ("HanZi17") to the name of the file that
    // holds it ("HanZi5"). A name not listed has its own file.
    QHash<QString, QString> sharedFiles;
};

// `progress` (done, total) as the kind counts it; `random` (n) a number below n.
PreparedPictures PreparePictures(const PictureJob& job, const CopybookTables& tables, const AppPaths& paths,
                                 const std::function<void(int, int)>& progress,
                                 const std::function<int(int)>& random);

// The lists without the later entries of a character already listed.
CopybookLists WithoutRepeats(const CopybookLists& lists, const std::function<bool(const QString&)>& isCharacter);

// A picture file of the page: `which` is PinYinPngTemp, HanZiPngTemp or BiHuaPngTemp.
QString CopybookPicturePath(const AppPaths& paths, PathId which, const QString& number);
// The name of that picture on the page, its file's name without ".png" ("HanZi17").
QString CopybookPictureName(PathId which, const QString& number);
// The name of the file that shows picture `name` (itself when not shared).
QString SharedPictureFile(const PreparedPictures& prepared, const QString& name);

// The two-character example word of a character: with a reading, the first
// whose pinyin holds it; empty when none.
QString ExampleWord(const CopybookTables& tables, const QString& character, const QString& reading);
// A two-character word with the character, at random; empty when none.
QString RandomWordWith(const CopybookTables& tables, const QString& character, const std::function<int(int)>& random);
QString WordPinyin(const CopybookTables& tables, const QString& word);
// The two syllables of a two-character word's pinyin.
QStringList WordSyllables(const QString& pinyin);

} // namespace lumo
