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

} // namespace lumo
