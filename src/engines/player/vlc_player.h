#pragma once
// A media player over libVLC 3. libVLC's stop and medium changes wait for
// its decoder threads, so every operation goes to a worker thread of the
// player's own, in order; the caller never waits. The three players of the
// program share one libVLC instance. A player without a video window plays
// the sound of a medium only, so it never opens a window of its own.

#include "engines/player/media_player.h"
#include "engines/player/played_time.h"

#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>

struct libvlc_instance_t;
struct libvlc_media_player_t;

namespace lumo {

// One libVLC instance, shared by the players made from it.
class VlcInstance {
public:
    VlcInstance(const QString& configFile, bool video);
    ~VlcInstance();
    VlcInstance(const VlcInstance&) = delete;
    VlcInstance& operator=(const VlcInstance&) = delete;

    libvlc_instance_t* get() const { return instance_; }

private:
    libvlc_instance_t* instance_ = nullptr;
};

class VlcPlayer final : public MediaPlayer {
public:
    // The libVLC options of a player reading `configFile`; with no video
    // the video output is switched off.
    static QStringList creationArguments(const QString& configFile, bool video);

    // A player on an instance of its own; `videoWindow` is the X11 window
    // that shows video, 0 plays sound only.
    explicit VlcPlayer(const QString& configFile, unsigned long videoWindow = 0);
    // A player on a shared instance.
    explicit VlcPlayer(std::shared_ptr<VlcInstance> instance, unsigned long videoWindow = 0);
    ~VlcPlayer() override;
    VlcPlayer(const VlcPlayer&) = delete;
    VlcPlayer& operator=(const VlcPlayer&) = delete;

    // False when libVLC could not be started; every operation then does nothing.
    bool isValid() const { return player_ != nullptr; }

    void open(const QString& path) override;
    void openClip(const QString& path) override;
    void play() override;
    void pause() override;
    void stop() override;
    // While operations wait for the worker, the state they lead to.
    int state() const override;
    // libVLC's time of the medium, going on with the clock between its
    // reports while the medium plays.
    qint64 time() const override;
    void setTime(qint64 ms) override;
    qint64 length() const override;
    void setRate(float rate) override;
    void setVolume(int volume) override;
    // The volume libVLC reports for its sound output, -1 before any plays.
    int reportedVolume() const;
    // Waits until every operation asked for so far has run (tests, exit).
    void waitForWorker();

private:
    class Worker;
    void start(unsigned long videoWindow);
    void openMedium(const QString& path, bool clip);
    // Runs `job` on the worker; `expected` is the state it leads to, -1 for none.
    void post(std::function<void()> job, int expected = -1);

    std::shared_ptr<VlcInstance> instance_;
    libvlc_media_player_t* player_ = nullptr;
    bool video_ = false;
    std::atomic<int> expected_{-1};
    // Filled by libVLC's events on its own threads.
    std::unique_ptr<PlayedTime> played_ = std::make_unique<PlayedTime>();
    std::unique_ptr<Worker> worker_;
};

class AppPaths;
class MediaPlayers;

// The program's three players over one libVLC instance reading
// "AppData/Common/Player.cfg"; they play sound only until a part hands the
// course player a video window.
std::unique_ptr<MediaPlayers> createVlcPlayers(const AppPaths& paths);

} // namespace lumo
