/*
 * Builds a small CharacterData by hand and turns it into the CopybookTables that the copybook
 * tests look characters up in. The lists of keys and values are matched by position, so an entry
 * added to one needs its partner at the same index in the other.
 */
#pragma once
// A small character table for the copybook tests: a few characters, two
// polyphonic ones (行 and 长), the words 银行 and 行走, punctuation.

#include "features/copybooks/character_lists.h"

namespace lumo::testing {

inline CopybookTables SmallCopybookTables()
{
    CharacterData data;
    // Several readings of one character are joined by commas without spaces, as in "xing2,hang2".
    const char* rows[][2] = {{"你", "ni3"},   {"好", "hao3"},  {"银", "yin2"},  {"行", "xing2,hang2"},
                             {"走", "zou3"},  {"长", "chang2,zhang3"}, {"大", "da4"}, {"学", "xue2"},
                             {"生", "sheng1"}, {"一", "yi1"},  {"二", "er4"},   {"零", "ling2"}};
    for (const auto& r : rows)
        data.characterTable.push_back({QString::fromUtf8(r[0]), QString::fromUtf8(r[1]), {}, {}, {}, {}});
    data.wordPinyin.keys = {QStringLiteral("银行"), QStringLiteral("行走"), QStringLiteral("你好"),
                            QStringLiteral("学生")};
    data.wordPinyin.values = {QStringLiteral("yin2 hang2"), QStringLiteral("xing2 zou3"), QStringLiteral("ni3 hao3"),
                              QStringLiteral("xue2 sheng1")};
    data.punctuation = {QStringLiteral("，"), QStringLiteral("。"), QStringLiteral("！"), QStringLiteral(","),
                        QStringLiteral("("), QStringLiteral(")")};
    // Lines alternate between a character and its strokes; the spacing between the strokes is
    // uneven.
    data.strokeLines = {QStringLiteral("你"), QStringLiteral("撇  竖   撇 点 横钩 竖钩 撇"), QStringLiteral("好"),
                        QStringLiteral("撇点 撇 横 横撇 竖钩 横")};
    // 行 appears twice as a key, once for each of its two example words.
    data.exampleWords.keys = {QStringLiteral("你"), QStringLiteral("行"), QStringLiteral("行")};
    data.exampleWords.values = {QStringLiteral("你好"), QStringLiteral("银行"), QStringLiteral("行走")};
    return CopybookTables::from(data);
}

} // namespace lumo::testing
