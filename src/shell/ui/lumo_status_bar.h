#pragma once
// The status bar: program folder, volume, recognition state, microphone level
// and the home link.

#include "core/command_ids.h"
#include <QStatusBar>

class QLabel;
class QProgressBar;
class QSlider;
class QToolButton;

namespace lumo {

class LumoStatusBar final : public QStatusBar {
    Q_OBJECT
public:
    static constexpr int kFolderId = command::OpenProgramFolder;
    static constexpr int kVolumeIconId = command::ApplyVolume;
    static constexpr int kSliderId = command::VolumeSlider;

    explicit LumoStatusBar(QWidget* parent = nullptr);

    int volume() const;
    void setVolume(int volume);
    void setRecognitionText(const QString& text);
    QString recognitionText() const;
    void setLevel(int level);
    int level() const;
    void setLevelVisible(bool visible);
    // A red note of why the voices cannot speak; hidden when empty.
    void setVoiceProblem(const QString& problem);
    QString voiceProblem() const;
    // "今天有12项需要复习"; hidden for 0.
    void setReviewCount(int count);
    QString reviewText() const;
    // A long task's progress; hidden when empty.
    void setTaskProgress(const QString& text);

signals:
    void commandTriggered(int id);

private:
    QToolButton* folder_;
    QToolButton* volumeIcon_;
    QSlider* slider_;
    QLabel* recognition_;
    QProgressBar* meter_;
    QLabel* home_;
    QLabel* voiceProblem_;
    QLabel* review_;
    QLabel* task_;
};

inline const QString kRecognitionStarting = QStringLiteral("英语语音识别准备中...");
inline const QString kRecognitionListening = QStringLiteral("请大声说英语");
inline const QString kRecognitionPreparing = QStringLiteral("准备中...");

} // namespace lumo
