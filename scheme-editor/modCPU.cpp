/*
 * Gathers the processor's class, revision and clock into one tCPUInfo. GetCPUInfo takes level and
 * revision from the system query and leaves the clock to GetCPUSpeed, which asks for the platform
 * before it turns to the registry. The system and version queries go through one shared
 * SystemQueries, whose replacements stay in force until setSystemQueries is called again.
 */
#include "scheme-editor/modCPU.h"

#include "platform/win32/Registry.h"

using namespace win32;

namespace tavik {
namespace {

// Built on first use, so it exists however early a caller asks for it.
SystemQueries& queries()
{
    static SystemQueries current;
    return current;
}

QString processorClass(WORD level)
{
    switch (level) {
    case 3:
        return QStringLiteral("Intel 80386");
    case 4:
        return QStringLiteral("Intel 80486");
    case 5:
        return QStringLiteral("Intel Pentium");
    case 6:
        return QStringLiteral("Intel Pentium Pro or Pentium II");
    default:
        return QStringLiteral("None");
    }
}

} // namespace

SystemQueries setSystemQueries(SystemQueries replacement)
{
    SystemQueries previous = std::move(queries());
    // The moved-from object is refilled at once; handing the returned queries back later restores
    // them.
    queries() = std::move(replacement);
    return previous;
}

std::uint8_t HiByte(std::int32_t value)
{
    // The shift binds tighter than the mask, so bits 8 to 15 come down first: 0x0806 gives 8.
    return static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> 8 & 0xFF);
}

std::uint8_t LoByte(std::int32_t value)
{
    return static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) & 0xFF);
}

std::int16_t GetWindowsPlatform()
{
    OSVERSIONINFOA version;
    // GetVersionExA needs the structure's size filled in before the call and fails without it.
    version.dwOSVersionInfoSize = sizeof version;
    const BOOL read = queries().getVersionEx ? queries().getVersionEx(&version) : GetVersionExA(&version);
    if (!read)
        return 3;
    return version.dwPlatformId == VER_PLATFORM_WIN32_NT ? 1 : 2;
}

Variant GetCPUSpeed()
{
    if (GetWindowsPlatform() != 1)
        return QStringLiteral("x");
    // Nothing is checked: a missing key or value leaves the clock at 0.
    HKEY key = 0;
    RegOpenKeyExA(HKEY_LOCAL_MACHINE, "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0", 0, KEY_READ, &key);
    DWORD megahertz = 0;
    DWORD size = sizeof megahertz;
    // The value is read as a raw DWORD, and size tells the call how many bytes it may write.
    RegQueryValueExA(key, "~MHz", nullptr, nullptr, reinterpret_cast<BYTE*>(&megahertz), &size);
    RegCloseKey(key);
    return static_cast<std::int32_t>(megahertz);
}

tCPUInfo GetCPUInfo()
{
    SYSTEM_INFO system;
    if (queries().getSystemInfo)
        queries().getSystemInfo(&system);
    else
        GetSystemInfo(&system);
    tCPUInfo info;
    info.Name = processorClass(system.wProcessorLevel);
    // The revision's high byte is the model and its low byte the stepping: 0x0806 reads "Model 8,
    // Stepping 6".
    info.ModelStepping = QStringLiteral("Model %1, Stepping %2")
                             .arg(int(HiByte(system.wProcessorRevision)))
                             .arg(int(LoByte(system.wProcessorRevision)));
    info.Speed = GetCPUSpeed();
    return info;
}

} // namespace tavik
