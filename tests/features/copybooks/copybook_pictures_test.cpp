// The pictures of each kind from small picture stores: which store a
// picture comes from, the fallbacks (the empty grid, the blank picture,
// none), the blanks of the chosen words, the example words and the stroke
// pictures.
#include "features/copybooks/copybook_pictures.h"
#include "features/copybooks/copybook_pages.h"
#include "stores/keyword_store.h"
#include "tests/features/copybooks/copybook_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lumo {
namespace {

class CopybookPictures : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each store holds its kind's name with the key, so a picture tells where it came from.
        store(1, {"ni3", "hao3", "yin2"});
        store(6, {"da4"});
        store(2, {"你", "好"});
        store(201, {"好", "大"});
        store(200, {"你", "大"});
        store(-1, {"你1", "你2"}); // stroke pictures
        fixed(PathId::BlankPng, "blank");
        fixed(PathId::HanZiGridPng, "grid");
        fixed(PathId::PinYinGridPng, "pinyin grid");
        QDir().mkpath(QFileInfo(paths.at(PathId::HanZiPngTemp)).absolutePath());
    }
    void store(int kind, std::initializer_list<const char*> keys)
    {
        const QString path = kind < 0 ? paths.at(PathId::HanZiBiHuaPngStore) : paths.at(*PictureStoreOfKind(kind));
        QDir().mkpath(QFileInfo(path).absolutePath());
        KeywordStore s;
        ASSERT_EQ(s.open(path, true), 0);
        ASSERT_EQ(s.exec(QStringLiteral("create table tablename(strkeyword text primary key, blobdata blob)")), 0);
        for (const char* key : keys)
            ASSERT_EQ(s.exec(QStringLiteral("insert into tablename values(?, ?)"),
                             {QString::fromUtf8(key), QByteArray::number(kind) + ' ' + key}),
                      0);
    }
    void fixed(PathId id, const char* bytes)
    {
        QDir().mkpath(QFileInfo(paths.at(id)).absolutePath());
        QFile f(paths.at(id));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // What a picture of the page holds, in the file the last preparation
    // shows it from ("-" when it is absent).
    QByteArray picture(PathId which, const char* number) const
    {
        QFile f(folder() + SharedPictureFile(last, CopybookPictureName(which, QString::fromUtf8(number))) +
                QStringLiteral(".png"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("-");
    }
    QString folder() const { return QFileInfo(paths.at(PathId::HanZiPngTemp)).absolutePath() + QLatin1Char('/'); }
    PreparedPictures prepare(PictureJob job)
    {
        last = PreparePictures(job, tables, paths, [this](int done, int total) { progress.emplace_back(done, total); },
                               [](int) { return 0; });
        return last;
    }
    // The page of the last preparation.
    QByteArray page(const PictureJob& job) const
    {
        PageInputs in;
        in.kind = job.kind;
        in.lists = last.lists;
        in.strokeOrder = job.strokeOrder;
        in.isKnownCharacter = [this](const QString& e) { return IsKnownCharacter(tables, e); };
        in.isPunctuation = [this](const QString& e) { return IsPunctuation(tables, e); };
        in.strokeCount = [this](const QString& c) { return StrokeCount(tables.strokeLines, c); };
        in.sharedFiles = last.sharedFiles;
        return WriteCopybookPage(in);
    }

    QTemporaryDir dir;
    AppPaths paths{dir.path()};
    CopybookTables tables = testing::SmallCopybookTables();
    std::vector<std::pair<int, int>> progress;
    PreparedPictures last;
};

TEST_F(CopybookPictures, PinyinToCharactersLeavesTheChosenWordsBlank)
{
    PictureJob job;
    job.kind = 1;
    job.lists = {{"你", "好", "，", "学", "大"}, {"ni3", "hao3", "，", "xue2", "da4"}};
    job.blankMarks = {"你", "鄹", "学", "大"};
    prepare(job);
    struct Case {
        PathId which;
        const char* number;
        const char* bytes;
    };
    const Case cases[] = {
        {PathId::PinYinPngTemp, "0", "1 ni3"}, {PathId::PinYinPngTemp, "2", "blank"},
        {PathId::PinYinPngTemp, "4", "6 da4"},   // store 6 when store 1 has none
        {PathId::HanZiPngTemp, "0", "2 你"},    // not a blank: the grey character
        {PathId::HanZiPngTemp, "1", "grid"},     // a chosen word's character: the empty grid
        {PathId::HanZiPngTemp, "2", "grid"},     // punctuation: no store has it
        {PathId::HanZiPngTemp, "3", "grid"},     // 学: in no store
        {PathId::HanZiPngTemp, "4", "201 大"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(picture(c.which, c.number), QByteArray(c.bytes)) << c.number;
    EXPECT_EQ(progress.front(), (std::pair<int, int>{0, 5}));
    EXPECT_EQ(progress.back(), (std::pair<int, int>{4, 5}));
}

TEST_F(CopybookPictures, TheAnnotationSheetHasEmptyPinyinGridsAndItsAnswerThePinyin)
{
    PictureJob job;
    job.kind = 3;
    job.lists = {{"你", "大", "学"}, {"ni3", "da4", "xue2"}};
    prepare(job);
    EXPECT_EQ(picture(PathId::PinYinPngTemp, "1"), QByteArray("pinyin grid"));
    EXPECT_EQ(picture(PathId::HanZiPngTemp, "1"), QByteArray("201 大"));
    EXPECT_EQ(picture(PathId::HanZiPngTemp, "2"), QByteArray("blank")); // in no store: the blank picture
    job.kind = 103;
    progress.clear();
    prepare(job);
    EXPECT_EQ(picture(PathId::PinYinPngTemp, "1"), QByteArray("6 da4"));
    EXPECT_TRUE(progress.empty());
}

TEST_F(CopybookPictures, WritingSheetsHaveTheExampleWordAndTheStrokes)
{
    PictureJob job;
    job.kind = 5;
    job.listBoxText = QStringLiteral("你(ni3)\n大(da4)\n");
    job.strokeOrder = true;
    const PreparedPictures done = prepare(job);
    EXPECT_EQ(done.lists.characters, (QStringList{"你", "大"}));
    EXPECT_EQ(picture(PathId::HanZiPngTemp, "0"), QByteArray("200 你"));
    EXPECT_EQ(picture(PathId::HanZiPngTemp, "00000"), QByteArray("2 你")); // 你好, first character
    EXPECT_EQ(picture(PathId::HanZiPngTemp, "01111"), QByteArray("2 好"));
    EXPECT_EQ(picture(PathId::PinYinPngTemp, "00000"), QByteArray("1 ni3"));
    EXPECT_EQ(picture(PathId::PinYinPngTemp, "01111"), QByteArray("1 hao3"));
    // 大 has no word: its word places are empty.
    EXPECT_EQ(picture(PathId::HanZiPngTemp, "10000"), QByteArray("blank"));
    EXPECT_EQ(picture(PathId::PinYinPngTemp, "11111"), QByteArray("blank"));
    // 你 has 7 strokes: two from the store, the rest blank; 大 is not in the stroke table.
    EXPECT_EQ(picture(PathId::BiHuaPngTemp, "00001"), QByteArray("-1 你1"));
    EXPECT_EQ(picture(PathId::BiHuaPngTemp, "00007"), QByteArray("blank"));
    EXPECT_EQ(picture(PathId::BiHuaPngTemp, "00008"), QByteArray("-"));
    EXPECT_EQ(picture(PathId::BiHuaPngTemp, "10001"), QByteArray("-"));
    EXPECT_EQ(progress.back(), (std::pair<int, int>{5, 6}));

    // The tracing kinds add the grey copy; 行 read hang2 takes the word with hang2.
    job.kind = 6;
    job.strokeOrder = false;
    job.listBoxText = QStringLiteral("行(hang2)\n好(hao3)\n");
    prepare(job);
    EXPECT_EQ(picture(PathId::HanZiPngTemp, "0001"), QByteArray("2 好"));
    EXPECT_EQ(picture(PathId::HanZiPngTemp, "00000"), QByteArray("blank")); // 银 in no store
    EXPECT_EQ(picture(PathId::PinYinPngTemp, "00000"), QByteArray("1 yin2")); // 银行
    EXPECT_EQ(ExampleWord(tables, QStringLiteral("行"), QStringLiteral("xing2")), QStringLiteral("行走"));
    EXPECT_EQ(ExampleWord(tables, QStringLiteral("行"), QString()), QStringLiteral("银行"));
    EXPECT_EQ(RandomWordWith(tables, QStringLiteral("生"), [](int) { return 0; }), QStringLiteral("学生"));
    EXPECT_TRUE(RandomWordWith(tables, QStringLiteral("大"), [](int) { return 0; }).isEmpty());
    EXPECT_EQ(WordSyllables(QStringLiteral("yin2 hang2")), (QStringList{"yin2", "hang2"}));
}

TEST_F(CopybookPictures, TextKindsRebuildTheListsAndTheDrillTakesFourCharacters)
{
    PictureJob job;
    job.kind = 2;
    job.currentText = QStringLiteral("你好\n大");
    EXPECT_EQ(prepare(job).lists.characters, (QStringList{"你", "好", "#", "大"}));
    EXPECT_EQ(picture(PathId::HanZiPngTemp, "3"), QByteArray("201 大"));
    job.kind = 101;
    prepare(job);
    EXPECT_EQ(picture(PathId::HanZiPngTemp, "1"), QByteArray("blank")); // 好 is not in store 200
    job.kind = 10;
    job.currentText = QStringLiteral("你好你大学生一");
    EXPECT_EQ(prepare(job).lists.characters, (QStringList{"你", "好", "大", "学"}));
    EXPECT_EQ(picture(PathId::HanZiPngTemp, "0002"), QByteArray("201 大"));
    // A new document starts without the pictures of the last one; the
    // spacer picture beside them stays.
    QFile spacer(QFileInfo(paths.at(PathId::HanZiPngTemp)).absolutePath() + QStringLiteral("/9999.png"));
    ASSERT_TRUE(spacer.open(QIODevice::WriteOnly));
    spacer.close();
    job.kind = 12;
    job.currentText = QStringLiteral("你");
    prepare(job);
    EXPECT_EQ(picture(PathId::HanZiPngTemp, "0"), QByteArray("2 你"));
    EXPECT_EQ(picture(PathId::HanZiPngTemp, "3"), QByteArray("-"));
    EXPECT_TRUE(spacer.exists());
    // The program's end empties the folder: the spacer comes back.
    ASSERT_TRUE(spacer.remove());
    prepare(job);
    ASSERT_TRUE(spacer.open(QIODevice::ReadOnly));
    EXPECT_EQ(spacer.readAll(), QByteArray("blank"));
    job.kind = 10;
    job.currentText = QStringLiteral("  ");
    EXPECT_EQ(prepare(job).notice, QStringLiteral("请先导入文本！"));
}

// A character the text repeats adds no picture file: its places show the
// files of its first time, so the converter opens one file per distinct
// picture, not per cell.
TEST_F(CopybookPictures, ARepeatedCharacterIsShownFromOneFile)
{
    struct Case {
        int kind;
        bool strokeOrder;
        const char* once;     // the text, or the list box (kinds 1, 5 to 7)
        const char* repeated; // the same with characters again
    };
    const Case cases[] = {
        {2, false, "你好\n大", "你好你\n大你好"},
        {12, false, "你好大", "你你好大好"},
        {1, false, "你(ni3)\n好(hao3)\n", "你(ni3)\n好(hao3)\n你(ni3)\n好(hao3)\n你(ni3)\n"},
        {5, true, "你(ni3)\n好(hao3)\n", "你(ni3)\n好(hao3)\n你(ni3)\n你(ni3)\n"},
        {7, false, "你(ni3)\n大(da4)\n", "你(ni3)\n大(da4)\n大(da4)\n你(ni3)\n"},
    };
    struct Made {
        QSet<QString> shown; // the picture files the page refers to
        int cells = 0;       // its pictures
        qsizetype written = 0;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const auto make = [&](const char* text) {
            PictureJob job;
            job.kind = c.kind;
            job.strokeOrder = c.strokeOrder;
            job.keepRepeats = true;
            job.currentText = job.listBoxText = QString::fromUtf8(text);
            job.lists = ReadCharacterListText(job.listBoxText);
            prepare(job);
            const QString written = QString::fromUtf8(page(job));
            Made made;
            const QRegularExpression source(QStringLiteral(R"re(src="\.\\png\\([^"]+)")re"));
            for (auto m = source.globalMatch(written); m.hasNext(); ++made.cells) {
                const QString name = m.next().captured(1);
                made.shown.insert(name);
                EXPECT_TRUE(QFileInfo::exists(folder() + name)) << name.toStdString();
            }
            made.written = QDir(folder()).entryList({QStringLiteral("*.png")}, QDir::Files).size();
            return made;
        };
        const Made once = make(c.once);
        const Made repeated = make(c.repeated);
        EXPECT_GT(repeated.cells, once.cells);
        EXPECT_EQ(repeated.shown.size(), once.shown.size());
        EXPECT_EQ(repeated.written, once.written);
    }
}

} // namespace
} // namespace lumo

namespace lumo {
namespace {

// The copybooks of characters write a character the text repeats once; the
// pupil may ask for every time; the exercises keep the text as it is.
TEST_F(CopybookPictures, ACopybookWritesARepeatedCharacterOnceUnlessAsked)
{
    struct Case {
        int kind;
        const char* text; // the text, or the list box (kinds 5 to 7)
        bool keepRepeats;
        QStringList characters;
    };
    const auto list = [](const char* s) { return QString::fromUtf8(s).split(QLatin1Char(' ')); };
    const Case cases[] = {
        {5, "你(ni3)\n好(hao3)\n你(ni3)\n", false, list("你 好")},
        {6, "你(ni3)\n大(da4)\n大(da4)\n你(ni3)\n", false, list("你 大")},
        {7, "好(hao3)\n好(hao3)\n", true, list("好 好")},
        {12, "你好，你大好", false, list("你 好 ， 大")},
        {12, "你好你", true, list("你 好 你")},
        {2, "你好你", false, list("你 好 你")},
        {1, "你(ni3)\n好(hao3)\n你(ni3)\n", false, list("你 好 你")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + (c.keepRepeats ? " repeats" : ""));
        PictureJob job;
        job.kind = c.kind;
        job.keepRepeats = c.keepRepeats;
        job.currentText = job.listBoxText = QString::fromUtf8(c.text);
        job.lists = ReadCharacterListText(job.listBoxText);
        const PreparedPictures prepared = prepare(job);
        EXPECT_EQ(prepared.lists.characters, c.characters);
        EXPECT_EQ(prepared.lists.pinyins.size(), prepared.lists.characters.size());
    }
}

} // namespace
} // namespace lumo
