#pragma once

#include <QString>

namespace mediatest {

// Half a second of a 440 Hz tone: 16-bit mono PCM at 22050 Hz.
void writeWav(const QString& path);

// A standard MIDI file of one track: a piano playing middle C for a second.
void writeMidi(const QString& path);

} // namespace mediatest
