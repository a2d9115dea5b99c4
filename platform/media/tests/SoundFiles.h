#pragma once

#include <QString>

namespace mediatest {

// Half a second of a 440 Hz tone: 16-bit mono PCM at 22050 Hz.
void writeWav(const QString& path);
// Its bytes: the RIFF header (12 bytes), the "fmt " chunk (24), then the "data" chunk
// (8 and 22050 bytes of samples).
QByteArray toneWav();

// A standard MIDI file of one track: a piano playing middle C for a second.
void writeMidi(const QString& path);

} // namespace mediatest
