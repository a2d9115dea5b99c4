// Feeds arbitrary bytes to the scheme file reader, decoded as a file's are. Whatever reads must write back as
// lines that read to the same scheme, its flags turned into 100 and 0 by the ticks
// and only the name's trailing spaces lost.
#include "scheme-editor/SchemeFile.h"

#include "platform/text/CodePage.h"
#include "platform/text/TextFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = text::decodeDocument(
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)),
        tavik::WindowsCodePage);
    const tavik::SchemeReadResult read = tavik::parseSchemeText(text);
    if (!read.ok())
        return 0;
    tavik::ColourScheme expected = read.scheme;
    const QStringList lines = tavik::BuildSchemeText(expected, tavik::ticksFromFlags(expected.ItemFlags));
    while (expected.SchemeName.endsWith(u' '))
        expected.SchemeName.chop(1);
    const tavik::SchemeReadResult again = tavik::parseSchemeText(text::joinLines(lines));
    if (!again.ok() || again.scheme != expected)
        __builtin_trap();
    return 0;
}
