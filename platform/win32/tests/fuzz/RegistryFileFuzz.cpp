// Feeds arbitrary bytes to the registry file's reader.
#include "platform/win32/RegistryFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace win32::registry;
    QString error;
    const std::optional<Tree> tree = parse(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), &error);
    if (!tree)
        return 0;
    // Whatever was read must be written as a file that reads back the same.
    const QByteArray text = serialize(*tree);
    const std::optional<Tree> again = parse(text, &error);
    if (!again || serialize(*again) != text)
        __builtin_trap();
    return 0;
}
