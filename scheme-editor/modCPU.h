#pragma once

// The processor description the splash window shows, and the clock that decides
// whether flash on select starts ticked.

#include "scheme-editor/Variant.h"

#include "platform/win32/SystemInfo.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace tavik {

struct tCPUInfo {
    Variant Speed;         // the clock in MHz as a number, or the text "x" where it is not read
    QString Name;          // the processor class by its level
    QString ModelStepping; // "Model 8, Stepping 6"
};

tCPUInfo GetCPUInfo();

// The "~MHz" value of the processor key on the NT family (0 when missing), "x" elsewhere.
Variant GetCPUSpeed();

// 1 for the NT family, 2 for any other platform, 3 when the version cannot be read.
std::int16_t GetWindowsPlatform();

std::uint8_t HiByte(std::int32_t value); // bits 8 to 15
std::uint8_t LoByte(std::int32_t value); // bits 0 to 7

// Where modCPU learns about the system: the Windows-API layer's calls unless a test
// puts others in. A member left empty stands for the layer's call. Returns the
// queries it replaces.
struct SystemQueries {
    std::function<void(win32::SYSTEM_INFO*)> getSystemInfo;
    std::function<win32::BOOL(win32::OSVERSIONINFOA*)> getVersionEx;
};
SystemQueries setSystemQueries(SystemQueries queries);

} // namespace tavik
