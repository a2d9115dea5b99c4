/*
 * Defines the title block and resource slot tables and treats lists of "key=value" lines as small
 * dictionaries. The initial lists are generated from the key tables, so list rows and table rows
 * match. Slot keys and kinds are parallel arrays, and a kind's number in turn indexes the filters.
 */
#include "theme-editor/ResourceSlots.h"

namespace lumarq {

const std::array<const char*, TitleBlockCount> TitleBlockKeys = {
    "Title", "Author", "Published", "Version", "Vendor",
    "Price", "URL",   "Description", "Copyright", "Resolution",
};

const char* const ResolutionValue = "132x176 pixel";

const std::array<const char*, ResourceSlotCount> ResourceKeys = {
    "Switch on animation",    "Switch off animation", "Idle background animation",
    "Net search animation",   "PIN input animation",  "Wait animation",
    "Screen saver",           "Skin Application Image", "Skin Menu Idle Image",
    "Switch on melody",       "Switch off melody",    "Preferred book tone",
};

// Row 7, the application image, has kind SkinPictureSlot, whose value 2 selects the JPEG-only
// filter; reordering ResourceKeys requires the same move here.
const std::array<ResourceKind, ResourceSlotCount> ResourceKinds = {
    PictureSlot,     PictureSlot,     PictureSlot, PictureSlot, PictureSlot, PictureSlot,
    PictureSlot,     SkinPictureSlot, SkinPictureSlot, SoundSlot, SoundSlot, SoundSlot,
};

const std::array<const char*, 3> ResourceFilters = {
    "Graphics (GIF, JPEG)|*.gif; *.jpg",
    "Sound (WAV, MIDI)|*.wav; *.mid",
    "Graphics (JPEG)|*.jpg",
};

const char* const SkinMenuIdleImageKey = "Skin Menu Idle Image";
const char* const SkinApplicationImageKey = "Skin Application Image";

QStringList InitialTitleBlock()
{
    QStringList lines;
    for (const char* key : TitleBlockKeys)
        lines << QLatin1String(key) + u'=';
    // Relies on Resolution being the last of TitleBlockKeys.
    lines.last() += QLatin1String(ResolutionValue);
    return lines;
}

QStringList InitialResourceSlots()
{
    QStringList lines;
    for (const char* key : ResourceKeys)
        lines << QLatin1String(key) + u'=';
    return lines;
}

std::optional<QString> EntryValue(const QStringList& Entries, const QString& Key)
{
    for (const QString& entry : Entries) {
        const QString name = entry.left(entry.indexOf(u'='));
        // Only the first "=" separates, so "Title=a=b" yields "a=b"; an entry without one is all
        // key and yields an empty value.
        if (name.compare(Key, Qt::CaseInsensitive) == 0)
            return entry.mid(name.size() + 1);
    }
    return std::nullopt;
}

} // namespace lumarq
