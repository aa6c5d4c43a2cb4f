/*
 * Holds the fixed table that ties a pane's id to its caption, mode and ribbon category, and looks
 * rows up by id. The table lives as long as the program, so the span and the row pointers handed
 * out stay valid.
 */
#include "pane_table.h"

#include "core/app_state.h"
#include "core/command_ids.h"

namespace lumo {

namespace {
constexpr PaneSpec kPanes[] = {
    {"CHanZiTiePane", pane::Dialogue, "学习拼音", ModeDialogue, true, "对话训练"},
    {"COutlinePane", pane::PinyinOverview, "拼音一览", -1, true, ""},
    {"CHanZiPane", pane::Characters, "学习汉字", ModeCharacters, true, "汉字学习"},
    {"CHanZiGamePane", pane::Game, "汉字拼装", ModeCharacterGame, true, ""},
    {"CTestPane", pane::Lessons, "目录", ModeSentenceLearning, true, "句法学习"},
    {"CHanZiVoicePane", pane::Voice, "", ModeVoice, false, "语音库"},
    {"CMainPlaylistPane", pane::Catalogue, "", ModeCatalogue, false, "会话目录"},
    {"CWordExercisePane", pane::WordExercise, "", ModeWordExercise, false, "书写"},
    {"CSentenceExercisePane", pane::SentenceExercise, "", ModeSentenceExercise, false, ""},
    {"CCreateScriptPane", pane::Script, "", ModeScript, false, ""},
};
} // namespace

std::span<const PaneSpec> paneTable()
{
    return kPanes;
}

const PaneSpec* findPane(int paneId)
{
    // The rows are not in id order (608 stands before 607), so the lookup searches instead of
    // computing an index.
    for (const PaneSpec& p : kPanes)
        if (p.id == paneId)
            return &p;
    return nullptr;
}

} // namespace lumo
