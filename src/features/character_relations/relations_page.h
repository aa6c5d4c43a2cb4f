#pragma once
// What the pupil sees in the relations workspace: for each character typed
// into the text area of "会话目录", its readings, components, look-alikes,
// sound-alikes, synonyms and antonyms, as a small HTML page.

#include "stores/character_relations.h"

#include <QString>
#include <vector>

namespace lumo {

inline const QString kRelationsEmptyPage
    = QStringLiteral("在左边的文本框里输入汉字，这里就显示每个汉字的部件、形近字、同音字、近义字和反义字。");

// At most this many characters are shown (the first ones of the text).
constexpr int kMaxRelationCharacters = 30;

QString RelationsPage(const std::vector<CharacterRelations>& characters);

} // namespace lumo
