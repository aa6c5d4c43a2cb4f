#pragma once
// The speaking practice of "对话训练" as others end it or start it on one line.

namespace lumo {

struct StudyItem;

class SpeakingPractice {
public:
    virtual ~SpeakingPractice() = default;
    // Ends the practice as a second press of its command would (the pupil
    // left "对话训练").
    virtual void switchOffPractice() = 0;
    // Ends the practice and empties its boxes (before sentence playback starts).
    virtual void stopPractice() = 0;
    // "练习" of the study record: reading aloud of one line, scored as
    // reading aloud is.
    virtual void practiseLine(const StudyItem& line) = 0;
};

} // namespace lumo
