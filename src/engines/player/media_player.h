#pragma once
// What the program needs from a media player: open a file, play, pause, stop,
// the state, the position and length, the rate and the volume. Every call
// returns at once; playback runs on the player's own threads.

#include <QString>
#include <QtGlobal>

namespace lumo {

// The player states the callers tell apart (the libVLC numbering).
enum MediaState : int {
    MediaNothing = 0,
    MediaOpening = 1,
    MediaBuffering = 2,
    MediaPlaying = 3,
    MediaPaused = 4,
    MediaStopped = 5,
    MediaEnded = 6,
    MediaError = 7,
};

class MediaPlayer {
public:
    virtual ~MediaPlayer() = default;
    // Replaces the current medium; a missing file leaves nothing playable.
    virtual void open(const QString& path) = 0;
    // A short clip that is played to its end: the player ends once its
    // sound has been played, never before.
    virtual void openClip(const QString& path) { open(path); }
    // A medium that has ended plays again from its beginning.
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual int state() const = 0;
    bool isPlaying() const { return state() == MediaPlaying; }
    // Position and length of the current medium in milliseconds (-1 unknown).
    virtual qint64 time() const = 0;
    virtual void setTime(qint64 ms) = 0;
    virtual qint64 length() const = 0;
    virtual void setRate(float rate) = 0;
    // 0 to 200; 100 plays the medium unchanged.
    virtual void setVolume(int volume) = 0;
};

} // namespace lumo
