#pragma once
// Sentence playback ("播放" of 句法学习) as others stop it.

namespace lumo {

class SentencePlaybackControl {
public:
    virtual ~SentencePlaybackControl() = default;
    // Stops playback if it plays (the pupil left "句法学习").
    virtual void stopSentencePlayback() = 0;
};

} // namespace lumo
