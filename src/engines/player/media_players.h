#pragma once
// The program's three media players (course, sentence, script editor) with
// the shared playing rate and volume.

#include "core/notice_sink.h"
#include "engines/player/media_player.h"

#include <memory>
#include <optional>

namespace lumo {

class MediaPlayers {
public:
    MediaPlayers(std::unique_ptr<MediaPlayer> course, std::unique_ptr<MediaPlayer> sentence,
                 std::unique_ptr<MediaPlayer> scriptEditor);

    MediaPlayer& course() { return *course_; }
    MediaPlayer& sentence() { return *sentence_; }
    MediaPlayer& scriptEditor() { return *scriptEditor_; }

    // Speed combo: the combo's text, or nullopt when the ribbon has no such
    // combo (the learner is told). The rate goes to the sentence player, then
    // to the course player.
    void applySpeed(const std::optional<QString>& comboText, NoticeSink& notices);
    float rate() const { return rate_; }

    // The status-bar volume (0 to 200) for all three players.
    void applyVolume(int volume);
    int volume() const { return volume_; }

private:
    std::unique_ptr<MediaPlayer> course_;
    std::unique_ptr<MediaPlayer> sentence_;
    std::unique_ptr<MediaPlayer> scriptEditor_;
    float rate_ = 1.0f;
    int volume_ = 100;
};

} // namespace lumo
