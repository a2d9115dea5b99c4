#pragma once

// The C interface of the sound module (libmedia_sound.so), which holds everything that
// links SDL_mixer. The player opens the module on its first file, so a program that
// never plays a sound never loads SDL, its decoders and the sound servers' clients.

extern "C" {

enum MediaSoundKind { MEDIA_SOUND_OTHER = 0, MEDIA_SOUND_WAV = 1, MEDIA_SOUND_MIDI = 2 };

// Raised whenever the table changes, so that a module of another build is refused.
#define MEDIA_SOUND_MODULE_VERSION 1

struct MediaSoundModule {
    int version;
    // The reason of the last failure, in UTF-8.
    const char* (*error)(void);
    // Opens the sound device; soundFonts, when not null, names the MIDI sound font.
    // 0, or -1 with the reason in error().
    int (*openDevice)(const char* soundFonts);
    void (*closeDevice)(void);
    // A decoded file, or null with the reason in error().
    void* (*load)(const char* path);
    void (*free)(void* music);
    int (*kind)(void* music);
    // Seconds, 0 for none, negative when the decoder cannot tell.
    double (*duration)(void* music);
    // 0, or -1 with the reason in error().
    int (*play)(void* music);
    void (*pause)(void);
    void (*resume)(void);
    void (*halt)(void);
    int (*playing)(void);
    int (*paused)(void);
};

#define MEDIA_SOUND_MODULE_ENTRY "media_sound_module"
typedef const struct MediaSoundModule* (*MediaSoundModuleEntry)(void);

} // extern "C"
