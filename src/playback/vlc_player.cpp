/*
 * Wraps the libVLC C interface as a media player. The constructor creates the instance first and
 * the player from it; open() then attaches a medium, which the transport calls act on. If either
 * creation step fails, player_ stays null and each operation checks for that, returning a neutral
 * value where one is needed.
 */
#include "vlc_player.h"

#include "app/app_paths.h"
#include "playback/media_players.h"

#include <vlc/vlc.h>

#include <QFileInfo>
#include <algorithm>
#include <vector>

namespace lumo {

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

VlcPlayer::VlcPlayer(const QString& configFile, unsigned long videoWindow)
{
    const QStringList args = creationArguments(configFile, videoWindow != 0);
    // argv only points into these byte arrays, so they must stay alive and unchanged until
    // libvlc_new() has returned.
    std::vector<QByteArray> bytes;
    bytes.reserve(static_cast<std::size_t>(args.size()));
    for (const QString& a : args)
        bytes.push_back(a.toUtf8());
    std::vector<const char*> argv;
    for (const QByteArray& b : bytes)
        argv.push_back(b.constData());
    instance_ = libvlc_new(static_cast<int>(argv.size()), argv.data());
    if (!instance_)
        return;
    player_ = libvlc_media_player_new(instance_);
    if (!player_)
        return;
    events_ = libvlc_media_player_event_manager(player_);
    // The window has to be set before playback starts, as libVLC picks it up when it creates the
    // video output.
    if (videoWindow != 0)
        libvlc_media_player_set_xwindow(player_, static_cast<uint32_t>(videoWindow));
}

VlcPlayer::~VlcPlayer()
{
    // Playback stops before the player is released, and the instance goes last because the player
    // and medium were created from it. Each pointer is tested since construction may have ended
    // early.
    if (player_) {
        libvlc_media_player_stop(player_);
        libvlc_media_player_release(player_);
    }
    if (media_)
        libvlc_media_release(media_);
    if (instance_)
        libvlc_release(instance_);
}

void VlcPlayer::open(const QString& path)
{
    if (!player_)
        return;
    libvlc_media_t* media = libvlc_media_new_path(instance_, QFileInfo(path).absoluteFilePath().toUtf8().constData());
    // The new medium is set before the old one is released, so the player is never left with a
    // medium that nobody holds.
    libvlc_media_player_set_media(player_, media);
    // The player holds its own reference; only the last medium is kept here.
    if (media_)
        libvlc_media_release(media_);
    media_ = media;
    // With key and mouse handling off, libVLC leaves input on the video window to the application.
    libvlc_video_set_key_input(player_, 0);
    libvlc_video_set_mouse_input(player_, 0);
}

void VlcPlayer::play()
{
    if (player_)
        libvlc_media_player_play(player_);
}

void VlcPlayer::pause()
{
    if (player_)
        libvlc_media_player_pause(player_);
}

void VlcPlayer::stop()
{
    if (player_)
        libvlc_media_player_stop(player_);
}

int VlcPlayer::state() const
{
    // The libVLC state number is passed through unchanged, so the MediaPlayer state constants must
    // match libvlc_state_t.
    return player_ ? static_cast<int>(libvlc_media_player_get_state(player_)) : MediaNothing;
}

qint64 VlcPlayer::time() const
{
    return player_ ? libvlc_media_player_get_time(player_) : -1;
}

void VlcPlayer::setTime(qint64 ms)
{
    if (player_)
        libvlc_media_player_set_time(player_, ms);
}

qint64 VlcPlayer::length() const
{
    return player_ ? libvlc_media_player_get_length(player_) : -1;
}

void VlcPlayer::setRate(float rate)
{
    if (player_)
        libvlc_media_player_set_rate(player_, rate);
}

void VlcPlayer::setVolume(int volume)
{
    // 100 is the nominal level and values up to 200 amplify; 250 becomes 200 and -5 becomes 0.
    if (player_)
        libvlc_audio_set_volume(player_, std::clamp(volume, 0, 200));
}

int VlcPlayer::reportedVolume() const
{
    return player_ ? libvlc_audio_get_volume(player_) : -1;
}

// Each of the three players gets its own libVLC instance from the same configuration file. No
// window is passed, so all start with --no-video.
std::unique_ptr<MediaPlayers> createVlcPlayers(const AppPaths& paths)
{
    const QString config = paths.programFolder() + QStringLiteral("AppData/Common/Player.cfg");
    return std::make_unique<MediaPlayers>(std::make_unique<VlcPlayer>(config), std::make_unique<VlcPlayer>(config),
                                          std::make_unique<VlcPlayer>(config));
}

} // namespace lumo
