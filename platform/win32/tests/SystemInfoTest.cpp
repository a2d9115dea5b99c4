/*
 * Checks the processor, clock and version data reported by the Windows-style calls against fixed
 * values and against the running kernel. Signature decoding and clock lookup are tested with table
 * rows, the clock through a made-up root folder that holds the system files. GetSystemInfo and
 * GetVersionExA are compared with /proc/cpuinfo and uname, so those expectations follow the
 * machine the tests run on.
 */
#include "platform/win32/SystemInfo.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <sys/utsname.h>

namespace win32 {
namespace {

// The revision holds the model in its high byte and the stepping in its low byte: 0x00000686 has
// model 8 and stepping 6, giving 0x0806.
struct SignatureCase {
    const char* name;
    DWORD signature;
    WORD level;
    WORD revision;
};

class ProcessorSignature : public ::testing::TestWithParam<SignatureCase> {};

TEST_P(ProcessorSignature, GivesLevelAndRevision)
{
    const SYSTEM_INFO info = processorInfoFromSignature(GetParam().signature);
    EXPECT_EQ(info.wProcessorLevel, GetParam().level);
    EXPECT_EQ(info.wProcessorRevision, GetParam().revision);
}

// Extended fields change both results. In 0x000906EA the extended model 9 goes before model E,
// giving 0x9E with stepping 0xA, so 0x9E0A. In 0x00830F10 the extended family 8 is added to 15,
// giving level 23.
INSTANTIATE_TEST_SUITE_P(Processors, ProcessorSignature,
    ::testing::Values(
        SignatureCase{"I486Dx2", 0x00000435, 4, 0x0305},
        SignatureCase{"PentiumMmx", 0x00000543, 5, 0x0403},
        SignatureCase{"PentiumII", 0x00000634, 6, 0x0304},
        SignatureCase{"PentiumIiiModel8Stepping6", 0x00000686, 6, 0x0806},
        SignatureCase{"CoffeeLakeExtendedModel", 0x000906EA, 6, 0x9E0A},
        SignatureCase{"Pentium4FamilyFifteen", 0x00000F29, 15, 0x0209},
        SignatureCase{"Zen2ExtendedFamily", 0x00830F10, 23, 0x3100},
        SignatureCase{"Zen3ExtendedFamily", 0x00A00F11, 25, 0x0101},
        // The extended model counts from family 6 on only.
        SignatureCase{"ExtendedModelIgnoredBelowSix", 0x00010543, 5, 0x0403}),
    [](const auto& info) { return std::string(info.param.name); });

// A field of the first processor in the kernel's own decoding of the signature.
std::optional<unsigned> cpuInfoField(const QByteArray& name)
{
    QFile file(QStringLiteral("/proc/cpuinfo"));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (const QByteArray& line : file.readAll().split('\n')) {
        // A line without a colon gives -1 and is passed over by the colon > 0 test below.
        const qsizetype colon = line.indexOf(':');
        bool ok = false;
        const unsigned value = line.mid(colon + 1).trimmed().toUInt(&ok);
        // The whole trimmed name must match, so "model" does not pick up "model name". The first
        // match ends the search even if its value is no number.
        if (colon > 0 && line.left(colon).trimmed() == name)
            return ok ? std::optional<unsigned>(value) : std::nullopt;
    }
    return std::nullopt;
}

TEST(GetSystemInfo, AgreesWithTheKernel)
{
    const std::optional<unsigned> family = cpuInfoField("cpu family");
    const std::optional<unsigned> model = cpuInfoField("model");
    const std::optional<unsigned> stepping = cpuInfoField("stepping");
    // All three fields are needed for the comparison, so the test is skipped where one is absent
    // or not a plain number.
    if (!family || !model || !stepping)
        GTEST_SKIP() << "the kernel names no x86 family, model and stepping here";
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    EXPECT_EQ(info.wProcessorLevel, *family);
    // Shift binds tighter than or: model 158 and stepping 10 give 158 * 256 + 10 = 40458, which is
    // 0x9E0A.
    EXPECT_EQ(info.wProcessorRevision, *model << 8 | *stepping);
}

// Keys are paths relative to the root folder, values are the file contents; a file not listed does
// not exist for that case.
struct ClockCase {
    const char* name;
    QMap<QString, QByteArray> files;
    DWORD megahertz;
};

class ProcessorClock : public ::testing::TestWithParam<ClockCase> {};

TEST_P(ProcessorClock, ComesFromTheSystemFiles)
{
    QTemporaryDir root;
    for (auto it = GetParam().files.begin(); it != GetParam().files.end(); ++it) {
        const QString path = root.filePath(it.key());
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        // Declared inside the loop so that it is closed, and its text written out, before the
        // clock is read.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(it.value());
    }
    EXPECT_EQ(processorClockMhz(root.path()), GetParam().megahertz);
}

const QString base = QStringLiteral("sys/devices/system/cpu/cpu0/cpufreq/base_frequency");
const QString highest = QStringLiteral("sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq");
const QString cpuinfo = QStringLiteral("proc/cpuinfo");

INSTANTIATE_TEST_SUITE_P(Systems, ProcessorClock,
    ::testing::Values(
        ClockCase{"BaseFrequencyFirst", {{base, "2100000\n"}, {highest, "4600000\n"}, {cpuinfo, "cpu MHz\t\t: 800.000\n"}}, 2100},
        ClockCase{"HighestWithoutBase", {{highest, "3599500\n"}, {cpuinfo, "cpu MHz\t\t: 800.000\n"}}, 3600},
        ClockCase{"MeasuredWithoutDriver",
            {{cpuinfo, "processor\t: 0\nmodel name\t: AMD EPYC\ncpu MHz\t\t: 2445.412\n\nprocessor\t: 1\ncpu MHz\t\t: 3000.000\n"}}, 2445},
        ClockCase{"MeasuredRoundsToNearest", {{cpuinfo, "cpu MHz : 2445.612\n"}}, 2446},
        ClockCase{"ZeroBaseIsPassedOver", {{base, "0\n"}, {cpuinfo, "cpu MHz : 1000\n"}}, 1000},
        ClockCase{"GarbageIsPassedOver", {{highest, "fast\n"}, {cpuinfo, "cpu MHz : quick\n"}}, 0},
        ClockCase{"NoClockAtAll", {{cpuinfo, "processor\t: 0\nBogoMIPS\t: 50.00\n"}}, 0},
        ClockCase{"NoFiles", {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GetVersionExA, ReportsTheNtFamilyWithTheKernelVersion)
{
    OSVERSIONINFOA info;
    // The caller must fill in the size first; the call accepts the record by this value.
    info.dwOSVersionInfoSize = 148;
    ASSERT_EQ(GetVersionExA(&info), TRUE);
    EXPECT_EQ(info.dwOSVersionInfoSize, 148u);
    EXPECT_EQ(info.dwPlatformId, VER_PLATFORM_WIN32_NT);
    struct utsname system {};
    ASSERT_EQ(::uname(&system), 0);
    // Major and minor version are joined with a dot and must begin the kernel release, as 6 and 8
    // do for a release starting "6.8".
    EXPECT_TRUE(QByteArray(system.release).startsWith(QByteArray::number(info.dwMajorVersion) + '.' + QByteArray::number(info.dwMinorVersion)))
        << system.release;
    EXPECT_EQ(info.szCSDVersion[0], '\0');
}

TEST(GetVersionExA, RefusesARecordOfAnotherSize)
{
    // Sizes just below and above the accepted 148 are refused as well as 0, and the platform id
    // stays 0 because a refused record is not filled in.
    for (const DWORD size : {0u, 147u, 156u}) {
        OSVERSIONINFOA info;
        info.dwOSVersionInfoSize = size;
        EXPECT_EQ(GetVersionExA(&info), FALSE) << size;
        EXPECT_EQ(info.dwPlatformId, 0u);
    }
    EXPECT_EQ(GetVersionExA(nullptr), FALSE);
}

} // namespace
} // namespace win32
