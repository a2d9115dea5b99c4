// Opens arbitrary bytes as a project file the way the editor does; whatever opens must
// save as a file that opens to the same title block, slots and scheme.
#include "platform/text/CodePage.h"
#include "platform/text/TextFile.h"
#include "platform/vcl/IniFile.h"
#include "theme-editor/ColorDefinitions.h"
#include "theme-editor/ProjectFile.h"
#include "theme-editor/ResourceSlots.h"
#include "theme-editor/Utils.h"

#include <cstddef>
#include <cstdint>

namespace {

struct Project {
    // Both lists start from the initial values, and the sections read from the file are merged
    // over them.
    QStringList titleBlock = lumarq::InitialTitleBlock();
    QStringList slotEntries = lumarq::InitialResourceSlots();
};

// The scheme goes into the globals ElementColors and ElementOpaque, not into project, so a caller
// must copy them before opening another text. The first section that fails ends the call, and
// later ones are not read.
bool open(const QString& text, Project& project)
{
    const vcl::IniFile file = vcl::IniFile::fromText(text);
    return lumarq::MergeSectionValues(file.readSectionValues(lumarq::GeneralSection), project.titleBlock)
        && lumarq::MergeSectionValues(file.readSectionValues(lumarq::ResourcesSection), project.slotEntries)
        && lumarq::ParseColorSchemeLines(file.readSectionValues(lumarq::ColorDefinitionsSection), true);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = text::decodeDocument(
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)),
        lumarq::WindowsCodePage);
    Project opened;
    if (!open(text, opened))
        return 0;
    const auto colors = lumarq::ElementColors;
    const auto opaque = lumarq::ElementOpaque;
    // The scheme is not passed in but comes from the globals, so this has to run before the second
    // open fills them again.
    const QStringList saved = lumarq::ProjectFileLines(opened.titleBlock, opened.slotEntries);
    Project reopened;
    // The order matters: reopening comes before the comparisons that need its results. The joined
    // text goes straight to open, without the byte decoding.
    if (saved.size() != 85 || !open(text::joinLines(saved), reopened) || reopened.titleBlock != opened.titleBlock
        || reopened.slotEntries != opened.slotEntries || colors != lumarq::ElementColors
        || opaque != lumarq::ElementOpaque)
        __builtin_trap();
    return 0;
}
