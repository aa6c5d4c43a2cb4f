#include "vlc_player.h"

#include "core/app_paths.h"
#include "engines/player/media_players.h"

#include <vlc/vlc.h>

#include <QFileInfo>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace lumo {

// A thread that runs the player's operations one after the other.
class VlcPlayer::Worker {
public:
    Worker() : thread_([this] { loop(); }) {}
    // Jobs still queued are run before the thread ends, because loop() returns only when the queue
    // is empty. Setting quit_ under the lock keeps the wake-up from falling between the thread's
    // test and its sleep.
    ~Worker()
    {
        {
            const std::lock_guard lock(mutex_);
            quit_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

    void post(std::function<void()> job)
    {
        {
            const std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
            ++pending_;
        }
        wake_.notify_all();
    }

    bool busy() const { return pending_.load() > 0; }

    // A job must not call this: it counts as pending until it has returned, so the wait would
    // never end.
    void waitIdle()
    {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return pending_.load() == 0; });
    }

private:
    void loop()
    {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return quit_ || !jobs_.empty(); });
                if (jobs_.empty())
                    return;
                // Taken out under the lock but run without it, so post() does not have to wait for
                // a slow libVLC call.
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            job();
            {
                // The count drops only after the job, so a running job still counts as pending. It
                // drops under the lock so that waitIdle() cannot miss the notification between its
                // test and its sleep.
                const std::lock_guard lock(mutex_);
                --pending_;
            }
            idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    std::atomic<int> pending_{0};
    bool quit_ = false;
    std::thread thread_; // last: starts once the rest exists
};

namespace {

qint64 steadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

constexpr libvlc_event_e kTimeEvents[] = {libvlc_MediaPlayerTimeChanged, libvlc_MediaPlayerPlaying,
                                          libvlc_MediaPlayerPaused,      libvlc_MediaPlayerStopped,
                                          libvlc_MediaPlayerEndReached,  libvlc_MediaPlayerMediaChanged};

// On libVLC's threads: a time report is noted with the moment it came; any
// other change of state leaves the next report to say where the medium is.
void onTimeEvent(const libvlc_event_t* event, void* data)
{
    auto* played = static_cast<PlayedTime*>(data);
    if (event->type == libvlc_MediaPlayerTimeChanged)
        played->reported(event->u.media_player_time_changed.new_time, steadyNs());
    else
        played->forget();
}

} // namespace

QStringList VlcPlayer::creationArguments(const QString& configFile, bool video)
{
    QStringList args{
        QStringLiteral("--no-ignore-config"),
        QStringLiteral("--no-video-title-show"),
        QStringLiteral("--no-sub-autodetect-file"),
        QStringLiteral("--config=") + configFile,
        // libVLC 3 has no plugin-path option (an unknown option makes
        // libvlc_new fail); the system's plugin folder is used instead.
    };
    if (!video)
        args << QStringLiteral("--no-video");
    return args;
}

VlcInstance::VlcInstance(const QString& configFile, bool video)
{
    const QStringList args = VlcPlayer::creationArguments(configFile, video);
    std::vector<QByteArray> bytes;
    bytes.reserve(static_cast<std::size_t>(args.size()));
    for (const QString& a : args)
        bytes.push_back(a.toUtf8());
    // These pointers lead into the byte arrays, which must stay unchanged until libvlc_new has
    // returned.
    std::vector<const char*> argv;
    for (const QByteArray& b : bytes)
        argv.push_back(b.constData());
    instance_ = libvlc_new(static_cast<int>(argv.size()), argv.data());
}

VlcInstance::~VlcInstance()
{
    if (instance_)
        libvlc_release(instance_);
}

VlcPlayer::VlcPlayer(const QString& configFile, unsigned long videoWindow)
    : instance_(std::make_shared<VlcInstance>(configFile, videoWindow != 0))
{
    start(videoWindow);
}

VlcPlayer::VlcPlayer(std::shared_ptr<VlcInstance> instance, unsigned long videoWindow)
    : instance_(std::move(instance))
{
    start(videoWindow);
}

void VlcPlayer::start(unsigned long videoWindow)
{
    if (!instance_ || !instance_->get())
        return;
    player_ = libvlc_media_player_new(instance_->get());
    if (!player_)
        return;
    video_ = videoWindow != 0;
    if (video_)
        libvlc_media_player_set_xwindow(player_, static_cast<uint32_t>(videoWindow));
    libvlc_event_manager_t* events = libvlc_media_player_event_manager(player_);
    for (const libvlc_event_e type : kTimeEvents)
        libvlc_event_attach(events, type, onTimeEvent, played_.get());
    worker_ = std::make_unique<Worker>();
}

