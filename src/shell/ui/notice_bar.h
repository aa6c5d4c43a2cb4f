#pragma once
// The one-line bar under the ribbon that shows notices; hidden when idle.

#include "shell/notice_board.h"

#include <QFrame>

class QLabel;

namespace lumo {

class NoticeBar final : public QFrame, public NoticeView {
    Q_OBJECT
public:
    explicit NoticeBar(QWidget* parent = nullptr);

    void showNoticeText(int kind, const QString& text) override;
    void hideNotice() override;

    QString text() const;
    int kind() const { return kind_; }

private:
    QLabel* icon_;
    QLabel* text_;
    int kind_ = 0;
};

} // namespace lumo
