#pragma once
// What the program needs from a text-to-speech voice: the installed voices,
// choosing one with a rate and a volume, speaking without blocking, and
// whether it is still speaking. The real voice is SynthVoice.

#include <QStringList>
#include <vector>

namespace lumo {

enum class VoiceRunningState {
    Done,
    Speaking,
};

// A stretch of a speech and the voice that says it.
struct VoicedRun {
    QString text;
    int voice;  // token index
    int rate;   // as setRate
    int volume; // as setVolume
    bool operator==(const VoicedRun&) const = default;
};

class SpeechVoice {
public:
    virtual ~SpeechVoice() = default;
    // Creates the voice and its audio output; false when either is missing.
    virtual bool open() = 0;
    // Token names of the installed voices, in enumeration order.
    virtual QStringList tokenNames() const = 0;
    // Makes token `index` the voice; false when there is no such token.
    virtual bool setVoice(int index) = 0;
    // -10 (a third of normal speed) to 10 (three times normal speed).
    virtual void setRate(int rate) = 0;
    // 0 to 100.
    virtual void setVolume(int volume) = 0;
    // Speaks on a worker thread with the settings of this moment; whatever is
    // still being spoken is cut off.
    virtual void speak(const QString& text) = 0;
    // Speaks the runs one after the other, each with its own voice, as one
    // speech: like speak(), it cuts off what is still spoken and is spoken
    // until its last run has been played.
    virtual void speakRuns(const std::vector<VoicedRun>& runs) = 0;
    // Stops whatever is being spoken; the voice is done once the sound ends.
    virtual void cutOff() = 0;
    // Speaking from the moment speak() is called until the last sound of the
    // newest request has been played.
    virtual VoiceRunningState runningState() const = 0;
};

} // namespace lumo
