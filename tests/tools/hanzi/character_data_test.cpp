// The character data the build made: facts a teacher checks, every common
// character complete, every picture, animation and pronunciation readable,
// and the tables read back with the loaders.

#include "core/app_paths.h"
#include "hanzi/hanzi_lists.h"
#include "features/character_game/game_tables.h"
#include "features/characters/stroke_data.h"
#include "features/characters/stroke_matching.h"
#include "stores/character_data.h"
#include "stores/character_relations.h"
#include "stores/keyword_store.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace lumo {
namespace {

// Checks the built character data at three levels: the tables that LoadCharacterData returns, the
// raw blobs in the stores, and the output of lumo-tool. The fixture loads the tables once and
// shares them between its tests, while rows() opens a store anew for each call that needs
// pictures, strokes, animations or sound. Many checks set two or more sources against each other,
// such as the stroke count in the table, in the stroke lines and in the stroke data. The last test
// works without the fixture: it turns stored strokes into simulated drawing and passes them to
// CheckStroke.
const AppPaths kPaths{QStringLiteral(LUMO_BUILD_BIN)};

// The tests only read the shared tables through the const data(), so their order doesn't matter.
class CharacterDataBuilt : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. The object belongs to the suite and is freed
    // in TearDownTestSuite, so references from data() must not be kept beyond it.
    static void SetUpTestSuite() { data_ = new CharacterData(LoadCharacterData(kPaths)); }
    static void TearDownTestSuite()
    {
        delete data_;
        data_ = nullptr;
    }
    void SetUp() override
    {
        // Checked before each test, because a failure here keeps that test's body from running on
        // empty tables.
        ASSERT_FALSE(data_->isEmpty()) << "no character data: run scripts/fetch-data.sh and build again";
    }
    static const CharacterData& data() { return *data_; }

    // Every key and blob of a store's column.
    static std::vector<std::pair<QString, QByteArray>> rows(PathId store, int column)
    {
        // Failure to open or read the store gives an empty result and no test failure of its own.
        // Callers therefore need a check that notices missing rows, such as a minimum count or a
        // search for each expected key.
        KeywordStore db;
        std::vector<std::pair<QString, QByteArray>> out;
        if (db.open(kPaths.at(store), false) != 0)
            return out;
        // Column 0 is the key. Keys and blobs come from two separate queries and are paired by
        // position, so both must use the same rowid order.
        const auto keys = db.queryBlobs(QStringLiteral("select * from tablename order by rowid"), {}, 0);
        const auto blobs = db.queryBlobs(QStringLiteral("select * from tablename order by rowid"), {}, column);
        // Results of unequal length can't be paired safely by index, so nothing is returned.
        if (!keys || !blobs || keys->size() != blobs->size())
            return out;
        for (std::size_t i = 0; i < blobs->size(); ++i)
            out.emplace_back(QString::fromUtf8((*keys)[i]), (*blobs)[i]);
        return out;
    }

private:
    static inline CharacterData* data_ = nullptr;
};

QStringList listOf(const QString& commaList)
{
    // Empty parts are skipped, so an empty string gives an empty list and not a list with one
    // empty entry.
    return commaList.split(QLatin1Char(','), Qt::SkipEmptyParts);
}

