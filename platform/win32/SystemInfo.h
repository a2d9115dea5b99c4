#pragma once

// What the programs learn about the processor and the system.

#include "platform/win32/Types.h"

#include <QString>

namespace win32 {

// Of the system record, the processor's fields. On x86 the level is the family and
// the revision the model (high byte) and stepping (low byte), as the processor
// identifies itself; elsewhere both are 0.
struct SYSTEM_INFO {
    WORD wProcessorLevel = 0;
    WORD wProcessorRevision = 0;
};

void GetSystemInfo(SYSTEM_INFO* info);

// The processor fields for an x86 signature (cpuid leaf 1, EAX), with the extended
// family and model counted in as the processor's makers define them.
SYSTEM_INFO processorInfoFromSignature(DWORD signature);

constexpr DWORD VER_PLATFORM_WIN32_NT = 2;

struct OSVERSIONINFOA {
    DWORD dwOSVersionInfoSize = 0; // the caller sets it to 148
    DWORD dwMajorVersion = 0;
    DWORD dwMinorVersion = 0;
    DWORD dwBuildNumber = 0;
    DWORD dwPlatformId = 0;
    CHAR szCSDVersion[128] = {};
};
static_assert(sizeof(OSVERSIONINFOA) == 148);

// The NT family, with the running kernel's version numbers (release 6.1.27 gives
// 6, 1 and build 27). FALSE when the record's size is not 148.
BOOL GetVersionExA(OSVERSIONINFOA* info);

// The processor's clock in MHz as the system gives it (the first processor's base or
// highest frequency, else the clock the kernel measured), 0 when it gives none.
// `root` is where the system's files are read from; tests point it at a folder of
// their own.
DWORD processorClockMhz(const QString& root = QStringLiteral("/"));

} // namespace win32
