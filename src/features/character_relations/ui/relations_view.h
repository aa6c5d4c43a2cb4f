#pragma once
// The relations of the characters typed into "会话目录", beside its text.

#include <QTextBrowser>

namespace lumo {

class RelationsView final : public QTextBrowser {
    Q_OBJECT
public:
    explicit RelationsView(double scaleY, QWidget* parent = nullptr);
    void showPage(const QString& html);
};

} // namespace lumo
