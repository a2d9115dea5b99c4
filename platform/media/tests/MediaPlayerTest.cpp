/*
 * Plays real WAV and MIDI files through the player and looks behind it with direct calls to
 * SDL_mixer. The fixture writes both files; a post-mix hook records the loudest sample in an
 * atomic that soundWithin() polls, which shows whether sound comes out and not just what mode()
 * says. The order that needs is: open the file, set the hook, zero the peak, play. The failure
 * tests expect a text::Failure and a player that is not open afterwards.
 */
#include "SoundFiles.h"

#include "platform/media/MediaPlayer.h"
#include "platform/text/Failure.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <cstdlib>
#include <thread>

namespace {

using media::MediaPlayer;
using Mode = MediaPlayer::Mode;

// The loudest sample the mixer has sent to the device since the last reset.
std::atomic<int> loudest{0};

// SDL calls this on its audio thread while the test reads the peak on its own, hence the atomic.
// The length counts bytes and the stream is read as 16-bit samples, so 4096 bytes give 2048 of
// them.
void recordLoudest(void*, Uint8* stream, int length)
{
    const auto* samples = reinterpret_cast<const Sint16*>(stream);
    int peak = 0;
    for (int i = 0; i < length / 2; ++i)
        peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    loudest = std::max(loudest.load(), peak);
}

// Waits until the device has been fed sound, or for the time given.
bool soundWithin(std::chrono::milliseconds limit)
{
    // The steady clock ignores changes of the system time. A caller that expects silence waits out
    // the whole limit; one that expects sound returns soon after the first sample that is not
    // zero.
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (loudest > 0)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

class MediaPlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        mediatest::writeWav(wav());
        mediatest::writeMidi(midi());
    }

    QString wav() const { return dir.filePath("tone.wav"); }
    QString midi() const { return dir.filePath("tune.mid"); }

    // Removed together with the fixture. gtest makes a new fixture for each test, so files of the
    // same name in two tests never meet.
    QTemporaryDir dir;
};

TEST_F(MediaPlayerTest, WavAndMidiOpenPlayPauseAndStop)
{
    const struct {
        const char* name;
        QString file;
        Mix_MusicType decoder;
    } cases[] = {
        {"WAV", wav(), MUS_WAV},
        {"MIDI", midi(), MUS_MID},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MediaPlayer player;
        player.setFileName(c.file);
        ASSERT_NO_THROW(player.open());
        EXPECT_EQ(player.mode(), Mode::Stopped);
        // Set before play(), so that the hook hears the sound from its first sample.
        Mix_SetPostMix(recordLoudest, nullptr);

        loudest = 0;
        player.play();
        EXPECT_EQ(player.mode(), Mode::Playing);
        // Given null, SDL_mixer tells the type of the music now playing, so this check has to
        // follow play().
        EXPECT_EQ(Mix_GetMusicType(nullptr), c.decoder);
        EXPECT_TRUE(soundWithin(std::chrono::seconds(3)));

        player.pause();
        EXPECT_EQ(player.mode(), Mode::Paused);
        // A buffer being mixed when pause() is called may still carry sound. The wait lets it pass
        // before the peak is zeroed, or the silence check could fail on it.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        loudest = 0;
        EXPECT_FALSE(soundWithin(std::chrono::milliseconds(200)));

        // play() is tried from both states: Paused here, Stopped after the stop() below.
        player.play();
        EXPECT_EQ(player.mode(), Mode::Playing);
        player.stop();
        EXPECT_EQ(player.mode(), Mode::Stopped);
        player.play();
        EXPECT_EQ(player.mode(), Mode::Playing);

        Mix_SetPostMix(nullptr, nullptr);
        player.close();
        EXPECT_EQ(player.mode(), Mode::NotOpen);
        EXPECT_FALSE(player.isOpen());
    }
}

std::string sdlLog;

void recordLog(void*, int, SDL_LogPriority, const char* message)
{
    sdlLog += message;
    sdlLog += '\n';
}

TEST_F(MediaPlayerTest, MidiGoesThroughFluidSynthWithTheInstalledSoundFont)
{
    const QString font = MediaPlayer::soundFont();
    ASSERT_FALSE(font.isEmpty());
    EXPECT_TRUE(QFileInfo(font).isFile());

    // SDL_mixer names the decoder that took the file in its log.
    setenv("SDL_MIXER_DEBUG_MUSIC_INTERFACES", "1", 1);
    // The former function is kept with its data pointer, so that both can be put back right after
    // open(). The log then holds only what was written while the file was opened.
    SDL_LogOutputFunction previous = nullptr;
    void* previousData = nullptr;
    SDL_LogGetOutputFunction(&previous, &previousData);
    SDL_LogSetOutputFunction(recordLog, nullptr);
    sdlLog.clear();
    MediaPlayer player;
    player.setFileName(midi());
    player.open();
    SDL_LogSetOutputFunction(previous, previousData);
    unsetenv("SDL_MIXER_DEBUG_MUSIC_INTERFACES");

    EXPECT_NE(sdlLog.find("Loaded music with FLUIDSYNTH"), std::string::npos) << sdlLog;
    EXPECT_EQ(QFile::decodeName(Mix_GetSoundFonts()), font);
}

// A RIFF WAVE file of the tone's format chunk and the chunks given.
QByteArray waveOf(const QByteArray& chunks)
{
    // Bytes 12 to 35 of the tone are its format chunk. The size field counts what follows it: for
    // the 20-byte LIST chunk below that is 4 + 24 + 20 = 48, stored low byte first.
    const QByteArray body = "WAVE" + mediatest::toneWav().mid(12, 24) + chunks;
    QByteArray riff = "RIFF";
    const quint32 size = static_cast<quint32>(body.size());
    for (int i = 0; i < 4; ++i)
        riff += static_cast<char>((size >> (8 * i)) & 0xff);
    return riff + body;
}