TEST_F(CharacterDataBuilt, FactsATeacherChecks)
{
    struct Fact {
        const char* character;
        const char* readings;   // all of them among the character's readings
        int strokes;
        const char* components; // exactly, or "" for not checked
        const char* strokeNames; // exactly, or "" for not checked
    };
    const Fact facts[] = {
        {"明", "ming2", 8, "日,月", ""},
        {"中", "zhong1,zhong4", 4, "", ""},
        {"行", "xing2,hang2", 6, "", ""},
        {"十", "shi2", 2, "", "横 竖"},
        {"人", "ren2", 2, "", "撇 捺"},
        {"好", "hao3,hao4", 6, "女,子", ""},
        {"河", "he2", 8, "氵,可", ""},
        {"了", "le5,liao3", 2, "", ""},
        {"长", "chang2,zhang3", 4, "", ""},
        {"又", "you4", 2, "", "横撇 捺"},
        {"字", "zi4", 6, "", "点 点 横钩 横撇 竖钩 横"},
        {"心", "xin1", 4, "", "点 卧钩 点 点"},
        {"那", "na4", 6, "", "横折钩 横 横 撇 横撇弯钩 竖"},
    };
    for (const Fact& f : facts) {
        const QString c = QString::fromUtf8(f.character);
        SCOPED_TRACE(f.character);
        const QStringList* row = data().rowOf(c);
        // Fatal, because row is dereferenced just below.
        ASSERT_NE(row, nullptr);
        // Readings are checked one by one, so the table may hold more of them than the fact names,
        // in another order.
        for (const QString& r : listOf(QString::fromUtf8(f.readings)))
            EXPECT_TRUE(listOf(row->value(1)).contains(r)) << row->value(1).toStdString();
        // The count is checked in two places, the stroke lines and column 2 of the character
        // table, because either could be wrong alone.
        EXPECT_EQ(StrokeCount(data().strokeLines, c), f.strokes);
        EXPECT_EQ(row->value(2).toInt(), f.strokes);
        if (*f.components) {
            // Compared as a whole string, so the order of the parts counts too: "日,月" passes and
            // "月,日" does not.
            EXPECT_EQ(data().components.valueOf(c), QString::fromUtf8(f.components));
        }
        if (*f.strokeNames) {
            // strokeLines alternates a character with its stroke names, so the names stand one
            // place after the character. For an absent character indexOf gives -1, and the sum 0
            // then picks the first character of the list, which can't equal a list of names.
            EXPECT_EQ(data().strokeLines.value(data().strokeLines.indexOf(c) + 1), QString::fromUtf8(f.strokeNames));
        }
    }
    // The commonest reading first.
    EXPECT_EQ(listOf(data().rowOf(QStringLiteral("行"))->value(1)).value(0), QStringLiteral("xing2"));
    EXPECT_TRUE(listOf(data().lookAlikes.valueOf(QStringLiteral("人"))).contains(QStringLiteral("入")));
    EXPECT_TRUE(listOf(data().lookAlikes.valueOf(QStringLiteral("己"))).contains(QStringLiteral("已")));
    // Column 5 holds opposites; 小 is expected again among the antonyms that RelationsOf gives for
    // 大 below.
    EXPECT_TRUE(listOf(data().rowOf(QStringLiteral("大"))->value(5)).contains(QStringLiteral("小")));
    // Words with their pinyin tell a polyphonic character's reading.
    EXPECT_EQ(data().wordPinyin.valueOf(QStringLiteral("银行")), QStringLiteral("yin2 hang2"));
    // The same 行 as in 银行, but read xing2 here and hang2 there, so a table that gave each
    // character one fixed reading would fail one of the two.
    EXPECT_EQ(data().wordPinyin.valueOf(QStringLiteral("行走")), QStringLiteral("xing2 zou3"));
    EXPECT_TRUE(data().exampleWords.valuesOf(QStringLiteral("行")).size() >= 2);
    // Pairs of syllables that learners mix up: zh with z here, l with n in the next line.
    EXPECT_TRUE(listOf(data().confusablePinyin.valueOf(QStringLiteral("zhi1"))).contains(QStringLiteral("zi1")));
    EXPECT_TRUE(listOf(data().confusablePinyin.valueOf(QStringLiteral("lan2"))).contains(QStringLiteral("nan2")));
    EXPECT_TRUE(listOf(SoundAlikeCharacters(kPaths.at(PathId::SamePronoHanZiStore), QStringLiteral("ming2")))
                    .contains(QStringLiteral("名")));

    // What the relations workspace shows of 明 and of 大.
    const CharacterRelations ming = RelationsOf(data(), kPaths.at(PathId::SamePronoHanZiStore), QStringLiteral("明"));
    EXPECT_EQ(ming.components, (QStringList{QStringLiteral("日"), QStringLiteral("月")}));
    // 明 has the single reading ming2, hence one group of sound-alikes. The check is fatal because
    // element 0 is read next.
    ASSERT_EQ(ming.soundAlikes.size(), 1u);
    EXPECT_TRUE(ming.soundAlikes[0].second.contains(QStringLiteral("名")));
    // The group for ming2 would naturally hold 明 itself, so RelationsOf has to leave out the
    // character asked about.
    EXPECT_FALSE(ming.soundAlikes[0].second.contains(QStringLiteral("明")));
    EXPECT_TRUE(ming.antonyms.contains(QStringLiteral("暗")));
    const CharacterRelations big = RelationsOf(data(), kPaths.at(PathId::SamePronoHanZiStore), QStringLiteral("大"));
    EXPECT_TRUE(big.lookAlikes.contains(QStringLiteral("太")));
    EXPECT_EQ(big.soundAlikes.size(), 2u); // da4 and dai4
    EXPECT_TRUE(big.antonyms.contains(QStringLiteral("小")));
    // A character outside the data must give an empty answer that known() can tell apart, not an
    // error.
    EXPECT_FALSE(RelationsOf(data(), kPaths.at(PathId::SamePronoHanZiStore), QStringLiteral("x")).known());
}

