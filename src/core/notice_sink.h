#pragma once
// The one way to tell the learner something: a kind, a text and how many
// seconds it stays on the notice bar.

#include <QString>

namespace lumo {

enum NoticeKind : int {
    NoticeError = 1,
    NoticeWarning = 2,
    NoticeInformation = 3,
};

class NoticeSink {
public:
    virtual ~NoticeSink() = default;
    virtual void showNotice(int kind, const QString& text, int seconds) = 0;
};

inline const QString kBusyNotice = QStringLiteral("有任务在进行中");
// A command that works on the current text found it empty.
inline const QString kNoTextNotice = QStringLiteral("请先导入文本！");
// At start-up and whenever a practice that listens starts without one.
inline const QString kVoiceEngineFailedNotice = QStringLiteral("语音引擎初始化失败！");
inline const QString kNoMicrophoneNotice = QStringLiteral("请插入话筒，否则软件无法正常运行。");

} // namespace lumo
