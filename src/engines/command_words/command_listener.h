#pragma once
// The command words at work: the grammar loaded from "CmdCtrl.xml" becomes
// the recogniser's model, the recogniser listens to the microphone until the
// grammar is released, and each utterance ends as a recognised phrase or as
// a false recognition. Results are read in the event loop of the thread the
// listener lives on (the user-interface thread); nothing waits for the
// recogniser.

#include "core/app_paths.h"
#include "engines/command_words/command_model.h"
#include "engines/command_words/command_run.h"

#include <QObject>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>
#include <functional>

class QProcess;

namespace lumo {

class NoticeSink;
class ProcessRegistry;
class PronunciationDictionary;

inline const QString kGrammarReadFailedNotice = QStringLiteral("语音识别读取词条失败。");
inline const QString kGrammarRulesFailedNotice = QStringLiteral("语音识别设置语法规则失败。");
inline const QString kGrammarSoundFailedNotice = QStringLiteral("语音识别启动声音失败。");

class CommandListener final : public QObject {
    Q_OBJECT
public:
    CommandListener(const AppPaths& paths, const PronunciationDictionary& dictionary, ProcessRegistry& processes,
                    NoticeSink& notices, QObject* parent = nullptr);
    ~CommandListener() override;

    // Listen to a recording instead of the microphone (tests, the tool).
    void setRecording(const QString& file) { recording_ = file; }
    // How many 10 ms frames of silence end an utterance (whole sentences
    // need longer than short answers).
    void setEndSilenceFrames(int frames) { endSilenceFrames_ = frames; }
    // Readings of Chinese characters, for Chinese phrases.
    void setReadings(PinyinTable readings) { readings_ = std::move(readings); }
    // Microphones the system offers now; none makes loading fail.
    void setMicrophoneCount(std::function<int()> count) { microphones_ = std::move(count); }

    // Loads the grammar file and starts listening; on failure the learner is
    // told (one of the three notices) and the result says which step failed.
    CommandGrammarResult load();
    // The same, with the model made on a worker thread (the first loading
    // reads the pronouncing dictionary); `loaded` tells the result. A release
    // or another loading before then makes this one void.
    void loadInBackground();
    // Ends listening on the current grammar.
    void release();
    bool listening() const;
    CommandGrammarResult grammarError() const { return error_; }
    const CommandModel& model() const { return model_; }

    // The latest phrase heard (empty when consumed) and whether the last
    // utterance was none of the phrases.
    QString recognisedPhrase;
    bool falseRecognition = false;

signals:
    void loaded(lumo::CommandGrammarResult result);
    // The recogniser waits for the next answer: once it has settled after
    // starting, and after each utterance.
    void ready();
    void phraseRecognised(const QString& phrase);
    void otherSpeechHeard();

private:
    CommandGrammarResult fail(CommandGrammarResult result, const QString& notice);
    CommandGrammarResult start(CommandGrammarResult prepared, CommandModel model);
    void startProcess();
    void endProcess();
    void settle();
    void read();

    // After its first "Ready...." the recogniser hears the room for half a
    // second (longer while an utterance is open, at most four) before the
    // exercise is told it listens.
    static constexpr int kSettleStepMs = 100;
    static constexpr int kStartupQuietMs = 500;
    static constexpr int kStartupLimitMs = 4000;

    AppPaths paths_;
    const PronunciationDictionary& dictionary_;
    ProcessRegistry& processes_;
    NoticeSink& notices_;
    QString recording_;
    std::function<int()> microphones_;
    PinyinTable readings_;
    int endSilenceFrames_ = kCommandEndSilenceFrames;
    CommandModel model_;
    QPointer<QProcess> process_;
    QByteArray pending_;
    CommandGrammarResult error_ = GrammarLoaded;
    QTimer settle_;
    bool settled_ = false;
    int settlingMs_ = -1; // -1 until the first "Ready...."
    bool heardNoise_ = false;
    bool utteranceOpen_ = false;
    bool restartedForNoise_ = false;
    int generation_ = 0; // of the loadings: a result of an older one is dropped
    QThreadPool pool_;   // last: waits for the worker before the rest goes
};

} // namespace lumo
