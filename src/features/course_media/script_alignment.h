#pragma once
// Timing an editor script automatically: its English lines aligned with the
// sound of the medium (the recogniser's AlignSentences, the medium decoded
// by ffmpeg), and the times found put into the script. Runs on a worker
// thread; the Chinese lines are never touched.

#include "engines/recogniser/sentence_aligner.h"
#include "features/course_media/script_editor.h"

#include "core/timer_host.h"

#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace lumo {

class ProcessRegistry;
class PronunciationDictionary;

inline const QString kAlignNoSpeech = QStringLiteral("自动对齐失败：媒体里没有找到课文的语音。");
inline const QString kAlignUndecodable = QStringLiteral("自动对齐失败：媒体文件无法解码（%1）。");
inline const QString kAlignFailed = QStringLiteral("自动对齐失败：%1");
inline const QString kAlignDone = QStringLiteral("自动对齐完成：%1句中对上了%2句。");
inline const QString kAlignUntimed = QStringLiteral("没有对上的句子不标时间，课件不显示这些句子。");
inline const QString kAlignProgress = QStringLiteral("正在对齐：%1%");
inline const QString kAlignBusy = QStringLiteral("正在自动对齐，请稍候。");
inline const QString kAlignNeedsMedium = QStringLiteral("请先打开媒体文件和它的课文，再自动对齐。");
inline const QString kAlignAsk = QStringLiteral(
    "有%1句已经标记了时间。\n“全部重新对齐”：这些句子也换成自动对齐的时间；\n“只对齐未标记的”：手工标记的时间保持不变。");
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

// "自动对齐" of the subtitle editor: the editor's script timed on a worker
// while the editor goes on; every kPollMs the progress is shown ("正在对齐：
// 35%"), and at the end the times go into the script and a notice tells how
// it went. Sentences marked by hand are only replaced when asked to.
class EditorAlignment final : public TimerClient {
public:
    static constexpr int kPollTimer = 112;
    static constexpr int kPollMs = 200;

    struct Setup {
        QString modelFolder;
        QString dictionaryPath;
        ProcessRegistry* registry = nullptr;
        QString ffmpeg = QStringLiteral("ffmpeg");
    };
    EditorAlignment(TimerClock& clock, NoticeSink& notices, ScriptEditor& editor, Setup setup);
    // Stops a run and waits for its worker.
    ~EditorAlignment() override;
    EditorAlignment(const EditorAlignment&) = delete;
    EditorAlignment& operator=(const EditorAlignment&) = delete;

    // Whether to ask first: sentences have been marked by hand.
    bool needsAsking() const { return editor_.markedCount() > 0; }
    // Times the editor's sentences; `keepMarked`: only those without a
    // start. False (and told why) when no medium is open or one runs.
    bool start(bool keepMarked);
    // Cancels a run and waits for its worker; the script is left as it was.
    void stop();
    bool running() const { return worker_.joinable(); }
    // The status bar's text while it runs, empty at the end.
    void setProgressShown(std::function<void(const QString&)> f) { progressShown_ = std::move(f); }

    void onTimer(int id) override;

private:
    struct Shared {
        std::atomic<int> percent{0};
        std::atomic<bool> cancelled{false};
        std::atomic<bool> done{false};
        ScriptAlignment alignment; // written by the worker before done
    };
    void finish();

    TimerHost timers_;
    NoticeSink& notices_;
    ScriptEditor& editor_;
    Setup setup_;
    std::unique_ptr<PronunciationDictionary> dictionary_;
    std::shared_ptr<Shared> shared_;
    std::thread worker_;
    bool keepMarked_ = true;
    std::function<void(const QString&)> progressShown_;
};

} // namespace lumo
