#pragma once

#include <QString>

namespace media {

// The sound preview: plays one WAV or MIDI file through SDL_mixer, WAV with its own
// decoder and MIDI through FluidSynth with a General MIDI sound font found on the system.
// The sound device is held only while a file is open. SDL_mixer plays one piece of music
// at a time, so a player that starts takes the device's music from any other. SDL_mixer
// lives in the sound module, which the first open() loads.
class MediaPlayer {
public:
    enum class Mode { NotOpen, Stopped, Playing, Paused };

    MediaPlayer() = default;
    ~MediaPlayer();
    MediaPlayer(const MediaPlayer&) = delete;
    MediaPlayer& operator=(const MediaPlayer&) = delete;

    void setFileName(const QString& path) { fileName_ = path; }
    const QString& fileName() const { return fileName_; }

    // Opens the file, closing what was open. Raises the device error, a text::Failure,
    // when there is no sound device or the file is no sound it can play, a file the
    // decoder takes but would play in silence included; the player is closed then.
    void open();
    void close();
    bool isOpen() const { return music_ != nullptr; }

    // Play starts from the beginning, or goes on after a pause; Stop ends playing and the
    // next Play starts again. With nothing open they do nothing.
    void play();
    void pause();
    void stop();
    Mode mode() const;

    // Where the program looks for the sound module: beside itself, where the install puts
    // it, and in the build's bin folder for the tests. Empty when none is there.
    static QString modulePath();

    // The General MIDI sound font MIDI files are played with, empty when none is installed.
    // The SDL_SOUNDFONTS environment variable, when set, names it instead.
    static QString soundFont();

private:
    bool owns() const;

    QString fileName_;
    void* music_ = nullptr; // the sound module's

};

} // namespace media
