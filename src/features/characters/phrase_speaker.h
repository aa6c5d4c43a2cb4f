#pragma once
// The card's voice: a phrase's pronunciation from the pronunciation store,
// played as a clip on the sentence player. It speaks until the player says
// the clip has ended (its sound played to the end), stopped or failed: never
// for a length of time.

#include "core/app_paths.h"
#include "features/characters/card_session.h"

#include <QElapsedTimer>

namespace lumo {

class MediaPlayer;

class PhraseSpeaker final : public CardSpeaker {
public:
    // A player that has not begun a clip after this long will not.
    static constexpr int kStartWaitMs = 10000;

    explicit PhraseSpeaker(AppPaths paths) : paths_(std::move(paths)) {}
    void setPlayer(MediaPlayer* player) { player_ = player; }

    void speakPhrase(const QString& key) override;
    bool speaking() const override;

private:
    AppPaths paths_; // the pronunciation entry moves with each phrase
    MediaPlayer* player_ = nullptr;
    int counter_ = 0;
    QElapsedTimer sinceSpoken_;
    mutable bool playing_ = false; // the clip is the player's until it ends
};

} // namespace lumo
