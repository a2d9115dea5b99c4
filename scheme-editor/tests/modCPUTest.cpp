/*
 * Checks how the processor's class, model, stepping and clock are derived from what the system
 * reports. The fixture replaces the two system queries with functions that return its own fields,
 * so a test sets a field and calls GetCPUInfo or GetCPUSpeed. The queries are shared by the whole
 * program and are reset after each fixture test; the last test relies on this to see the real
 * system.
 */
#include "scheme-editor/modCPU.h"

#include "scheme-editor/tests/Printers.h"

#include <gtest/gtest.h>

using namespace tavik;

namespace {

// A system of the test's own: the processor fields and the platform it reports.
class ModCPUTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setSystemQueries({
            [this](win32::SYSTEM_INFO* info) { *info = system; },
            [this](win32::OSVERSIONINFOA* info) {
                // Stands for a failed version query, in which case the platform id is left unset.
                if (!versionReadable)
                    return win32::FALSE;
                info->dwPlatformId = platformId;
                return win32::TRUE;
            },
        });
    }
    // The replaced queries hold a pointer to this fixture, so they must be gone before it is
    // destroyed.
    void TearDown() override { setSystemQueries({}); }

    win32::SYSTEM_INFO system;
    win32::DWORD platformId = win32::VER_PLATFORM_WIN32_NT;
    bool versionReadable = true;
};

TEST_F(ModCPUTest, ProcessorClassByLevel)
{
    const struct {
        win32::WORD level;
        const char* name;
    } cases[] = {
        {3, "Intel 80386"},
        {4, "Intel 80486"},
        {5, "Intel Pentium"},
        {6, "Intel Pentium Pro or Pentium II"},
        {0, "None"},
        {2, "None"},
        {7, "None"},
        {15, "None"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        system.wProcessorLevel = c.level;
        EXPECT_EQ(GetCPUInfo().Name, QString::fromLatin1(c.name));
    }
}

TEST_F(ModCPUTest, ModelAndSteppingFromTheRevision)
{
    // Model and stepping are the two bytes in decimal: 0x9A0C splits into 0x9A, which is 154, and
    // 0x0C, which is 12.
    const struct {
        win32::WORD revision;
        const char* text;
    } cases[] = {
        {0x0806, "Model 8, Stepping 6"},
        {0x0000, "Model 0, Stepping 0"},
        {0x9A0C, "Model 154, Stepping 12"},
        {0xFFFF, "Model 255, Stepping 255"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        system.wProcessorRevision = c.revision;
        EXPECT_EQ(GetCPUInfo().ModelStepping, QString::fromLatin1(c.text));
    }
}

TEST_F(ModCPUTest, OtherPlatformsHaveNoClock)
{
    // GetWindowsPlatform gives its own numbers: 1 for the NT family, 2 for platform id 1, and 3
    // when the version cannot be read. Just the first has a clock; the others give the text "x".
    platformId = 1;
    EXPECT_EQ(GetWindowsPlatform(), 2);
    EXPECT_EQ(GetCPUSpeed(), Variant(QStringLiteral("x")));
    EXPECT_EQ(GetCPUInfo().Speed.toText(), QStringLiteral("x"));

    versionReadable = false;
    EXPECT_EQ(GetWindowsPlatform(), 3);
    EXPECT_EQ(GetCPUSpeed(), Variant(QStringLiteral("x")));
}

TEST_F(ModCPUTest, NtFamilyReadsTheClockFromTheProcessorKey)
{
    EXPECT_EQ(GetWindowsPlatform(), 1);
    // The registry's processor key gives the system's clock, 0 when it has none.
    const Variant speed = GetCPUInfo().Speed;
    EXPECT_EQ(speed, Variant(static_cast<std::int32_t>(win32::processorClockMhz())));
}

TEST(ModCPU, HiByteAndLoByte)
{
    // The upper 16 bits are ignored: 0x12345678 leaves 0x5678, so the bytes are 0x56 and 0x78.
    EXPECT_EQ(HiByte(0x12345678), 0x56);
    EXPECT_EQ(LoByte(0x12345678), 0x78);
    // A negative number must give the plain byte 255, with no sign carried over.
    EXPECT_EQ(HiByte(-1), 0xFF);
    EXPECT_EQ(LoByte(0x0806), 6);
}

TEST(ModCPU, DescribesTheRunningSystem)
{
    const tCPUInfo info = GetCPUInfo();
    EXPECT_TRUE(info.ModelStepping.startsWith(QStringLiteral("Model ")));
    EXPECT_FALSE(info.Name.isEmpty());
    EXPECT_TRUE(info.Speed.isNumber()); // this system is of the NT family
}

} // namespace
