#include "theme-editor/ProjectFile.h"

#include "theme-editor/ColorDefinitions.h"

#include <optional>

namespace lumarq {
namespace {

QString keyOf(const QString& entry)
{
    return entry.left(entry.indexOf(u'='));
}

// The value of the first entry with the key, or nothing when there is none.
std::optional<QString> valueOf(const QStringList& entries, const QString& key)
{
    for (const QString& entry : entries) {
        const QString name = keyOf(entry);
        if (name.compare(key, Qt::CaseInsensitive) == 0)
            return entry.mid(name.size() + 1);
    }
    return std::nullopt;
}

} // namespace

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
    if (FileEntries.size() != EditorEntries.size())
        return false;
    QStringList merged;
    merged.reserve(EditorEntries.size());
    for (const QString& entry : EditorEntries) {
        const QString key = keyOf(entry);
        const std::optional<QString> value = valueOf(FileEntries, key);
        if (!value)
            return false;
        merged << key + u'=' + *value;
    }
    EditorEntries = merged;
    return true;
}

} // namespace lumarq
