#pragma once
// The character-assembly game laid out: which characters a game takes from
// the catalogue list, the cell grid of the page area, where each page
// starts, the components a page shuffles into its cells, the page itself
// and the files of the cells' pictures. Pure functions apart from the
// picture files, which are written by the functions that say so.

#include "core/app_paths.h"
#include "features/character_game/game_tables.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace lumo {

inline constexpr int kGameColumns = 8;
inline constexpr int kGameCharacterLimit = 100;

// The looks of a cell's picture: shown, the black copy, selected, and the
// blue copy of a built character.
inline const QString kShownLook = QStringLiteral("HZUI");
inline const QString kBlackLook = QStringLiteral("Black");
inline const QString kSelectedLook = QStringLiteral("Green");
inline const QString kBlueLook = QStringLiteral("Blue");

// Picture kinds of the stores (see ExtractPicture).
inline constexpr int kBlackPictureKind = 100;
inline constexpr int kGreenPictureKind = 101;
inline constexpr int kBluePictureKind = 102;

inline const QString kCellScheme = QStringLiteral("clickhanzi:");

inline const QString kGameLimitNotice = QStringLiteral("一次最多只能设定100个汉字");
inline const QString kNoGameCharactersNotice = QStringLiteral("没有可以使用的汉字！");
inline const QString kNoPageCharactersNotice = QStringLiteral("没有找到适合的汉字！");
inline const QString kWrongCombinationNotice = QStringLiteral("组合方式错误！");
inline const QString kChooseToSplitNotice = QStringLiteral("请先选择要分解的汉字");
inline const QString kCannotSplitNotice = QStringLiteral("您选择的汉字不能分解");
inline const QString kNoRoomToSplitNotice = QStringLiteral("没有空间，不能分解汉字");
inline const QString kPageDoneNotice = QStringLiteral("您已经完成当前页面的练习");
// With the cell number counted from 1.
inline const QString kPictureProgressNotice = QStringLiteral("正在生成第%1个汉字");
// With the hint walk's progress number.
inline const QString kHintProgressNotice = QStringLiteral("正在处理，进度：%1%");
// A page file that cannot be written, with the reason.
inline const QString kPageWriteFailedNotice = QStringLiteral("无法写出游戏页面：%1");
// The page list's items, with the page number.
inline const QString kPageItemText = QStringLiteral("第%1页");

// The characters of a game, in order: each catalogue entry that has
// components (at most kGameCharacterLimit of them; a further one sets
// `notice` to kGameLimitNotice and ends the collecting), then for each of
// them the characters of its related group that have components and are
// not in the game yet.
QStringList GameCharacters(const GameTables& tables, const QStringList& catalogueEntries, QString* notice);

struct PageGeometry {
    int cellSize = 0;
    int rows = 0;
    int cellsPerPage = 0;
    bool operator==(const PageGeometry&) const = default;
};

// Eight columns in a page area of `width` × `height` pixels, less a 60-pixel
// margin across.
PageGeometry GeometryOf(int width, int height);

// The index of each page's first character, as decimal text; the first is
// "0". A page ends before the character whose cells would make it hold
// more than `cellsPerPage` cells.
QStringList PageStarts(const GameTables& tables, const QStringList& characters, int cellsPerPage);

// The components of the characters of page `page` (0-based) whose lists
// agree, in order; `maxComponents` gets the largest count among them.
QStringList PagePool(const GameTables& tables, const QStringList& characters, const QStringList& starts, int page,
                     int* maxComponents);

// The pool spread over as many cells: each item in turn goes to a free cell
// drawn with `random` (n: a number below n) among the free ones.
QStringList ShuffleIntoCells(const QStringList& pool, const std::function<int(int)>& random);

// The game page of `cells` (UTF-8): one table a row of the geometry, one
// linked picture a cell.
QByteArray GamePage(const QStringList& cells, const PageGeometry& geometry);

// The picture file of `cell` in `look` ("HZUI", "Black", "Green", "Blue").
QString CellPicturePath(const AppPaths& paths, const QString& look, int cell);
// The same picture as the page refers to it: ".//png//HZUI-HZ7.png".
QString CellPictureSource(const QString& look, int cell);
// The script that shows `source` in the picture of `cell`.
QString CellPictureScript(int cell, const QString& source);
// The page file of page `pageNumber` (from 1).
QString GamePagePath(const AppPaths& paths, int pageNumber);

// The pictures of `key` in `cell`: the black-pen picture as the shown and
// the black one, the green one as the selected one, and with `blue` the
// blue one. A picture the stores lack is left absent.
void ExtractCellPictures(const AppPaths& paths, const QString& key, int cell, bool blue);
// The grey blank picture over the shown, black and selected pictures of
// `cell` (absent when the blank picture is missing).
void BlankCellPictures(const AppPaths& paths, int cell);
// The pictures of every cell of a page, in order; `progress` (when given)
// hears each cell's number from 1 once its pictures are written. Reads
// nothing but its arguments, so it may run on a worker.
void WriteCellPictures(const AppPaths& paths, const QStringList& cells, const std::function<void(int)>& progress);

// The component an entry of a cell contributes to a combination: an entry
// with a digit stands for component d (counted from 1) of character c, c
// its first character and d its last digit; any other entry, or one whose
// character has no such component, stands for itself.
QString ContributedComponent(const GameTables& tables, const QString& entry);

// The hint: the first character of the table whose component entry holds
// "," and whose components (each once) are all entries of `catalogue`;
// empty when none. `rejected` (when given) hears, for each row passed
// over, (100 + 300 × the rows before it) / the number of table entries.
QString HintCharacter(const GameTables& tables, const QStringList& catalogue,
                      const std::function<void(int)>& rejected = {});

} // namespace lumo
