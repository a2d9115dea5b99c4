#pragma once

#include <QStringList>

#include <array>
#include <optional>

namespace lumarq {

// The kinds of resource slot; each picks the open dialog's filter and the preview.
enum ResourceKind { PictureSlot = 0, SoundSlot = 1, SkinPictureSlot = 2 };

constexpr int TitleBlockCount = 10;
constexpr int ResourceSlotCount = 12;

// The title block's keys in the editor's order; the last, Resolution, is fixed.
extern const std::array<const char*, TitleBlockCount> TitleBlockKeys;
extern const char* const ResolutionValue;

// The slots' keys and kinds by row (0-based), and the dialog filter of each kind.
extern const std::array<const char*, ResourceSlotCount> ResourceKeys;
extern const std::array<ResourceKind, ResourceSlotCount> ResourceKinds;
extern const std::array<const char*, 3> ResourceFilters;

// The slot whose JPEG is also the colour preview's background picture, and the other
// skin picture; both travel inside the colour skin.
extern const char* const SkinMenuIdleImageKey;
extern const char* const SkinApplicationImageKey;

// The two lists as the editor starts with them: "key=value" lines, every value empty
// but Resolution's.
QStringList InitialTitleBlock();
QStringList InitialResourceSlots();

// The value of the first "key=value" entry whose key matches without regard to letter
// case, or nothing when there is none.
std::optional<QString> EntryValue(const QStringList& Entries, const QString& Key);

} // namespace lumarq
