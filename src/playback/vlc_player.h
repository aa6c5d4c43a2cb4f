#pragma once
// A media player over libVLC 3: one libVLC instance and one media player per
// object, the medium replaced on every open. Without a video window the
// instance plays sound only, so it never opens a window of its own.

#include "playback/media_player.h"

#include <QStringList>
#include <memory>

struct libvlc_instance_t;
struct libvlc_media_player_t;
struct libvlc_media_t;
struct libvlc_event_manager_t;

namespace lumo {

class VlcPlayer final : public MediaPlayer {
public:
    // The libVLC options of a player reading `configFile`; with no video
    // window the video output is switched off.
    static QStringList creationArguments(const QString& configFile, bool video);

    // `videoWindow` is the X11 window that shows video; 0 plays sound only.
    explicit VlcPlayer(const QString& configFile, unsigned long videoWindow = 0);
    ~VlcPlayer() override;
    VlcPlayer(const VlcPlayer&) = delete;
    VlcPlayer& operator=(const VlcPlayer&) = delete;

    // False when libVLC could not be started; every operation then does nothing.
    bool isValid() const { return player_ != nullptr; }

    void open(const QString& path) override;
    void play() override;
    void pause() override;
    void stop() override;
    int state() const override;
    qint64 time() const override;
    void setTime(qint64 ms) override;
    qint64 length() const override;
    void setRate(float rate) override;
    void setVolume(int volume) override;
    // The volume libVLC reports for its sound output, -1 before any plays.
    int reportedVolume() const;

private:
    libvlc_instance_t* instance_ = nullptr;
    libvlc_media_player_t* player_ = nullptr;
    libvlc_media_t* media_ = nullptr;
    libvlc_event_manager_t* events_ = nullptr; // kept, nothing attached
};

class AppPaths;
class MediaPlayers;

// The program's three players over libVLC, reading "AppData/Common/Player.cfg";
// they play sound only until a part hands the course player a video window.
std::unique_ptr<MediaPlayers> createVlcPlayers(const AppPaths& paths);

} // namespace lumo
