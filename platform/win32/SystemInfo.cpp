#include "platform/win32/SystemInfo.h"

#include <QDir>
#include <QFile>

#include <cmath>
#include <cstdio>
#include <sys/utsname.h>

#if defined(__i386__) || defined(__x86_64__)
#include <cpuid.h>
#endif

namespace win32 {
namespace {

// The kernel's files give no true size (0 in /proc, a page in /sys), so they are
// read to their end.
QByteArray systemFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A frequency file of the kernel's cpufreq driver, in kHz; 0 when absent.
DWORD frequencyFileMhz(const QString& path)
{
    bool ok = false;
    const qulonglong kilohertz = systemFile(path).trimmed().toULongLong(&ok);
    return ok ? static_cast<DWORD>((kilohertz + 500) / 1000) : 0;
}

// The first "cpu MHz : 2445.412" line of /proc/cpuinfo, rounded; 0 when absent.
DWORD cpuInfoMhz(const QString& path)
{
    for (const QByteArray& line : systemFile(path).split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon < 0 || line.left(colon).trimmed() != "cpu MHz")
            continue;
        bool ok = false;
        const double megahertz = line.mid(colon + 1).trimmed().toDouble(&ok);
        return ok && megahertz >= 0.5 && megahertz < 4294967295.0 ? static_cast<DWORD>(std::lround(megahertz)) : 0;
    }
    return 0;
}

} // namespace

SYSTEM_INFO processorInfoFromSignature(DWORD signature)
{
    // As the kernel decodes it: the extended family counts only with family 15,
    // the extended model from family 6 on.
    DWORD family = signature >> 8 & 0xF;
    if (family == 0xF)
        family += signature >> 20 & 0xFF;
    DWORD model = signature >> 4 & 0xF;
    if (family >= 6)
        model += (signature >> 16 & 0xF) << 4;
    const DWORD stepping = signature & 0xF;
    SYSTEM_INFO info;
    info.wProcessorLevel = static_cast<WORD>(family);
    info.wProcessorRevision = static_cast<WORD>(model << 8 | stepping);
    return info;
}

void GetSystemInfo(SYSTEM_INFO* info)
{
    if (!info)
        return;
    *info = SYSTEM_INFO();
#if defined(__i386__) || defined(__x86_64__)
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (__get_cpuid(1, &eax, &ebx, &ecx, &edx))
        *info = processorInfoFromSignature(eax);
#endif
}

BOOL GetVersionExA(OSVERSIONINFOA* info)
{
    if (!info || info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOA))
        return FALSE;
    *info = OSVERSIONINFOA();
    info->dwOSVersionInfoSize = sizeof(OSVERSIONINFOA);
    info->dwPlatformId = VER_PLATFORM_WIN32_NT;
    struct utsname system {};
    if (::uname(&system) == 0) {
        unsigned major = 0, minor = 0, patch = 0;
        std::sscanf(system.release, "%u.%u.%u", &major, &minor, &patch);
        info->dwMajorVersion = major;
        info->dwMinorVersion = minor;
        info->dwBuildNumber = patch;
    }
    return TRUE;
}

DWORD processorClockMhz(const QString& root)
{
    const QDir base(root);
    const QString cpufreq = QStringLiteral("sys/devices/system/cpu/cpu0/cpufreq/");
    // The base frequency is what Windows reports; drivers without it give the
    // highest one, and without a driver the kernel's own measurement remains.
    for (const QString& name : {QStringLiteral("base_frequency"), QStringLiteral("cpuinfo_max_freq")}) {
        if (const DWORD megahertz = frequencyFileMhz(base.filePath(cpufreq + name)))
            return megahertz;
    }
    return cpuInfoMhz(base.filePath(QStringLiteral("proc/cpuinfo")));
}

} // namespace win32
