#pragma once
// The desktop subtitle window: frameless, translucent, always on top, over
// the bottom 300 pixels of the work area. The text is drawn as outlined,
// anti-aliased letters without any background; a left-button drag moves it.

#include "features/desktop_subtitles/desktop_subtitles.h"

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QWidget>

namespace lumo {

class CLyricsWindow final : public QWidget, public SubtitleSurface {
    Q_OBJECT
public:
    static constexpr int kHeight = 300;
    static constexpr qreal kOutlineWidth = 5.0;

    explicit CLyricsWindow(QWidget* parent = nullptr);

    const QString& text() const { return text_; }
    int percent() const { return percent_; }
    QColor textColour() const { return colour_; }

    // SubtitleSurface
    void setShown(bool shown) override;
    void updateText(const QString& text, int percent) override;
    void setTextFont(int pixels) override;
    void setTextColour(int colour) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QString text_;
    int percent_ = 0;
    QFont font_;
    QColor colour_{0xFF, 0x80, 0x00};
    QPoint dragOffset_;
    bool dragging_ = false;
};

} // namespace lumo
