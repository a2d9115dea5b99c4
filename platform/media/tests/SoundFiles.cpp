/*
 * Builds the test sounds byte by byte, so that the tests need no sound files beside them. WAV
 * stores its numbers low byte first and MIDI high byte first, hence the two put functions; the
 * finished bytes go to save().
 */
#include "SoundFiles.h"

#include <QFile>

#include <cmath>
#include <cstdint>
#include <numbers>

namespace mediatest {
namespace {

// Takes the low bytes of the value, at most 4 of them: 22050 = 0x5622 in 4 bytes gives 22 56 00
// 00.
void putLittle(QByteArray& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xff));
}

void putBig(QByteArray& out, uint32_t value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xff));
}

void save(const QString& path, const QByteArray& bytes)
{
    // Closed at the end of the function, so the bytes are in the file when save() returns.
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

} // namespace

QByteArray toneWav()
{
    constexpr uint32_t rate = 22050;
    constexpr uint32_t samples = rate / 2;
    QByteArray data;
    for (uint32_t i = 0; i < samples; ++i) {
        const double value = 12000.0 * std::sin(2.0 * std::numbers::pi * 440.0 * i / rate);
        // Through int16_t first, because converting a negative double straight to an unsigned type
        // is undefined; -1 becomes 0xFFFF.
        putLittle(data, static_cast<uint16_t>(static_cast<int16_t>(value)), 2);
    }
    QByteArray wav = "RIFF";
    // 36 = 4 for "WAVE", 24 for the format chunk and 8 for the data chunk's header; with 22050
    // bytes of samples the field holds 22086.
    putLittle(wav, 36 + static_cast<uint32_t>(data.size()), 4);
    wav += "WAVEfmt ";
    putLittle(wav, 16, 4);
    putLittle(wav, 1, 2); // PCM
    putLittle(wav, 1, 2); // mono
    putLittle(wav, rate, 4);
    putLittle(wav, rate * 2, 4);
    putLittle(wav, 2, 2);
    putLittle(wav, 16, 2);
    wav += "data";
    putLittle(wav, static_cast<uint32_t>(data.size()), 4);
    wav += data;
    return wav;
}

void writeWav(const QString& path)
{
    save(path, toneWav());
}

void writeMidi(const QString& path)
{
    const QByteArray events = QByteArray::fromHex(
        "00ff510307a120" // tempo: 120 beats a minute
        "00c000"         // piano
        "00903c64"       // middle C on
        "8140803c40"     // two beats (192 ticks) later: off
        "00ff2f00");     // end of track
    QByteArray midi = "MThd";
    putBig(midi, 6, 4);
    putBig(midi, 0, 2);  // one track
    putBig(midi, 1, 2);
    // The note's 192 ticks last two beats only with this value, so the two must change together.
    putBig(midi, 96, 2); // ticks a beat
    midi += "MTrk";
    putBig(midi, static_cast<uint32_t>(events.size()), 4);
    midi += events;
    save(path, midi);
}

} // namespace mediatest
