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

inline const QString kAlignNoSpeech = QStringLiteral("自动对齐失败：媒体里没有找到课文的语音。");
inline const QString kAlignUndecodable = QStringLiteral("自动对齐失败：媒体文件无法解码（%1）。");
inline const QString kAlignFailed = QStringLiteral("自动对齐失败：%1");
inline const QString kAlignDone = QStringLiteral("自动对齐完成：%1句中对上了%2句。");
inline const QString kAlignUntimed = QStringLiteral("没有对上的句子不标时间，课件不显示这些句子。");
inline const QString kAlignCancelled = QStringLiteral("自动对齐已取消，时间没有改变。");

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

// The script with the times found: a sentence found gets its start and
// end, one not found none (it is exported without a time).
void ApplyAlignment(EditorScript& script, const AlignmentResult& result);

} // namespace lumo
