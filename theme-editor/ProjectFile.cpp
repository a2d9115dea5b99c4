/*
 * Builds the text of a project file from the editor's lists and carries a section that was read
 * back into them. Writing joins three sections in a fixed order. Reading looks each editor key up
 * with EntryValue and replaces the list only once all of them were found.
 */
#include "theme-editor/ProjectFile.h"

#include "theme-editor/ColorDefinitions.h"
#include "theme-editor/ResourceSlots.h"

namespace lumarq {

const char* const GeneralSection = "General";
const char* const ResourcesSection = "Resources";
const char* const ColorDefinitionsSection = "Color Definitions";
const char* const ProjectFileFilter = "Orvalin Desktop Theme file|*.qxe";
const char* const ProjectFileExtension = ".qxe";

QStringList ProjectFileLines(const QStringList& TitleBlock, const QStringList& Slots)
{
    auto section = [](const char* name) { return u'[' + QLatin1String(name) + u']'; };
    QStringList lines{section(GeneralSection)};
    lines += TitleBlock;
    lines << section(ResourcesSection);
    lines += Slots;
    lines << section(ColorDefinitionsSection);
    lines += ColorSchemeLines(true);
    return lines;
}

bool MergeSectionValues(const QStringList& FileEntries, QStringList& EditorEntries)
{
    // With distinct editor keys, equal counts plus a hit for every key leave no room for unknown
    // or repeated file entries.
    if (FileEntries.size() != EditorEntries.size())
        return false;
    QStringList merged;
    merged.reserve(EditorEntries.size());
    for (const QString& entry : EditorEntries) {
        const QString key = entry.left(entry.indexOf(u'='));
        const std::optional<QString> value = EntryValue(FileEntries, key);
        if (!value)
            return false;
        merged << key + u'=' + *value;
    }
    EditorEntries = merged;
    return true;
}

} // namespace lumarq
