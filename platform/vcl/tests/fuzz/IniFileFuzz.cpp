// The project file reader: any bytes give lists of "key=value" entries, never a crash.
#include "platform/text/CodePage.h"
#include "platform/vcl/IniFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A caller's Windows code page: the project files' is CP1251.
    const QString text = text::decodeDocument(
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), "CP1251");
    const vcl::IniFile file = vcl::IniFile::fromText(text);
    for (const char* section : {"General", "Resources", "Color Definitions"}) {
        for (const QString& entry : file.readSectionValues(section)) {
            if (!entry.contains(u'=') || entry.contains(u'\r') || entry.contains(u'\n'))
                std::abort();
        }
    }
    return 0;
}
