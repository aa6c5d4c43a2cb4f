#pragma once
// The dialog of the voice pane ("语音库"): one text box filling it, which
// shows the samples of the voice tests and holds the dictation text.

#include "features/voice/voice_pane_text.h"

#include <QWidget>

class QTextEdit;

namespace lumo {

struct UiSettings;

class CHanZiVoiceDlg final : public QWidget, public VoicePaneText {
    Q_OBJECT
public:
    explicit CHanZiVoiceDlg(QWidget* parent = nullptr);

    QTextEdit* textBox() const { return text_; }
    // Bold, 25 points times the vertical scale, the pane colours of the settings.
    void applyTextFormat(const UiSettings& settings, double scaleY);

    // VoicePaneText
    void setPaneText(const QString& text) override;
    QString paneText() const override;

private:
    QTextEdit* text_;
};

} // namespace lumo
