/*
 * Owns the three players and passes them the shared rate and volume, remembering the values last
 * applied. The rate goes to the sentence and course players, the volume to all three.
 */
#include "media_players.h"

#include "engines/player/playback_speed.h"

#include <algorithm>

namespace lumo {

MediaPlayers::MediaPlayers(std::unique_ptr<MediaPlayer> course, std::unique_ptr<MediaPlayer> sentence,
                           std::unique_ptr<MediaPlayer> scriptEditor)
    : course_(std::move(course)), sentence_(std::move(sentence)), scriptEditor_(std::move(scriptEditor))
{
}

void MediaPlayers::applySpeed(const std::optional<QString>& comboText, NoticeSink& notices)
{
    // Without a combo text the rate and the players stay as they were.
    if (!comboText) {
        notices.showNotice(NoticeError, kSpeedNotFoundNotice, 5);
        return;
    }
    rate_ = playbackRateForText(*comboText);
    sentence_->setRate(rate_);
    course_->setRate(rate_);
}

void MediaPlayers::applyVolume(int volume)
{
    volume_ = std::clamp(volume, 0, 200);
    sentence_->setVolume(volume_);
    course_->setVolume(volume_);
    scriptEditor_->setVolume(volume_);
}

} // namespace lumo
