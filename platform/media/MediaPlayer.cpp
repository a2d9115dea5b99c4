/*
 * Plays one sound file per player through the single music channel of SDL_mixer. Two variables are
 * shared by the players: a count of open files, which opens the audio device for the first and
 * closes it after the last, and a pointer to the player that holds the music channel. A file must
 * be opened before play has an effect. Pause, stop and mode consult the owner first, so one player
 * neither disturbs nor reports the music of another.
 */
#include "platform/media/MediaPlayer.h"

#include "platform/text/Failure.h"

#include <QFile>
#include <QFileInfo>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>

namespace media {
namespace {

// Players with an open file; the device is open while there is one.
int openPlayers = 0;
// The player whose music SDL_mixer is playing or holding paused.
const MediaPlayer* owner = nullptr;

[[noreturn]] void throwDeviceError(const QString& message)
{
    throw text::Failure(message);
}

// The count goes up first and is taken back on both failure paths, so that a later open tries the
// device again.
void openDevice()
{
    if (openPlayers++ > 0)
        return;
    // Qt handles the signals; SDL would otherwise take SIGINT and SIGTERM for itself.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        --openPlayers;
        throwDeviceError(QStringLiteral("Cannot open the sound device. %1").arg(QString::fromUtf8(SDL_GetError())));
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        // The message is copied before the subsystem is shut down, since later SDL calls may
        // replace it.
        const QString reason = QString::fromUtf8(Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        --openPlayers;
        throwDeviceError(QStringLiteral("Cannot open the sound device. %1").arg(reason));
    }
    Mix_Init(MIX_INIT_MID);
    // SDL_mixer reads this variable itself, so a font is set only when the user has not chosen
    // one.
    if (!std::getenv("SDL_SOUNDFONTS")) {
        const QString font = MediaPlayer::soundFont();
        if (!font.isEmpty())
            Mix_SetSoundFonts(QFile::encodeName(font).constData());
    }
}

void closeDevice()
{
    if (--openPlayers > 0)
        return;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

} // namespace

MediaPlayer::~MediaPlayer()
{
    close();
}

QString MediaPlayer::soundFont()
{
    if (const char* fonts = std::getenv("SDL_SOUNDFONTS"))
        return QFile::decodeName(fonts);
    // Debian's alternatives link first, then the fonts its packages install.
    static const char* const candidates[] = {
        "/usr/share/sounds/sf2/default-GM.sf2",  "/usr/share/sounds/sf3/default-GM.sf3",
        "/usr/share/sounds/sf2/TimGM6mb.sf2",    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
        "/usr/share/sounds/sf3/MuseScore_General.sf3", "/usr/share/soundfonts/default.sf2",
    };
    for (const char* candidate : candidates) {
        if (QFileInfo(QString::fromLatin1(candidate)).isFile())
            return QString::fromLatin1(candidate);
    }
    return {};
}

void MediaPlayer::open()
{
    // Closing first also releases the device if this was the only open player. If a step below
    // throws, music_ is still null and the player counts as closed.
    close();
    openDevice();
    music_ = Mix_LoadMUS(QFile::encodeName(fileName_).constData());
    if (!music_) {
        const QString reason = QString::fromUtf8(Mix_GetError());
        closeDevice();
        throwDeviceError(QStringLiteral("Cannot play the file \"%1\". %2").arg(fileName_, reason));
    }
}

void MediaPlayer::close()
{
    if (!music_)
        return;
    // Stopping before the music is freed also clears owner, which would otherwise point to a
    // player that may be destroyed.
    stop();
    Mix_FreeMusic(music_);
    music_ = nullptr;
    closeDevice();
}

bool MediaPlayer::owns() const
{
    return music_ && owner == this;
}

void MediaPlayer::play()
{
    if (!music_)
        return;
    // The pause is tested first because SDL_mixer reports paused music as playing too; the other
    // way round, play would never resume.
    if (owns() && Mix_PausedMusic()) {
        Mix_ResumeMusic();
        return;
    }
    if (owns() && Mix_PlayingMusic())
        return;
    if (Mix_PlayMusic(music_, 0) != 0)
        throwDeviceError(QStringLiteral("Cannot play the file \"%1\". %2").arg(fileName_, QString::fromUtf8(Mix_GetError())));
    // Set only after a successful start. A previous owner needs no notice: owns() is now false for
    // it and its mode becomes Stopped.
    owner = this;
}

void MediaPlayer::pause()
{
    if (owns() && Mix_PlayingMusic() && !Mix_PausedMusic())
        Mix_PauseMusic();
}

void MediaPlayer::stop()
{
    if (!owns())
        return;
    Mix_HaltMusic();
    owner = nullptr;
}

MediaPlayer::Mode MediaPlayer::mode() const
{
    if (!music_)
        return Mode::NotOpen;
    // When a piece ends by itself this player is still the owner, so Mix_PlayingMusic decides that
    // it is stopped.
    if (!owns() || !Mix_PlayingMusic())
        return Mode::Stopped;
    return Mix_PausedMusic() ? Mode::Paused : Mode::Playing;
}

} // namespace media
