#pragma once

#include <QStringList>

namespace lumarq {

// The project file (.qxe): a section of "key=value" entries each for the title block,
// the resource slots and the numbered colour lines.
extern const char* const GeneralSection;
extern const char* const ResourcesSection;
extern const char* const ColorDefinitionsSection;
extern const char* const ProjectFileFilter;
extern const char* const ProjectFileExtension;
// A project is 85 lines; anything near this is not one.
constexpr qint64 ProjectFileSizeLimit = 16 << 20;

// The file's 85 lines: "[General]", the title block, "[Resources]", the slots,
// "[Color Definitions]" and the current scheme's numbered colour lines, every value as
// it stands.
QStringList ProjectFileLines(const QStringList& TitleBlock, const QStringList& Slots);

// Takes a section's entries over into the editor's "key=value" lines: the section must
// hold exactly the editor's keys, found without regard to letter case and in any order.
// The editor's order and letter case stay. False, and EditorEntries as they were, when
// a key is missing or the counts differ.
bool MergeSectionValues(const QStringList& FileEntries, QStringList& EditorEntries);

} // namespace lumarq
