#pragma once
// Records the default microphone (or the first one when the default input
// is no microphone) through Qt Multimedia (QAudioSource,
// PulseAudio) into a CWaveDataStore, in the store's format. Captured blocks
// arrive on the thread that started the recording (its event loop).

#include "engines/audio_in/sound_recorder.h"

#include <QObject>
#include <QPointer>
#include <memory>

class QAudioSource;
class QIODevice;

namespace lumo {

class CWaveRecorder final : public QObject, public SoundRecorder {
    Q_OBJECT
public:
    explicit CWaveRecorder(QObject* parent = nullptr);
    ~CWaveRecorder() override;

    int microphoneCount() const override;
    bool start(CWaveDataStore& sink) override;
    void stop() override;
    bool isRunning() const override { return source_ != nullptr; }

private:
    void takeBlocks();

    std::unique_ptr<QAudioSource> source_;
    QPointer<QIODevice> device_;
    CWaveDataStore* sink_ = nullptr;
};

} // namespace lumo
