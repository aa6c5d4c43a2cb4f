#pragma once
// The central text view of the main window: the text of an opened course,
// one course line to a paragraph, with the sentence heard and the passage
// repeated marked. Its context menu reaches the view's commands.

#include "features/course_media/course_view.h"

#include <QTextCharFormat>
#include <QTextEdit>
#include <functional>

class QMenu;

namespace lumo {

class CLumoHanZiView final : public QTextEdit, public CourseViewSurface {
    Q_OBJECT
public:
    explicit CLumoHanZiView(QWidget* parent = nullptr);

    // The menu the view shows on a right click (the caller fills it), and
    // where a left click landed.
    void setMenuFactory(std::function<QMenu*(QWidget*)> f) { menuFactory_ = std::move(f); }
    void setClicked(std::function<void(int)> f) { clicked_ = std::move(f); }

    // CourseViewSurface
    void showText(const QString& text) override;
    int blockStart(int block) const override;
    int blockLength(int block) const override;
    int blockAt(int position) const override;
    int lineHeight() const override;
    int clientHeight() const override;
    int lineTop(int position) const override;
    void scrollLines(int lines) override;
    void setCaret(int position) override;
    void mark(int start, int end, Mark kind) override;
    void unmark(int start, int end) override;
    int selectionStart() const override;
    int selectionEnd() const override;
    QString selectedText() const override;
    void applyFont(const QString& face, int points) override;
    void applyColours(int textColorref, int backgroundColorref) override;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void applyDefaultFormat();
    QTextCharFormat format_;
    std::function<QMenu*(QWidget*)> menuFactory_;
    std::function<void(int)> clicked_;
};

} // namespace lumo
