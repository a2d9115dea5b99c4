// Feeds arbitrary bytes to the colour scheme reader, as a file's text and as the
// numbered entries of a project file's section.
#include "platform/dialogs/ScriptedDialogHost.h"
#include "platform/text/CodePage.h"
#include "platform/text/TextFile.h"
#include "theme-editor/ColorDefinitions.h"
#include "theme-editor/Utils.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static dialogs::ScriptedDialogHost host;
    const QString text = text::decodeDocument(
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)),
        lumarq::WindowsCodePage);
    QStringList lines = text::splitLines(text);
    const QStringList numbered = lines;
    lumarq::DropColorSchemeHeader(lines);
    if (lumarq::ParseColorSchemeLines(lines, false)) {
        // Whatever parsed must write back as lines that parse to the same scheme.
        const auto colors = lumarq::ElementColors;
        const auto opaque = lumarq::ElementOpaque;
        if (!lumarq::ParseColorSchemeLines(lumarq::ColorSchemeLines(false), false)
            || colors != lumarq::ElementColors || opaque != lumarq::ElementOpaque)
            __builtin_trap();
    }
    lumarq::ParseColorSchemeLines(numbered, true);
    host.clear();
    return 0;
}
