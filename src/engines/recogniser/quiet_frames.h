#pragma once
// How long the sound has been quiet: the 10 ms frames at the end of what was
// heard whose energy stays near the room's own. The recogniser's best path
// can hold a whole line while the last word is still being said (the path
// ends at "f er" of "first" and lets a noise word take the "s t"); a line
// ends early only once the room is quiet again.
//
// The room's level is the quietest 100 ms heard lately. It follows a quieter
// room at once and a louder one slowly (about 3 dB a second), so that speech
// never raises it but a fan switched on does after a while.

#include <QtGlobal>

namespace lumo {

// The recogniser's frame: 10 ms at 16 kHz.
inline constexpr int kSamplesPerFrame = 160;

class QuietFrames {
public:
    // A frame this much above the room's level is sound.
    static constexpr double kSoundAboveRoomDb = 10.0;
    // The room is never taken as quieter than this (digital silence would
    // make every breath sound): about -70 dBFS.
    static constexpr double kQuietestRoomEnergy = 10.0 * 10.0;

    void feed(const qint16* samples, int count);
    // Consecutive quiet frames at the end of what was heard.
    int quietFrames() const { return quietFrames_; }
    // The mean energy per sample of the room (for the tests).
    double roomEnergy() const { return room_; }

private:
    void endFrame(double energy);

    double frameSum_ = 0; // energy of the frame being filled
    int frameFill_ = 0;
    static constexpr int kWindowFrames = 10; // the room is measured in 100 ms
    double window_[kWindowFrames] = {}; // the last frames' energies
    int windowFill_ = 0;
    int windowAt_ = 0;
    double room_ = -1; // not known before the first 100 ms
    int quietFrames_ = 0;
};

} // namespace lumo
