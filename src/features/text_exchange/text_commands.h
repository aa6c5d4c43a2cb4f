#pragma once
// Import from the clipboard or a text file into the three text areas, export
// to the clipboard, and the append toggle.

#include "core/command_ids.h"
#include "core/app_state.h"
#include "core/notice_sink.h"
#include "core/text_area.h"
#include "core/command_router.h"

namespace lumo {


struct TextAreas {
    TextArea* sentence = nullptr;  // "句法学习"
    TextArea* catalogue = nullptr; // "会话目录"
    TextArea* dialogue = nullptr;  // the script box of "对话训练"
};

class TextCommands {
public:
    TextCommands(AppState& state, NoticeSink& notices, Clipboard& clipboard, TextFilePicker& picker,
                 TextAreas areas, QString programFolder);

    void registerWith(CommandRouter& router);
    // The areas the commands work on; a missing one is left alone.
    void setAreas(TextAreas areas) { areas_ = areas; }

    void importClipboard(int commandId);
    void importFile();
    void toggleAppend();
    void exportArea(int commandId);

private:
    bool refuseWhenBusy();
    // Replaces the area's text, or appends it after a line feed.
    void put(TextArea& area, const QString& text, bool mayAppend);

    AppState& state_;
    NoticeSink& notices_;
    Clipboard& clipboard_;
    TextFilePicker& picker_;
    TextAreas areas_;
    QString programFolder_;
};

inline const QString kClipboardHasNoText = QStringLiteral("剪贴板没有文本。");
inline const QString kClipboardEmpty = QStringLiteral("剪贴板为空！");
inline const QString kNothingToCopy = QStringLiteral("没有文本可以复制！");
inline const QString kCopiedToClipboard = QStringLiteral("已将文本复制到剪贴板。");
// Followed by the reason.
inline const QString kFileUnreadable = QStringLiteral("无法读取这个文本文件！");
inline const QString kFileNotText = QStringLiteral("这不是文本文件，请选择 .txt 文本文件！");

} // namespace lumo
