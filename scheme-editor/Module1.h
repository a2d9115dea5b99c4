#pragma once

// The state every Tavik window shares, and opening an address on the desktop.

#include "scheme-editor/HitMap.h"

#include "platform/win32/Gdi.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace tavik {

using BITMAP = win32::BITMAP;

// The interface language word as stored: "Czech", "English", "Deutsch", any other
// stored text, or "" when none is stored.
extern QString Language;
// The processor clock in MHz as decimal text, or "x" where it is not read.
extern QString CpuSpeed;
// A dialog opened from the menus has been shown; never reset.
extern bool DialogShown;
// The splash window's work picture, as the colour-depth test found it.
extern BITMAP BitmapInfo;
// The recent-file list; entries 1 to 5 are the files, newest first, "" for an empty slot.
extern std::array<QString, 6> RecentFiles;
// The previews' hit map, built once by the splash window: LayerMap(p, j, x, y).
extern HitMap LayerMap;
// The element that layer j of preview p shows (LayerItem[p][j]): the number in its
// Tag, 0 for a layer without one.
extern std::array<std::array<std::int16_t, HitMap::Layers + 1>, HitMap::Previews> LayerItem;
// The image of the preview that flashes, kept until the flash ends: room for its
// pixels at any depth.
extern std::array<std::int32_t, HitMap::Width * HitMap::Height> BlinkBits;

// The languages the windows have texts for. Words are compared exactly, letter case
// included: any other word is none of them.
enum class InterfaceLanguage { Czech, English, Deutsch };
std::optional<InterfaceLanguage> interfaceLanguage(const QString& word);

// The row of a table with a column per interface language, for the language word;
// none for a word other than the three.
template <class Texts>
const Texts* textsFor(const QString& word, const std::array<Texts, 3>& table)
{
    const std::optional<InterfaceLanguage> language = interfaceLanguage(word);
    return language ? &table[static_cast<std::size_t>(*language)] : nullptr;
}

// The row for the language word, the Czech one for any other word: for what must be
// said whatever the word (failures, notices).
template <class Texts>
const Texts& textsOrCzech(const QString& word, const std::array<Texts, 3>& table)
{
    const Texts* texts = textsFor(word, table);
    return texts ? *texts : table[static_cast<std::size_t>(InterfaceLanguage::Czech)];
}

// Where the program's makers are found: its home page, the address its mail goes to,
// and the class identifier of the phone maker's PC-suite folder inside My Computer.
inline const QString HomePageAddress = QStringLiteral("https://tavik.example.org/");
inline const QString MailAddress = QStringLiteral("tavik@example.org");
inline const QString PhoneSuiteFolderId = QStringLiteral("{5D3C8A61-2F4B-4E7A-9C0D-7B1E6F2A9C34}");

// The message before the program ends on a display of fewer than 16 bits per pixel.
struct ColourDepthMessage {
    QString text;
    QString title;
};
ColourDepthMessage colourDepthMessage(InterfaceLanguage language);

// Asks the desktop to open the address with its default program; the shell's result
// code, above 32 on success.
std::int32_t OpenURL(const QString& Address);

} // namespace tavik