TEST_F(CharacterDataBuilt, NearlyEveryCharacterHasComponentsTheGameCanPutTogether)
{
    // Repeated parts are repeated; the game builds each character from them.
    const struct {
        const char* character;
        const char* components;
    } repeated[] = {
        {"林", "木,木"}, {"森", "木,木,木"}, {"品", "口,口,口"}, {"晶", "日,日,日"}, {"众", "人,人,人"},
        {"从", "人,人"}, {"双", "又,又"},     {"朋", "月,月"},     {"炎", "火,火"},     {"多", "夕,夕"},
        {"昌", "日,日"},
    };
    // Built from the loaded tables, so the checks below go through the game's own look-ups in both
    // directions: from 林 to "木,木" and from "木,木" back to 林.
    const GameTables game = GameTables::from(data());
    for (const auto& r : repeated) {
        const QString c = QString::fromUtf8(r.character);
        EXPECT_EQ(data().components.valueOf(c), QString::fromUtf8(r.components)) << r.character;
        EXPECT_EQ(game.characterOf(QString::fromUtf8(r.components)), c) << r.character;
    }
    EXPECT_EQ(game.componentsOf(QStringLiteral("看")).size(), 2);

    // Every component has its pictures, a part that is no character too
    // (drawn from the character's strokes), and no two characters share a
    // list, so the look-alikes stay apart in the game.
    QSet<QString> pictured;
    {
        KeywordStore db;
        // Only the keys of this store are needed, since the question is whether a part has a
        // picture; whether pictures decode is tested separately.
        ASSERT_EQ(db.open(kPaths.at(*PictureStoreOfKind(100)), false), 0);
        const auto keys = db.queryBlobs(QStringLiteral("select * from tablename"), {}, 0);
        ASSERT_TRUE(keys);
        for (const QByteArray& k : *keys)
            pictured.insert(QString::fromUtf8(k));
    }
    int withComponents = 0;
    QHash<QString, QString> owner;
    QStringList faults;
    for (const QStringList& row : data().characterTable) {
        const QString c = row.value(0);
        const QStringList parts = game.componentsOf(c);
        // A character without parts is no fault by itself; it only lowers the share tested after
        // the loop.
        if (parts.isEmpty())
            continue;
        ++withComponents;
        // One part would leave nothing to put together, and five is the most that a list may hold.
        if (parts.size() < 2 || parts.size() > 5 || !game.listsAgree(c))
            faults.append(c + QStringLiteral(": ") + parts.join(QLatin1Char(',')));
        for (const QString& p : parts)
            if (!pictured.contains(p))
                faults.append(c + QStringLiteral(": no picture of ") + p);
        const QString list = parts.join(QLatin1Char(','));
        // Two characters with the same list would make the way back from parts to character
        // ambiguous. The owner is overwritten after each report, so a third character is reported
        // against the second.
        if (owner.contains(list))
            faults.append(c + QStringLiteral(" and ") + owner.value(list) + QStringLiteral(": ") + list);
        owner.insert(list, c);
    }
    std::printf("[data] components for %d of %d characters\n", withComponents, int(data().characterTable.size()));
    // A share of at least 99% in whole numbers: with 3500 characters, 3465 must have components,
    // since 3465 * 100 equals 99 * 3500. Multiplying both sides avoids rounding in a division.
    EXPECT_GE(withComponents * 100, 99 * int(data().characterTable.size()));
    EXPECT_TRUE(faults.isEmpty()) << faults.mid(0, 20).join(QStringLiteral("; ")).toStdString();
    for (const auto& [a, b] : {std::pair{"己", "已"}, std::pair{"未", "末"}, std::pair{"买", "卖"}})
        EXPECT_TRUE(listOf(data().lookAlikes.valueOf(QString::fromUtf8(a))).contains(QString::fromUtf8(b))) << a;

    // The relations page and the tool name a stroke part by its stroke.
    const CharacterRelations ren = RelationsOf(data(), kPaths.at(PathId::SamePronoHanZiStore), QStringLiteral("人"));
    // 人 has no smaller characters inside it, so its parts are two strokes, shown by their names in
    // full-width brackets.
    EXPECT_EQ(ren.components, (QStringList{QStringLiteral("（撇）"), QStringLiteral("（捺）")}));
    QProcess tool;
    tool.start(QStringLiteral(LUMO_BUILD_BIN) + QStringLiteral("/lumo-tool"), {QStringLiteral("hanzi"), QStringLiteral("森")});
    // Fatal, because output read before the tool ends could be incomplete.
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(tool.readAllStandardOutput()).contains(QStringLiteral("components:    木 木 木")));
}

