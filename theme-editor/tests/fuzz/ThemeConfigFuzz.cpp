// Feeds arbitrary bytes to the theme configuration's reader: it either refuses them or
// gives every lookup a value of one line.
#include "platform/text/Failure.h"
#include "theme-editor/ThemeConfig.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QList<lumarq::ThemeConfigValue> values;
    try {
        values = lumarq::ReadThemeConfig(
            QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    } catch (const text::Failure&) {
        return 0;
    }
    if (values.size() != 21)
        __builtin_trap();
    for (const lumarq::ThemeConfigValue& value : values)
        for (QChar c : value.value)
            if (c.category() == QChar::Other_Control)
                __builtin_trap();
    return 0;
}