// Files the decoders refuse, and files they take although they hold no sound (they
// would "play" in silence), fail alike.
TEST_F(MediaPlayerTest, AFileThatIsNoSoundFailsWithTheDeviceError)
{
    const QByteArray text = "This is no sound at all.\n";
    // The length is given because the text holds zero bytes, at which a plain C string would end.
    // The chunk's own size, 12, leaves out its 8-byte header.
    const QByteArray list = QByteArray("LIST\x0c\0\0\0INFOISFT\0\0\0\0", 20);
    // The tone's samples start at byte 44 and a frame is 2 bytes, so left(44) holds no sample and
    // left(45) half of one, while the header still announces 22050 bytes.
    const QByteArray tone = mediatest::toneWav();
    const struct {
        const char* name;
        QByteArray bytes; // nothing: no such file
    } cases[] = {
        {"notes.wav", text},
        {"notes.mid", text},
        {"empty.mid", ""},
        {"no-data-chunk.wav", waveOf(list)},
        {"empty-data-chunk.wav", waveOf(QByteArray("data\0\0\0\0", 8) + list)},
        {"data-cut-before-its-first-frame.wav", tone.left(44)},
        {"data-cut-inside-its-first-frame.wav", tone.left(45)},
        {"missing.mid", QByteArray()},
    };
    QStringList files;
    for (const auto& c : cases) {
        files << dir.filePath(c.name);
        // isNull() and not isEmpty(): an array that is empty but not null still gets its file, and
        // only a null one leaves the path without a file.
        if (c.bytes.isNull())
            continue;
        QFile file(files.back());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
    }
    // A folder is tried as well, as a path that exists but is no file.
    files << dir.path();

    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        MediaPlayer player;
        player.setFileName(file);
        try {
            player.open();
            ADD_FAILURE() << "opened";
        } catch (const text::Failure& failure) {
            EXPECT_TRUE(failure.message().startsWith("Cannot play the file \"" + file + "\".")) << failure.what();
        }
        EXPECT_FALSE(player.isOpen());
        EXPECT_EQ(player.mode(), Mode::NotOpen);
    }
    // The device was let go properly: a sound opens afterwards.
    MediaPlayer player;
    // A new player is used, so this shows that the failed ones left nothing behind that blocks the
    // device.
    player.setFileName(wav());
    EXPECT_NO_THROW(player.open());
}

// A WAV cut short plays the frames it holds, and so does one with a chunk after its data.
TEST_F(MediaPlayerTest, AWavWithSomeFramesPlaysThem)
{
    // Cut at 44 + 4000 bytes, the tone keeps 2000 frames, about 90 ms. The single frame is
    // appended and not cut from the tone, whose first sample is sin(0) = 0 and would never lift
    // the peak above zero; the bytes 00 30 make 0x3000 = 12288. In the last case mid(36) is the
    // whole data chunk.
    const QByteArray tone = mediatest::toneWav();
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"cut.wav", tone.left(44 + 4000)},
        {"one-frame.wav", tone.left(44).append(QByteArray("\x00\x30", 2))},
        {"listed.wav", waveOf(tone.mid(36) + QByteArray("LIST\x04\0\0\0INFO", 12))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile file(dir.filePath(c.name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        // QFile buffers its writes and the object lives on through the loop body, so without this
        // the player could find the file incomplete.
        file.close();
        MediaPlayer player;
        player.setFileName(file.fileName());
        ASSERT_NO_THROW(player.open());
        Mix_SetPostMix(recordLoudest, nullptr);
        loudest = 0;
        player.play();
        EXPECT_TRUE(soundWithin(std::chrono::seconds(3)));
        Mix_SetPostMix(nullptr, nullptr);
    }
}

TEST_F(MediaPlayerTest, WithoutASoundDeviceOpeningFailsWithTheDeviceError)
{
    // Copied into a string, since the setenv() below may invalidate the pointer that getenv()
    // returned.
    const std::string driver = std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "";
    setenv("SDL_AUDIODRIVER", "no-such-device", 1);
    MediaPlayer player;
    player.setFileName(wav());
    try {
        player.open();
        ADD_FAILURE() << "opened";
    } catch (const text::Failure& failure) {
        EXPECT_TRUE(failure.message().startsWith("Cannot open the sound device.")) << failure.what();
    }
    EXPECT_FALSE(player.isOpen());
    setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
    // The same player is used again: a failed open() must not keep it from opening once a device
    // can be had.
    EXPECT_NO_THROW(player.open());
}

// An exception from one of these calls would fail the test too.
TEST_F(MediaPlayerTest, WithNothingOpenTheButtonsDoNothing)
{
    MediaPlayer player;
    player.play();
    player.pause();
    player.stop();
    player.close();
    EXPECT_EQ(player.mode(), Mode::NotOpen);
}

TEST_F(MediaPlayerTest, ReopeningAnotherFileClosesTheFirst)
{
    MediaPlayer player;
    player.setFileName(wav());
    player.open();
    player.play();
    // The first file is still playing here. The new one must start out Stopped, not inherit
    // Playing, and the type asked for at the end shows which of the two is heard.
    player.setFileName(midi());
    player.open();
    EXPECT_EQ(player.mode(), Mode::Stopped);
    player.play();
    EXPECT_EQ(Mix_GetMusicType(nullptr), MUS_MID);
}

} // namespace

// The last argument of setenv() is 0, so a driver already named in the environment is kept. It is
// set before the tests run, as they open the device.
int main(int argc, char** argv)
{
    // Tests never need a sound card.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