TEST_F(CharacterDataBuilt, EveryCommonCharacterHasReadingsStrokesAnAnimationAndEveryPicture)
{
    // Fixes the size of the table, so that a character lost in the build can't go unnoticed by the
    // loop over the rows below.
    ASSERT_EQ(data().characterTable.size(), 3500u);
    QHash<QString, int> strokesInData;
    // Counts the entries of the "strokes" array in each JSON blob. A blob that doesn't parse
    // counts as 0 strokes and so disagrees with the table later.
    for (const auto& [key, json] : rows(PathId::SwfStore, 1))
        strokesInData.insert(key, int(QJsonDocument::fromJson(json)[QLatin1String("strokes")].toArray().size()));
    QSet<QString> animated;
    // Looks at the file signature only; a sample of the animations is decoded in a later test.
    for (const auto& [key, gif] : rows(PathId::HanZiGifStore, 1))
        if (gif.startsWith("GIF89a"))
            animated.insert(key);
    QSet<QString> stepPictures;
    // A key here is the character followed by a stroke number, such as 十1 and 十2.
    for (const auto& [key, png] : rows(PathId::HanZiBiHuaPngStore, 1))
        stepPictures.insert(key);
    const PathId characterStores[] = {PathId::HanZiWeakGrayPngStore,       PathId::HZOnePartFormGreenPngStore,
                                      PathId::HZEryPartFormPngStore,       PathId::HZWeakBlackNoGridPngStore,
                                      PathId::HZGreenNoGridPngStore,       PathId::HZBlueNoGridPngStore,
                                      PathId::BookWeakBlackHanZiPngStore, PathId::BookWeakGrayHanZiPngStore};
    // Holds one set of keys for each entry of characterStores, in the same order, so that an index
    // into one also names the store in the other.
    std::vector<QSet<QString>> pictured;
    for (PathId store : characterStores) {
        QSet<QString> keys;
        for (const auto& [key, png] : rows(store, 1))
            keys.insert(key);
        pictured.push_back(keys);
    }
    QStringList faults;
    for (const QStringList& row : data().characterTable) {
        const QString c = row.value(0);
        const int strokes = StrokeCount(data().strokeLines, c);
        if (row.value(1).isEmpty())
            faults.append(c + QStringLiteral(": no reading"));
        // The three counts must agree. Zero is tested by itself, because a character missing from
        // every source would give 0 each time and seem consistent.
        if (strokes == 0 || strokes != strokesInData.value(c) || row.value(2).toInt() != strokes)
            faults.append(c + QStringLiteral(": %1 strokes, the stroke data %2").arg(strokes).arg(strokesInData.value(c)));
        if (!animated.contains(c))
            faults.append(c + QStringLiteral(": no animation"));
        // For 十 with 2 strokes, 十2 must exist and 十3 must not. The second half catches pictures
        // made from a different stroke count.
        if (!stepPictures.contains(c + QString::number(strokes)) || stepPictures.contains(c + QString::number(strokes + 1)))
            faults.append(c + QStringLiteral(": stroke pictures do not end at stroke %1").arg(strokes));
        for (std::size_t s = 0; s < pictured.size(); ++s)
            if (!pictured[s].contains(c))
                faults.append(c + QStringLiteral(": no picture in ") + kPaths.relative(characterStores[s]));
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults, first: " << faults.mid(0, 10).join(QStringLiteral("; ")).toStdString();
}

// The stores of PNG pictures.
const PathId kPictureStores[] = {PathId::PinYinPngStore,         PathId::HanZiWeakGrayPngStore,
                                 PathId::PinYinBlackShowPngStore, PathId::HZOnePartFormGreenPngStore,
                                 PathId::HZEryPartFormPngStore,  PathId::HZWeakBlackNoGridPngStore,
                                 PathId::HZGreenNoGridPngStore,  PathId::HZBlueNoGridPngStore,
                                 PathId::BookWeakBlackHanZiPngStore, PathId::BookWeakGrayHanZiPngStore,
                                 PathId::HanZiBiHuaPngStore};

TEST_F(CharacterDataBuilt, EveryPictureAnimationAndPronunciationDecodes)
{
    int pictures = 0;
    QStringList broken;
    for (PathId store : kPictureStores) {
        for (const auto& [key, png] : rows(store, 1)) {
            QImage image;
            // Naming the format makes the decoder expect PNG, so a picture stored in another
            // format counts as broken.
            if (!image.loadFromData(png, "PNG") || image.isNull())
                broken.append(kPaths.relative(store) + QLatin1Char(' ') + key);
            ++pictures;
        }
    }
    // Guards against empty stores: rows() returns nothing for a store it can't open, and the loop
    // would then find nothing broken.
    EXPECT_GT(pictures, 60000);
    EXPECT_TRUE(broken.isEmpty()) << broken.mid(0, 10).join(QStringLiteral("; ")).toStdString();

    // Animations: a sample of characters read frame by frame.
    int checked = 0;
    for (const auto& [key, gif] : rows(PathId::HanZiGifStore, 1)) {
        // Takes rows 0, 50, 100 and so on, because decoding every animation would be slow.
        if (checked++ % 50 != 0)
            continue;
        QBuffer buffer;
        buffer.setData(gif);
        // The reader works on the buffer and doesn't copy it, so the buffer must be declared first
        // and live longer.
        QImageReader reader(&buffer, "gif");
        EXPECT_TRUE(reader.supportsAnimation()) << key.toStdString();
        // Frames are counted and the first one is decoded, so a valid header with nothing usable
        // behind it fails.
        EXPECT_GT(reader.imageCount(), 5) << key.toStdString();
        EXPECT_FALSE(reader.read().isNull()) << key.toStdString();
    }

    // Pronunciations: MPEG audio frames, every character and phrase, none
    // shorter than a tenth of a second (a neutral-tone "le" is short).
    int sounds = 0;
    QStringList silent;
    for (const auto& [key, mp3] : rows(PathId::HanZiMp3Store, 5)) {
        ++sounds;
        // The size is tested first, so the two byte reads can't go past the end of an empty blob.
        // An MPEG audio frame starts with eleven set bits: 0xFF, then the top three bits of the
        // next byte, as in 0xFB, where 0xFB & 0xE0 is 0xE0. A blob that starts with a tag and not
        // a frame is refused too.
        if (mp3.size() < 400 || uchar(mp3[0]) != 0xFF || (uchar(mp3[1]) & 0xE0) != 0xE0)
            silent.append(key);
    }
    EXPECT_GT(sounds, 3500);
    EXPECT_TRUE(silent.isEmpty()) << silent.mid(0, 10).join(QStringLiteral("; ")).toStdString();
}

// The picture, stroke, animation and sound stores hold their rows with
// little of their pages left empty.
TEST_F(CharacterDataBuilt, StoresLeaveLittleOfTheirPagesEmpty)
{
    std::vector<PathId> stores(std::begin(kPictureStores), std::end(kPictureStores));
    // The three stores that hold no PNG pictures are added here, so the size check covers them
    // without the PNG test trying to decode them.
    stores.insert(stores.end(), {PathId::HanZiGifStore, PathId::SwfStore, PathId::HanZiMp3Store});
    qint64 files = 0;
    qint64 rows = 0;
    for (PathId store : stores) {
        // The cast makes length() count the bytes of the key and not its characters: 明 counts as 3
        // in UTF-8, not 1. The sound store names its data column differently, hence the choice of
        // name.
        const auto bytes = QueryStore(kPaths.at(store), false,
                                      QStringLiteral("select sum(length(cast(strkeyword as blob))) + sum(length(%1)) "
                                                     "from tablename")
                                          .arg(store == PathId::HanZiMp3Store ? "mp3data" : "blobdata"));
        ASSERT_TRUE(bytes && bytes->rows.size() == 1) << kPaths.relative(store).toStdString();
        // Adds the bytes of keys and data only. Other columns, such as the phrase text in the
        // sound store, count towards the allowed overhead.
        rows += bytes->rows.front().value(0).toLongLong();
        files += QFileInfo(kPaths.at(store)).size();
    }
    // Makes sure there is real data to measure before the ratio is judged.
    ASSERT_GT(rows, 100'000'000);
    // Files may be at most a tenth larger than their data: 100,000,000 bytes of rows allow just
    // under 110,000,000 bytes of files. The multiplication has to come first, because 110 / 100
    // alone is 1 in whole numbers.
    EXPECT_LT(files, rows * 110 / 100) << files << " bytes of stores for " << rows << " bytes of rows";
}

TEST_F(CharacterDataBuilt, TablesHoldTheirLayouts)
{
    EXPECT_GT(data().wordPinyin.size(), 20000);
    // A step of 97 samples the list from start to end without testing each of its more than 20000
    // words.
    for (int i = 0; i < data().wordPinyin.size(); i += 97) {
        EXPECT_EQ(data().wordPinyin.keys[i].size(), 2) << data().wordPinyin.keys[i].toStdString();
        // One syllable for each of the two characters, separated by a single space, as in "yin2
        // hang2".
        EXPECT_EQ(data().wordPinyin.values[i].split(QLatin1Char(' ')).size(), 2);
    }
    EXPECT_TRUE(data().punctuation.contains(QStringLiteral("，")));
    EXPECT_TRUE(data().punctuation.contains(QStringLiteral("。")));
    // Two entries for each of the 3500 characters: the character, then its stroke names.
    EXPECT_EQ(data().strokeLines.size(), 7000);
    // gameComponents is a flat list in groups of three: the character, its parts with commas, and
    // the same parts in brackets. One missing entry would shift each later group, so this is
    // checked before the loop reads i + 1 and i + 2.
    ASSERT_EQ(data().gameComponents.size() % 3, 0);
    for (qsizetype i = 0; i < data().gameComponents.size(); i += 3) {
        const QStringList parts = listOf(data().gameComponents[i + 1]);
        // Splitting at either bracket turns "[日][月]" into 日 and 月, because the empty pieces
        // between brackets are skipped. The result must equal the comma list in content and order.
        const QStringList bracketed =
            data().gameComponents[i + 2].split(QRegularExpression(QStringLiteral("[\\[\\]]")), Qt::SkipEmptyParts);
        EXPECT_EQ(parts, bracketed) << data().gameComponents[i].toStdString();
        EXPECT_GE(parts.size(), 2);
        EXPECT_LE(parts.size(), 5);
    }
    EXPECT_GT(data().gameComponents.size() / 3, 2000);
    // A flat list of pairs, so an odd size would mean that an entry is missing.
    ASSERT_EQ(data().relatedCharacters.size() % 2, 0);
    EXPECT_TRUE(data().relatedCharacters.contains(QStringLiteral("青")));
    ASSERT_EQ(data().characterInformation.size() % 2, 0);
    // Idioms are four characters; two-part sayings hold a full-width comma.
    int idioms = 0, twoPart = 0;
    for (const QString& s : data().sayings.keys) {
        // The comma is tested first, so a short two-part saying of four characters isn't counted
        // as an idiom. The search starts at position 1 because a comma at the very start would
        // leave no first part.
        if (s.indexOf(QStringLiteral("，"), 1) > 0)
            ++twoPart;
        else if (s.size() == 4)
            ++idioms;
    }
    EXPECT_GE(idioms, 200);
    EXPECT_GE(twoPart, 50);
    EXPECT_GE(data().phrases.size(), 10000);
    EXPECT_GE(data().sentencePool.size(), 1000);
    // Longest phrases first, so a long phrase is found before the short ones inside it.
    for (qsizetype i = 1; i < data().extractionPhrases.size(); ++i)
        ASSERT_GE(data().extractionPhrases[i - 1].size(), data().extractionPhrases[i].size());
}

TEST_F(CharacterDataBuilt, LumoToolPrintsACharacterAndExtractsAPicture)
{
    // One process object serves the three runs below; each start needs the run before it to have
    // ended, which the fatal waits ensure.
    QProcess tool;
    tool.start(QStringLiteral(LUMO_BUILD_BIN) + QStringLiteral("/lumo-tool"), {QStringLiteral("hanzi"), QStringLiteral("明")});
    ASSERT_TRUE(tool.waitForFinished(30000));
    const QString out = QString::fromUtf8(tool.readAllStandardOutput());
    EXPECT_EQ(tool.exitCode(), 0);
    EXPECT_TRUE(out.contains(QStringLiteral("míng (ming2)"))) << out.toStdString();
    // The bracket is left open in the expected text, so only the count and the first four stroke
    // names are fixed.
    EXPECT_TRUE(out.contains(QStringLiteral("8 (竖 横折 横 横"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("components:    日 月"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("明天"))) << out.toStdString();

    const QString picture = QStringLiteral(LUMO_BUILD_BIN) + QStringLiteral("/AppData/temp/test-picture.png");
    tool.start(QStringLiteral(LUMO_BUILD_BIN) + QStringLiteral("/lumo-tool"),
               {QStringLiteral("picture"), QStringLiteral("200"), QStringLiteral("明"), picture});
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(tool.exitCode(), 0);
    // Loads the written file back; a missing or damaged file gives a null image.
    EXPECT_FALSE(QImage(picture).isNull());
    // Removed so that the picture doesn't stay behind in the build's temp folder.
    QFile::remove(picture);
    tool.start(QStringLiteral(LUMO_BUILD_BIN) + QStringLiteral("/lumo-tool"),
               {QStringLiteral("picture"), QStringLiteral("3"), QStringLiteral("明"), picture});
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(tool.exitCode(), 1); // kind 3 is no store
}

// No pool a pupil meets (cards and their phrases, test papers, the game,
// relations, sentences, sayings) holds a word of our list of words
// unsuitable for children.
TEST_F(CharacterDataBuilt, NoPoolHoldsAnUnsuitableWord)
{
    const QStringList listed = ReadHanziLists(QStringLiteral(LUMO_SOURCE_DIR "/content/hanzi")).unsuitable;
    // With an empty list the search below would find nothing and pass, so the list must have a
    // plausible size first.
    ASSERT_GE(listed.size(), 200);
    for (const char* w : {"他妈的", "汉奸", "党校"})
        EXPECT_TRUE(listed.contains(QString::fromUtf8(w))) << w;
    const CharacterData& d = data();
    QStringList cardPhrases;
    // Column 1 of the sound store is the text of the card, kept as UTF-8, while column 5 is the
    // audio.
    for (const auto& [key, text] : rows(PathId::HanZiMp3Store, 1))
        cardPhrases.append(QString::fromUtf8(text));
    // More than the 3500 single characters, so phrases must be among the texts as well.
    ASSERT_GT(cardPhrases.size(), 3500);
    QStringList characterRows;
    for (const QStringList& row : d.characterTable)
        characterRows.append(row.join(QLatin1Char('\t')));
    QStringList relations;
    for (const QStringList& row : d.wordRelations)
        relations.append(row.join(QLatin1Char('\t')));
    // The names are shown by SCOPED_TRACE when a check fails, which tells which pool the word came
    // from. A new pool that pupils meet has to be added here to be covered.
    const std::vector<std::pair<const char*, QStringList>> pools{
        {"character table", characterRows},
        {"two-character words", d.wordPinyin.keys},
        {"example words", d.exampleWords.values},
        {"question words", d.phrases},
        {"sayings", d.sayings.keys + d.sayings.values},
        {"game information", d.characterInformation},
        {"extraction phrases", d.extractionPhrases},
        {"sentences", d.sentencePool},
        {"word relations", relations},
        {"card phrases", cardPhrases},
    };
    for (const auto& [pool, items] : pools) {
        SCOPED_TRACE(pool);
        // An empty pool would pass the search without proving anything.
        EXPECT_FALSE(items.isEmpty());
        QStringList found;
        for (const QString& item : items)
            for (const QString& w : listed)
                if (item.contains(w))
                    found.append(w + QStringLiteral(" in ") + item);
        EXPECT_EQ(found, QStringList());
    }
}

} // namespace
} // namespace lumo

namespace lumo {
namespace {

// A stroke replayed as a child might draw it: evenly sampled, shifted a
// little, with a wobble of `wobble` (parts of the square).
std::vector<QPointF> replayed(const std::vector<QPointF>& median, double size, double shift, double wobble)
{
    std::vector<QPointF> track;
    // Resampling to 40 points gives even spacing, since a stored median may have few points and
    // uneven gaps.
    const std::vector<QPointF> even = Resampled(median, 40);
    for (std::size_t i = 0; i < even.size(); ++i) {
        const QPointF p = StrokeBoxToSquare(even[i], size);
        // Shift and wobble are parts of the square's side: with size 400, a shift of 0.03 moves
        // both axes by 12 and a wobble of 0.01 sways by up to 4. Sine and cosine run at different
        // rates, so the track wavers in changing directions and not along one diagonal. There is
        // no random part, so each run draws the same track.
        track.emplace_back(p.x() + size * (shift + wobble * std::sin(i * 0.9)),
                           p.y() + size * (shift + wobble * std::cos(i * 1.7)));
    }
    return track;
}

double pathLength(const std::vector<QPointF>& line)
{
    // The length is in the units of the points passed in. A line with fewer than two points has
    // length 0.
    double total = 0;
    for (std::size_t i = 1; i < line.size(); ++i)
        total += std::hypot(line[i].x() - line[i - 1].x(), line[i].y() - line[i - 1].y());
    return total;
}

TEST(StrokeMatchingOnRealCharacters, RightStrokesPassReversedMisplacedAndOutOfOrderOnesDoNot)
{
    const AppPaths paths{QStringLiteral(LUMO_BUILD_BIN)};
    const double size = 400;
    int right = 0, refused = 0, rightCases = 0, wrongCases = 0;
    QStringList faults;
    for (const char* c : {"十", "学", "我", "永", "明", "心", "飞", "国", "爱", "写"}) {
        const auto strokes = LoadCharacterStrokes(paths.at(PathId::SwfStore), QString::fromUtf8(c));
        ASSERT_TRUE(strokes) << c;
        // Each stroke is tried against its own median, with three right tracks and up to three
        // wrong ones, so 十 with its 2 strokes adds 6 right cases.
        for (int i = 0; i < strokes->count(); ++i) {
            const auto& median = strokes->medians[i];
            // Right: a steady hand, a wobbly one, one a little off.
            for (const auto& [shift, wobble] : {std::pair{0.0, 0.01}, std::pair{0.03, 0.025}, std::pair{-0.05, 0.015}}) {
                ++rightCases;
                if (CheckStroke(replayed(median, size, shift, wobble), median, size).right)
                    ++right;
                else
                    faults.append(QStringLiteral("%1 stroke %2 refused (shift %3)").arg(QString::fromUtf8(c)).arg(i + 1).arg(shift));
            }
            // Wrong: backwards (strokes long enough to have a direction), a
            // third of the square away, or the next stroke in its place.
            std::vector<std::vector<QPointF>> wrong;
            // The limit is about 307 units of the 1024-unit box. A shorter stroke is skipped,
            // since its two ends lie too close together for its direction to be judged.
            if (pathLength(median) > 1024 * 0.3)
                wrong.emplace_back(median.rbegin(), median.rend());
            std::vector<QPointF> away = median;
            // Moves the stroke 340 of 1024 units up or down, about 0.33 of the side. The direction
            // depends on the height, so that the stroke moves towards the other half: 500 becomes
            // 160 and 300 becomes 640.
            for (QPointF& p : away)
                p += QPointF(0, p.y() > 450 ? -340 : 340);
            wrong.push_back(away);
            // The last stroke has no successor, so it gets no out-of-order case.
            if (i + 1 < strokes->count()) {
                const auto& next = strokes->medians[i + 1];
                // Size 1 gives coordinates as parts of the square, so the distances below can be
                // compared with 0.25 directly.
                const QPointF a = StrokeBoxToSquare(median.front(), 1), b = StrokeBoxToSquare(next.front(), 1);
                const QPointF e = StrokeBoxToSquare(median.back(), 1), f = StrokeBoxToSquare(next.back(), 1);
                // The next stroke counts as wrong only if its start or its end lies more than a
                // quarter of the side away. When both ends are near, the two strokes are so alike
                // that a tolerant check may accept either.
                if (std::hypot(a.x() - b.x(), a.y() - b.y()) > 0.25 || std::hypot(e.x() - f.x(), e.y() - f.y()) > 0.25)
                    wrong.push_back(next);
            }
            for (const auto& w : wrong) {
                ++wrongCases;
                // The wrong tracks get no shift and only the smallest wobble, so a refusal comes
                // from the wrong stroke itself and not from a shaky hand.
                if (!CheckStroke(replayed(w, size, 0.0, 0.01), median, size).right)
                    ++refused;
                else
                    faults.append(QStringLiteral("%1 stroke %2: a wrong stroke passed").arg(QString::fromUtf8(c)).arg(i + 1));
            }
        }
    }
    std::printf("[strokes] %d of %d right strokes pass, %d of %d wrong ones are refused\n", right, rightCases, refused,
                wrongCases);
    // No misjudged stroke is tolerated in either direction, so loosening CheckStroke to accept
    // more shaky tracks shows at once if it lets a wrong one through.
    EXPECT_EQ(right, rightCases) << faults.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(refused, wrongCases) << faults.join(QStringLiteral("; ")).toStdString();
}

} // namespace
} // namespace lumo
