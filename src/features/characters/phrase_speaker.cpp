#include "features/characters/phrase_speaker.h"

#include "engines/player/media_player.h"
#include "stores/keyword_store.h"

namespace lumo {

void PhraseSpeaker::speakPhrase(const QString& key)
{
    playing_ = false;
    sinceSpoken_.start();
    if (!player_ || !ExtractPronunciation(paths_, counter_, key))
        return;
    player_->openClip(paths_.at(PathId::CurrentPronunciation));
    player_->play();
    playing_ = true;
}

bool PhraseSpeaker::speaking() const
{
    if (!player_ || !playing_)
        return false;
    switch (player_->state()) {
    case MediaNothing:
        // The player has the clip but has not begun it yet (a busy machine).
        if (sinceSpoken_.elapsed() < kStartWaitMs)
            return true;
        break;
    case MediaOpening:
    case MediaBuffering:
    case MediaPlaying:
    case MediaPaused:
        return true;
    default: // stopped, ended (its sound played) or failed
        break;
    }
    playing_ = false;
    return false;
}

} // namespace lumo
