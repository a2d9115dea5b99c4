#include "platform/media/MediaPlayer.h"

#include "platform/text/Failure.h"

#include "platform/media/SoundModule.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>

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

// The loaded sound module; null until the first file is opened.
const MediaSoundModule* sound = nullptr;

QString reason()
{
    return QString::fromUtf8(sound->error());
}

// Loads the sound module once; it stays loaded, as SDL's threads may still run in it.
const MediaSoundModule& module()
{
    if (sound)
        return *sound;
    const QString path = MediaPlayer::modulePath();
    if (path.isEmpty())
        throwDeviceError(QStringLiteral("Cannot open the sound device. The sound module %1 is missing.")
                             .arg(QLatin1String(MEDIA_SOUND_MODULE_FILE)));
    QLibrary library(path);
    const auto entry = reinterpret_cast<MediaSoundModuleEntry>(library.resolve(MEDIA_SOUND_MODULE_ENTRY));
    if (!entry)
        throwDeviceError(QStringLiteral("Cannot open the sound device. %1").arg(library.errorString()));
    const MediaSoundModule* loaded = entry();
    if (!loaded || loaded->version != MEDIA_SOUND_MODULE_VERSION)
        throwDeviceError(
            QStringLiteral("Cannot open the sound device. The sound module %1 belongs to another version.").arg(path));
    sound = loaded;
    return *sound;
}

void openDevice()
{
    const MediaSoundModule& mixer = module();
    if (openPlayers++ > 0)
        return;
    QByteArray font;
    if (!std::getenv("SDL_SOUNDFONTS"))
        font = QFile::encodeName(MediaPlayer::soundFont());
    if (mixer.openDevice(font.isEmpty() ? nullptr : font.constData()) != 0) {
        --openPlayers;
        throwDeviceError(QStringLiteral("Cannot open the sound device. %1").arg(reason()));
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
bool holdsSound(const QString& path, void* music)
{
    const int kind = sound->kind(music);
    if (kind == MEDIA_SOUND_OTHER)
        return sound->duration(music) != 0.0;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return true; // the decoder read it; it knows best
    const qint64 size = file.size();
    if (size == 0)
        return false;
    const uchar* bytes = file.map(0, size);
    if (!bytes)
        return true;
    return kind == MEDIA_SOUND_WAV ? wavHoldsFrames(bytes, size) : midiHoldsTracks(bytes, size);
}

void closeDevice()
{
    if (--openPlayers > 0)
        return;
    sound->closeDevice();
}

} // namespace

MediaPlayer::~MediaPlayer()
{
    close();
}

QString MediaPlayer::modulePath()
{
    // QCoreApplication may not be there (the player's own tests have none).
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    const QDir folder = QFileInfo(program).absoluteDir();
    for (const QString& candidate : {folder.filePath(QLatin1String(MEDIA_SOUND_MODULE_FILE)),
                                     folder.filePath(QLatin1String(MEDIA_SOUND_MODULE_INSTALLED)),
                                     folder.filePath(QLatin1String("../bin/" MEDIA_SOUND_MODULE_FILE))}) {
        if (QFileInfo(candidate).isFile())
            return QDir::cleanPath(candidate);
    }
    return {};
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
    music_ = sound->load(QFile::encodeName(fileName_).constData());
    if (!music_) {
        const QString why = reason();
        closeDevice();
        throwDeviceError(QStringLiteral("Cannot play the file \"%1\". %2").arg(fileName_, why));
    }
    if (!holdsSound(fileName_, music_)) {
        sound->free(music_);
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
    sound->free(music_);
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
    if (owns() && sound->paused()) {
        sound->resume();
        return;
    }
    if (owns() && sound->playing())
        return;
    if (sound->play(music_) != 0)
        throwDeviceError(QStringLiteral("Cannot play the file \"%1\". %2").arg(fileName_, reason()));
    owner = this;
}

void MediaPlayer::pause()
{
    if (owns() && sound->playing() && !sound->paused())
        sound->pause();
}

void MediaPlayer::stop()
{
    if (!owns())
        return;
    sound->halt();
    owner = nullptr;
}

MediaPlayer::Mode MediaPlayer::mode() const
{
    if (!music_)
        return Mode::NotOpen;
    if (!owns() || !sound->playing())
        return Mode::Stopped;
    return sound->paused() ? Mode::Paused : Mode::Playing;
}

} // namespace media