VlcPlayer::~VlcPlayer()
{
    if (!player_)
        return;
    // libVLC calls no handler once it is detached.
    libvlc_event_manager_t* events = libvlc_media_player_event_manager(player_);
    for (const libvlc_event_e type : kTimeEvents)
        libvlc_event_detach(events, type, onTimeEvent, played_.get());
    post([p = player_] { libvlc_media_player_stop(p); });
    worker_.reset(); // runs what is queued, then ends
    libvlc_media_player_release(player_);
}

void VlcPlayer::post(std::function<void()> job, int expected)
{
    if (!player_)
        return;
    // Set before the job is queued, so state() already finds the new value when this job makes the
    // worker busy. A negative value leaves the earlier expectation in place.
    if (expected >= 0)
        expected_ = expected;
    worker_->post(std::move(job));
}

void VlcPlayer::waitForWorker()
{
    if (worker_)
        worker_->waitIdle();
}

void VlcPlayer::open(const QString& path)
{
    openMedium(path, false);
}

void VlcPlayer::openClip(const QString& path)
{
    openMedium(path, true);
}

void VlcPlayer::openMedium(const QString& path, bool clip)
{
    const QByteArray file = QFileInfo(path).absoluteFilePath().toUtf8();
    post(
        [p = player_, instance = instance_, file, video = video_, clip] {
            libvlc_media_t* media = libvlc_media_new_path(instance->get(), file.constData());
            // Without a window of ours the sound alone is played.
            if (media && !video)
                libvlc_media_add_option(media, ":no-video");
            // With the file read ahead (300 ms by default) a short clip is
            // all decoded before the sound server's stream has started; the
            // end of the input then drains nothing, and the stream is closed
            // with the clip in it: cut short, or not heard at all.
            if (media && clip)
                libvlc_media_add_option(media, ":file-caching=0");
            libvlc_media_player_set_media(p, media);
            // The player holds its own reference.
            if (media)
                libvlc_media_release(media);
            libvlc_video_set_key_input(p, 0);
            libvlc_video_set_mouse_input(p, 0);
        },
        MediaNothing);
}

void VlcPlayer::play()
{
    post(
        [p = player_] {
            // libVLC plays an ended medium no more until it is stopped.
            if (libvlc_media_player_get_state(p) == libvlc_Ended)
                libvlc_media_player_stop(p);
            libvlc_media_player_play(p);
        },
        MediaOpening);
}

void VlcPlayer::pause()
{
    post([p = player_] { libvlc_media_player_pause(p); });
}

void VlcPlayer::stop()
{
    post([p = player_] { libvlc_media_player_stop(p); }, MediaStopped);
}

int VlcPlayer::state() const
{
    if (!player_)
        return MediaNothing;
    // Right after open() and play() libVLC can still report the old state while the jobs wait; the
    // caller gets MediaOpening instead.
    if (worker_->busy() && expected_.load() >= 0)
        return expected_.load();
    return static_cast<int>(libvlc_media_player_get_state(player_));
}

qint64 VlcPlayer::time() const
{
    if (!player_)
        return -1;
    const bool playing = libvlc_media_player_get_state(player_) == libvlc_Playing;
    return played_->at(steadyNs(), libvlc_media_player_get_time(player_), playing,
                       libvlc_media_player_get_rate(player_));
}

void VlcPlayer::setTime(qint64 ms)
{
    post([p = player_, ms, played = played_.get()] {
        libvlc_media_player_set_time(p, ms);
        played->forget();
    });
}

qint64 VlcPlayer::length() const
{
    return player_ ? libvlc_media_player_get_length(player_) : -1;
}

void VlcPlayer::setRate(float rate)
{
    post([p = player_, rate] { libvlc_media_player_set_rate(p, rate); });
}

void VlcPlayer::setVolume(int volume)
{
    post([p = player_, v = std::clamp(volume, 0, 200)] { libvlc_audio_set_volume(p, v); });
}

int VlcPlayer::reportedVolume() const
{
    return player_ ? libvlc_audio_get_volume(player_) : -1;
}

std::unique_ptr<MediaPlayers> createVlcPlayers(const AppPaths& paths)
{
    // Video stays possible on the instance: a player without a window
    // leaves it out per medium.
    const auto instance = std::make_shared<VlcInstance>(paths.at(PathId::PlayerConfig), true);
    // The order is course, sentence, script editor. The players share ownership of the instance,
    // which is released with the last of them.
    return std::make_unique<MediaPlayers>(std::make_unique<VlcPlayer>(instance), std::make_unique<VlcPlayer>(instance),
                                          std::make_unique<VlcPlayer>(instance));
}

} // namespace lumo
