// The sound module: SDL_mixer behind the player's C interface.
#include "platform/media/SoundModule.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

namespace {

// Kept at the failure, before any clean-up can set another.
std::string lastError;

// Returns -1 so that a failing call can keep the message and report itself in one statement.
int failed()
{
    lastError = Mix_GetError();
    return -1;
}

// The pointer holds only until the next failure changes the string, so callers copy the text.
const char* error()
{
    return lastError.c_str();
}

int openDevice(const char* soundFonts)
{
    // Qt handles the signals; SDL would otherwise take SIGINT and SIGTERM for itself.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return failed();
    // On failure the audio subsystem is shut down again, so -1 means nothing was left open.
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        failed();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return -1;
    }
    Mix_Init(MIX_INIT_MID);
    // With null, SDL_mixer keeps its own choice, which includes the SDL_SOUNDFONTS variable.
    if (soundFonts)
        Mix_SetSoundFonts(soundFonts);
    return 0;
}

void closeDevice()
{
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void* load(const char* path)
{
    Mix_Music* music = Mix_LoadMUS(path);
    if (!music)
        failed();
    return music;
}

void freeMusic(void* music)
{
    Mix_FreeMusic(static_cast<Mix_Music*>(music));
}

int kind(void* music)
{
    switch (Mix_GetMusicType(static_cast<Mix_Music*>(music))) {
    case MUS_WAV:
        return MEDIA_SOUND_WAV;
    case MUS_MID:
        return MEDIA_SOUND_MIDI;
    default:
        return MEDIA_SOUND_OTHER;
    }
}

double duration(void* music)
{
    // An unknown length is negative, which the player's test against 0.0 accepts as sound.
    return Mix_MusicDuration(static_cast<Mix_Music*>(music));
}

int play(void* music)
{
    return Mix_PlayMusic(static_cast<Mix_Music*>(music), 0) == 0 ? 0 : failed();
}

void halt()
{
    Mix_HaltMusic();
}

int playing()
{
    // Still 1 while the music is paused, so the player asks paused() as well.
    return Mix_PlayingMusic();
}

int paused()
{
    return Mix_PausedMusic();
}

// Filled by position: the order must match the fields of MediaSoundModule.
const MediaSoundModule module = {
    MEDIA_SOUND_MODULE_VERSION,
    error,
    openDevice,
    closeDevice,
    load,
    freeMusic,
    kind,
    duration,
    play,
    Mix_PauseMusic,
    Mix_ResumeMusic,
    halt,
    playing,
    paused,
};

} // namespace

extern "C" __attribute__((visibility("default"))) const MediaSoundModule* media_sound_module()
{
    return &module;
}
