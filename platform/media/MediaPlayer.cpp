#include "platform/media/MediaPlayer.h"

#include "platform/text/Failure.h"

#include <QFile>
#include <QFileInfo>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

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
        const QString reason = QString::fromUtf8(Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        --openPlayers;
        throwDeviceError(QStringLiteral("Cannot open the sound device. %1").arg(reason));
    }
    Mix_Init(MIX_INIT_MID);
    if (!std::getenv("SDL_SOUNDFONTS")) {
        const QString font = MediaPlayer::soundFont();
        if (!font.isEmpty())
            Mix_SetSoundFonts(QFile::encodeName(font).constData());
    }
}

quint32 little32(const uchar* bytes)
{
    return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (quint32(bytes[3]) << 24);
}

// Whether a RIFF WAVE file holds at least one whole block of sample data: the decoder
// takes a file whose data chunk is announced but cut off before its first frame, and
// plays silence. Other files the WAV decoder took are left to it.
bool wavHoldsFrames(const uchar* file, qint64 size)
{
    if (size < 12 || std::memcmp(file, "RIFF", 4) != 0 || std::memcmp(file + 8, "WAVE", 4) != 0)
        return true;
    quint32 blockAlign = 0;
    qint64 dataBytes = -1;
    for (qint64 at = 12; at + 8 <= size;) {
        const qint64 length = little32(file + at + 4);
        const qint64 present = std::min(length, size - at - 8);
        if (std::memcmp(file + at, "fmt ", 4) == 0 && present >= 14)
            blockAlign = file[at + 20] | (file[at + 21] << 8);
        else if (std::memcmp(file + at, "data", 4) == 0 && dataBytes < 0)
            dataBytes = present;
        at += 8 + length + (length & 1);
    }
    return dataBytes >= std::max<qint64>(blockAlign, 1);
}

// Whether a file the MIDI decoder took is a MIDI file at all: the decoder takes any
// file by its name and plays nothing for one that is not.
bool midiHoldsTracks(const uchar* file, qint64 size)
{
    const QByteArrayView bytes(file, size);
    if (bytes.startsWith("MThd"))
        return bytes.indexOf("MTrk", 14) >= 0;
    return size >= 12 && bytes.startsWith("RIFF") && bytes.sliced(8, 4) == "RMID";
}

// Whether the decoder that took the file has sound to give.
bool holdsSound(const QString& path, Mix_Music* music)
{
    const Mix_MusicType type = Mix_GetMusicType(music);
    if (type != MUS_WAV && type != MUS_MID)
        return Mix_MusicDuration(music) != 0.0;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return true; // the decoder read it; it knows best
    const qint64 size = file.size();
    if (size == 0)
        return false;
    const uchar* bytes = file.map(0, size);
    if (!bytes)
        return true;
    return type == MUS_WAV ? wavHoldsFrames(bytes, size) : midiHoldsTracks(bytes, size);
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
    close();
    openDevice();
    music_ = Mix_LoadMUS(QFile::encodeName(fileName_).constData());
    if (!music_) {
        const QString reason = QString::fromUtf8(Mix_GetError());
        closeDevice();
        throwDeviceError(QStringLiteral("Cannot play the file \"%1\". %2").arg(fileName_, reason));
    }
    if (!holdsSound(fileName_, music_)) {
        Mix_FreeMusic(music_);
        music_ = nullptr;
        closeDevice();
        throwDeviceError(QStringLiteral("Cannot play the file \"%1\". The file holds no sound.").arg(fileName_));
    }
}

void MediaPlayer::close()
{
    if (!music_)
        return;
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
    if (owns() && Mix_PausedMusic()) {
        Mix_ResumeMusic();
        return;
    }
    if (owns() && Mix_PlayingMusic())
        return;
    if (Mix_PlayMusic(music_, 0) != 0)
        throwDeviceError(QStringLiteral("Cannot play the file \"%1\". %2").arg(fileName_, QString::fromUtf8(Mix_GetError())));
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
    if (!owns() || !Mix_PlayingMusic())
        return Mode::Stopped;
    return Mix_PausedMusic() ? Mode::Paused : Mode::Playing;
}

} // namespace media
