#pragma once
// Speaking a sentence the way every practice mode does: the recorded clip of
// the sentence from "AppData/Media/Audio.data" when there is one, played on
// the sentence player, otherwise the voice.

#include "engines/player/media_player.h"
#include "engines/voice/sr_engine.h"

#include <QString>

namespace lumo {

class AppPaths;

class SentenceSpeaker {
public:
    enum class Outcome {
        Clip,    // the recorded clip plays
        Voice,   // handed to the voice
        Nothing, // the clip store could not be read, or the query is too long
    };

    SentenceSpeaker(const AppPaths& paths, MediaPlayer& sentencePlayer, CSREngine& engine);

    // Returns at once; the clip or the voice plays on.
    Outcome speakSentence(const QString& text);

    // Where the clip is written before it is played.
    QString clipFile() const;

private:
    const AppPaths& paths_;
    MediaPlayer& player_;
    CSREngine& engine_;
};

// The longest query, in UTF-8 bytes with its terminator, that looks a clip up.
constexpr int kClipQueryLimit = 4000;

} // namespace lumo
