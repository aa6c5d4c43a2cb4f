#pragma once
// Sound input through Qt Multimedia (PulseAudio): 16-bit mono capture whose
// latest block feeds the level meter.

#include "engines/audio_in/sound_input.h"

#include <QObject>
#include <QPointer>
#include <memory>
#include <vector>

class QAudioSource;
class QIODevice;

namespace lumo {

class QtSoundInput final : public QObject, public SoundInput {
    Q_OBJECT
public:
    explicit QtSoundInput(QObject* parent = nullptr);
    ~QtSoundInput() override;

    int deviceCount() const override;
    bool startCapture() override;
    QString deviceName() const override;
    bool captureFailed() const override;
    void stopCapture() override;
    int middleSampleLevel() const override;

private:
    void readBlock();

    std::unique_ptr<QAudioSource> source_;
    QPointer<QIODevice> device_;
    std::vector<qint16> block_;
};

} // namespace lumo
