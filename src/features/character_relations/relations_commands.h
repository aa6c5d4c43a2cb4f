#pragma once
// The commands of 汉字关联 on the text area of "会话目录": the relations
// workspace (32930), the characters (32937) and phrases (32984) of its text,
// the sentences of its phrases (32881), and the character import (32872).

#include "core/app_state.h"
#include "core/notice_sink.h"
#include "core/text_area.h"

#include <functional>

namespace lumo {

struct CharacterData;

class RelationsCommands {
public:
    RelationsCommands(AppState& state, NoticeSink& notices, std::function<const CharacterData&()> data);

    // The text area of "会话目录"; the commands do nothing without it.
    void setArea(TextArea* area) { area_ = area; }
    // The window: the pane of a mode shown, or every pane hidden.
    void setPanes(std::function<void(int)> showModePane, std::function<void()> hideAllPanes);

    // 32930: an empty text area of "会话目录" in sight, the workspace of the
    // relations (ActivityMode 62); no library text is loaded any more.
    void showRelations();
    // 32937: the area's text becomes its common characters, one a line.
    void extractCharacters();
    // 32984: the area's text becomes its phrases, one a line, longest first.
    void extractPhrases();
    // 32881: the area's phrases become two sentences each.
    void pickSentences();
    // The pick after a change of the animation size: only in the relations
    // workspace, where the area holds the pupil's phrases, and without the
    // notice when there are none (elsewhere the area holds a text).
    void pickSentencesAfterSizeChange();
    // 32872: the character import opened, or closed with every pane hidden.
    void toggleCharacterImport();

private:
    bool busy() const;

    AppState& state_;
    NoticeSink& notices_;
    std::function<const CharacterData&()> data_;
    TextArea* area_ = nullptr;
    std::function<void(int)> showModePane_;
    std::function<void()> hideAllPanes_;
};

} // namespace lumo
