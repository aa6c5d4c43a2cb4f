#pragma once
// Timing an editor script automatically: its English lines aligned with the
// sound of the medium (the recogniser's AlignSentences, the medium decoded
// by ffmpeg), and the times found put into the script. Runs on a worker
// thread; the Chinese lines are never touched.

#include "engines/recogniser/sentence_aligner.h"
#include "features/course_media/script_editor.h"

#include <QString>
#include <atomic>
#include <functional>

namespace lumo {

class ProcessRegistry;
class PronunciationDictionary;

inline const QString kAlignProgress = QStringLiteral("正在对齐：%1%");
inline const QString kAlignNoSpeech = QStringLiteral("自动对齐失败：媒体里没有找到课文的语音。");
inline const QString kAlignUndecodable = QStringLiteral("自动对齐失败：媒体文件无法解码（%1）。");
inline const QString kAlignFailed = QStringLiteral("自动对齐失败：%1");
inline const QString kAlignDone = QStringLiteral("自动对齐完成：%1句中对上了%2句。");
inline const QString kAlignUntimed = QStringLiteral("没有对上的句子保留原来的时间，没有时间的不显示。");
inline const QString kAlignCancelled = QStringLiteral("自动对齐已取消，时间没有改变。");
inline const QString kAlignBusy = QStringLiteral("正在自动对齐，请稍候。");
inline const QString kAlignAskOverwrite =
    QStringLiteral("有%1句已经标记了时间。自动对齐要重新给这些句子定时间吗？\n“是”：全部重新对齐；“否”：只对齐没有时间的句子。");

struct ScriptAlignmentInput {
    QString mediaPath;
    QStringList english;
    QString modelFolder;
    const PronunciationDictionary* dictionary = nullptr;
    ProcessRegistry* registry = nullptr; // may be null
    QString ffmpeg = QStringLiteral("ffmpeg");
    const std::atomic<bool>* cancelled = nullptr;
    std::function<void(int)> progress;
};

struct ScriptAlignment {
    AlignmentResult result;
    bool undecodable = false; // the medium gave no sound (result.error says why)
};

ScriptAlignment AlignScript(const ScriptAlignmentInput& input);

// The notice that tells how an alignment went (failure, or how many found).
QString AlignmentNotice(const ScriptAlignment& alignment);

// Puts the times found into `script`. With `keepMarked` a sentence that has a
// start already keeps its times; otherwise every sentence found gets the
// found times. A sentence not found keeps what it had. Returns how many
// sentences got new times.
int ApplyAlignment(EditorScript& script, const AlignmentResult& result, bool keepMarked);

// How many sentences of the script have a start.
int MarkedCount(const EditorScript& script);

} // namespace lumo
