#pragma once
// The dialog of the voice pane ("语音库"): one text box filling it, which
// shows the samples of the voice tests and holds the dictation text; while
// dictation hides the text a cover over the box says which line is read.

#include "core/dictation_text.h"
#include "features/voice/voice_pane_text.h"

#include <QWidget>

class QLabel;
class QTextEdit;

namespace lumo {

struct UiSettings;

class CHanZiVoiceDlg final : public QWidget, public VoicePaneText, public DictationTextBox {
    Q_OBJECT
public:
    explicit CHanZiVoiceDlg(QWidget* parent = nullptr);

    // Puts a row of controls above the text box; the dialog owns it.
    void addControls(QWidget* controls);

    QTextEdit* textBox() const { return text_; }
    // Bold, 25 points times the vertical scale, the pane colours of the settings.
    void applyTextFormat(const UiSettings& settings, double scaleY);

    // VoicePaneText
    void setPaneText(const QString& text) override;
    QString paneText() const override;

    // DictationTextBox
    QString dictationText() const override { return paneText(); }
    void setDictationText(const QString& text) override;
    void setReadOnly(bool readOnly) override;
    QString selectLine(int line) override;
    void setTextHidden(bool hidden) override;
    bool textHidden() const;
    void setKeyHandler(std::function<bool(Key)> handler) override { keys_ = std::move(handler); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showCoverLine(int line);

    QTextEdit* text_;
    QLabel* cover_;
    std::function<bool(Key)> keys_;
};

} // namespace lumo
