/*
 * Runs the Win32 registry calls against two stores, one kept in a text file and one in memory, and
 * checks that both answer alike. Tests write through saveText or the raw calls, have the store
 * reopened so that a file is read afresh, and read back through readValue or keyExists. The store
 * in use, its switch for failing writes and its pending notices are shared by the whole process,
 * so RegistryBackend sets the store up for a test and resets it afterwards. The later tests deal
 * with the file alone: its text, hand-written and broken input, other programs writing to it, its
 * folder and its path.
 */
#include "platform/text/TextFile.h"
#include "platform/win32/Registry.h"
#include "platform/win32/RegistryFile.h"
#include "platform/win32/SystemInfo.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace win32 {
namespace {

const char* const settingsKey = "Software\\Kelstad\\Tavik\\Settings";
const char* const progId = "Tavik.FileColourScheme";

// Writes as the settings store does: the key created with its parents, the text
// with its terminating NUL.
LONG saveText(HKEY root, const char* path, const QByteArray& name, const QByteArray& text)
{
    // Starts at 0 because the callers below expect a refused create to leave 0 in it.
    HKEY key = 0;
    LONG status = RegCreateKeyExA(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    if (status != ERROR_SUCCESS)
        return status;
    // QByteArray keeps a NUL after its data, so size() + 1 bytes may be read: "English" is stored
    // as 8 bytes. The name is passed as a C string and so ends at its first NUL, while the text is
    // passed by size and keeps any NUL inside it.
    status = RegSetValueExA(key, name.constData(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.constData()),
        static_cast<DWORD>(text.size() + 1));
    // The key is closed whether or not the value was stored, and the status returned is that of
    // the store, not of the close.
    RegCloseKey(key);
    return status;
}

// Reads as the settings store does: the size first, then the value into a buffer
// of that size; empty for a missing value, nothing when the key cannot be opened.
std::optional<QByteArray> readValue(HKEY root, const char* path, const char* name, DWORD* type = nullptr)
{
    HKEY key = 0;
    // Any failure to open gives nullopt, not just a missing key, so a test that expects nullopt
    // does not tell the reasons apart.
    if (RegOpenKeyExA(root, path, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
        return std::nullopt;
    DWORD size = 0;
    // Stays empty when the value is missing. A stored value of zero bytes reads the same here, so
    // a test that must tell the two apart has to query the value itself.
    QByteArray data;
    if (RegQueryValueExA(key, name, nullptr, type, nullptr, &size) == ERROR_SUCCESS) {
        data.resize(size);
        // The size from the first query is now the capacity of the buffer. The second call has to
        // succeed with exactly that many bytes.
        EXPECT_EQ(RegQueryValueExA(key, name, nullptr, type, reinterpret_cast<BYTE*>(data.data()), &size), ERROR_SUCCESS);
    }
    RegCloseKey(key);
    return data;
}

QByteArray withNul(const QByteArray& text)
{
    // The NUL is built with an explicit count, because appending the literal "\0" as a C string
    // would add nothing.
    return text + QByteArray(1, '\0');
}

bool keyExists(HKEY root, const char* path)
{
    HKEY key = 0;
    const LONG status = RegOpenKeyExA(root, path, 0, KEY_READ, &key);
    // Also runs after a failed open, when key is 0. The status was taken before, so the result of
    // this close does not matter.
    RegCloseKey(key);
    return status == ERROR_SUCCESS;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // A missing file and an empty one both give an empty array. Tests that care about the
    // difference ask QFileInfo::exists.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// "Software\k\k...": `names` names below the root, so the key is names + 1 levels deep.
QByteArray nestedPath(int names)
{
    QByteArray path = "Software";
    // Counting starts at 2 because "Software" is the first name: nestedPath(3) gives
    // "Software\k\k".
    for (int level = 2; level <= names; ++level)
        path += "\\k";
    return path;
}

std::vector<RegistryNotice::Kind> noticeKinds(const std::vector<RegistryNotice>& notices)
{
    // Keeps the order and the repeats, so comparing with a list of one kind also checks that there
    // was exactly one notice.
    std::vector<RegistryNotice::Kind> kinds;
    for (const RegistryNotice& notice : notices)
        kinds.push_back(notice.kind);
    return kinds;
}

using Kinds = std::vector<RegistryNotice::Kind>;
constexpr RegistryNotice::Kind brokenFileKept = RegistryNotice::Kind::BrokenFileKept;
constexpr RegistryNotice::Kind writeFailed = RegistryNotice::Kind::WriteFailed;

enum class Backend { File, Memory };

std::string backendName(Backend backend)
{
    return backend == Backend::File ? "File" : "Memory";
}

// Holds the registry a test works on; the memory store is left behind, so no test
// touches the user's file.
class RegistryBackend {
public:
    explicit RegistryBackend(Backend backend)
        : backend_(backend)
        , file_(dir_.filePath(QStringLiteral("config/registry.ini")))
    {
        // Both calls replace the store of the whole process. Only one RegistryBackend can
        // therefore be in effect at a time.
        if (backend_ == Backend::File)
            useFileRegistry(file_);
        else
            useMemoryRegistry();
    }
    ~RegistryBackend()
    {
        // A test that an ASSERT ends early may leave the switch on, and the writes of the next
        // test would then fail. The body of the destructor runs before the members are destroyed,
        // so the store has let go of the file before its folder is removed.
        failRegistryWrites(false);
        useMemoryRegistry();
    }

    // The store as another program finds it: for a file, read afresh.
    void reopen() const
    {
        // A memory store has nothing behind it to read again, so it is left as it is and the test
        // goes on with the same contents.
        if (backend_ == Backend::File)
            useFileRegistry(file_);
    }

    bool isFile() const { return backend_ == Backend::File; }
    const QString& file() const { return file_; }
    QStringList folderEntries() const
    {
        // Lists hidden files too, so that a temporary file left behind by a write would show up
        // next to the registry and its lock.
        return QDir(QFileInfo(file_).absolutePath()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

private:
    Backend backend_;
    // Must stay declared before file_, whose initialiser asks it for a path; members are
    // initialised in the order of their declaration.
    QTemporaryDir dir_;
    // Lies in a "config" folder that is not made here. The store has to create it with the first
    // write, and tests that put a file there themselves must make it first.
    QString file_;
};

// Tests of this fixture run once for each store and must hold for both. What applies to the file
// alone stands inside isFile().
class RegistryContract : public ::testing::TestWithParam<Backend> {
protected:
    RegistryBackend registry_ {GetParam()};
};

INSTANTIATE_TEST_SUITE_P(Backends, RegistryContract, ::testing::Values(Backend::File, Backend::Memory),
    [](const auto& info) { return backendName(info.param); });

// The name becomes part of the test's name, where googletest accepts letters, digits and
// underscores only.
struct BytesCase {
    const char* name;
    QByteArray bytes;
};

// The bytes are chosen to collide with the syntax of the file: quotes, escapes, line breaks, key
// lines, comments. "\xC4\x8C" and "e" are separate literals because a hex escape would take the e
// as one more digit, and the text with a NUL inside needs its size given, or it would end after
// "a".
const BytesCase textCases[] = {
    {"English", "English"},
    {"Empty", ""},
    {"EqualsSign", "="},
    {"Quotes", "say \"hi\""},
    {"Backslashes", "C:\\dir\\"},
    {"EscapeLookalike", "\\x41\\0\\n"},
    {"LineBreaks", "one\ntwo\r\nthree\r"},
    {"Tab", "a\tb"},
    {"NonAscii", "\xC4\x8C" "e\xC5\xA1tina"},
    {"BytesThatAreNotUtf8", "\xE8\xFF\xC0\x80"},
    {"ControlBytes", "\x01\x1B\x7F"},
    {"C1Control", "\xC2\x85"},
    {"FileSyntax", "[HKEY_CLASSES_ROOT\\x]\n@=\"y\"\n; z"},
    {"EmbeddedNul", QByteArray("a\0b", 3)},
    {"LeadingAndTrailingBlanks", "  padded  "},
};

// Combines 2 stores with 15 texts, so each test of this fixture runs 30 times, under names such as
// File_EmbeddedNul.
class RegistryText : public ::testing::TestWithParam<std::tuple<Backend, BytesCase>> {
protected:
    RegistryBackend registry_ {std::get<0>(GetParam())};
};

INSTANTIATE_TEST_SUITE_P(Cases, RegistryText,
    ::testing::Combine(::testing::Values(Backend::File, Backend::Memory), ::testing::ValuesIn(textCases)),
    [](const auto& info) { return backendName(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name; });

TEST_P(RegistryText, ReadsBackExactlyWhatWasWritten)
{
    const QByteArray& text = std::get<1>(GetParam()).bytes;
    ASSERT_EQ(saveText(HKEY_LOCAL_MACHINE, settingsKey, "Language", text), ERROR_SUCCESS);
    registry_.reopen();
    DWORD type = 0;
    // The terminating NUL counts as part of the value. For the text with a NUL inside, 3 bytes are
    // written as 4, and all 4 have to come back.
    EXPECT_EQ(readValue(HKEY_LOCAL_MACHINE, settingsKey, "Language", &type), withNul(text));
    EXPECT_EQ(type, REG_SZ);
}

TEST_P(RegistryText, ServesAsValueName)
{
    // A name ends at its first NUL, on both sides.
    const QByteArray name = std::get<1>(GetParam()).bytes;
    // The empty case names the key's default value. In the case with a NUL the value is stored
    // under "a", while the text after "value of " keeps all three bytes.
    ASSERT_EQ(saveText(HKEY_LOCAL_MACHINE, settingsKey, name, "value of " + name), ERROR_SUCCESS);
    // Puts a plain value beside the odd name. If that name were written so that the file no longer
    // parsed, the reopened registry would be empty and the read below would fail.
    ASSERT_EQ(saveText(HKEY_LOCAL_MACHINE, settingsKey, "other", "other value"), ERROR_SUCCESS);
    registry_.reopen();
    EXPECT_EQ(readValue(HKEY_LOCAL_MACHINE, settingsKey, name.constData()), withNul("value of " + name));
}

TEST_P(RegistryContract, TextWithoutItsTerminatorKeepsItsSize)
{
    HKEY key = 0;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, settingsKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_SUCCESS);
    // Five bytes without the NUL are stored as five. The store must not add a terminator, or the
    // read below would give six.
    EXPECT_EQ(RegSetValueExA(key, "Bare", 0, REG_SZ, reinterpret_cast<const BYTE*>("Czech"), 5), ERROR_SUCCESS);
    // With a size of 0 a null pointer is accepted, and the value exists all the same.
    EXPECT_EQ(RegSetValueExA(key, "Nothing", 0, REG_SZ, nullptr, 0), ERROR_SUCCESS);
    RegCloseKey(key);
    registry_.reopen();
    EXPECT_EQ(readValue(HKEY_LOCAL_MACHINE, settingsKey, "Bare"), QByteArray("Czech"));
    DWORD type = 0;
    // Any number but 0 will do: it shows that the query itself wrote the 0 expected below.
    DWORD size = 99;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, settingsKey, 0, KEY_READ, &key), ERROR_SUCCESS);
    EXPECT_EQ(RegQueryValueExA(key, "Nothing", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(type, REG_SZ);
    RegCloseKey(key);
}

TEST_P(RegistryContract, MissingKeyReadsEmptyAndCreatesNothing)
{
    // A value that is not 0, so that the check two lines down proves the failed open has cleared
    // it.
    HKEY key = 12345;
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, settingsKey, 0, KEY_ALL_ACCESS, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key, 0u);
    EXPECT_EQ(readValue(HKEY_LOCAL_MACHINE, settingsKey, "Language"), std::nullopt);
    registry_.reopen();
    // Neither the failed opens nor the reopening may leave a parent key behind, and for the file
    // store not even a file.
    EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, "Software"));
    if (registry_.isFile()) {
        EXPECT_FALSE(QFileInfo::exists(registry_.file()));
    }
}

TEST_P(RegistryContract, MissingValueReadsEmpty)
{
    ASSERT_EQ(saveText(HKEY_LOCAL_MACHINE, settingsKey, "Language", "Czech"), ERROR_SUCCESS);
    // The key exists, so the result is an empty array here and not nullopt as for a missing key.
    EXPECT_EQ(readValue(HKEY_LOCAL_MACHINE, settingsKey, "File1"), QByteArray());
}

TEST_P(RegistryContract, WriteCreatesTheMissingKeysAbove)
{
    HKEY key = 0;
    DWORD disposition = 0;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, settingsKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, &disposition), ERROR_SUCCESS);
    // The disposition tells the caller whether the key was made by this call. The same call
    // further down finds it present and reports the other answer.
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    RegCloseKey(key);
    registry_.reopen();
    // The parents must be real keys that can be opened after a reopen, though the call named only
    // the deepest one.
    for (const char* path : {"Software", "Software\\Kelstad", "Software\\Kelstad\\Tavik", settingsKey})
        EXPECT_TRUE(keyExists(HKEY_LOCAL_MACHINE, path)) << path;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, settingsKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, &disposition), ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    RegCloseKey(key);
}

TEST_P(RegistryContract, KeyAndValueNamesIgnoreLetterCase)
{
    ASSERT_EQ(saveText(HKEY_LOCAL_MACHINE, settingsKey, "Language", "Czech"), ERROR_SUCCESS);
    // Reaches the key and the value made one line above and replaces the text. Were letter case to
    // count, there would be two keys.
    ASSERT_EQ(saveText(HKEY_LOCAL_MACHINE, "SOFTWARE\\kelstad\\TAVIK\\settings", "LANGUAGE", "English"), ERROR_SUCCESS);
    registry_.reopen();
    EXPECT_EQ(readValue(HKEY_LOCAL_MACHINE, "software\\KELSTAD\\tavik\\SETTINGS", "language"), withNul("English"));
    HKEY key = 0;
    DWORD disposition = 0;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "sOfTwArE", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, &disposition), ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    RegCloseKey(key);
}

TEST_P(RegistryContract, ClassesRootDefaultValues)
{
    ASSERT_EQ(saveText(HKEY_CLASSES_ROOT, ".col", "", progId), ERROR_SUCCESS);
    ASSERT_EQ(saveText(HKEY_CLASSES_ROOT, progId, "", "Tavik File Colour Scheme"), ERROR_SUCCESS);
    registry_.reopen();
    EXPECT_EQ(readValue(HKEY_CLASSES_ROOT, ".col", ""), withNul(progId));
    // A null name means the default value just as an empty one does.
    EXPECT_EQ(readValue(HKEY_CLASSES_ROOT, ".col", nullptr), withNul(progId));
    EXPECT_EQ(readValue(HKEY_CLASSES_ROOT, progId, ""), withNul("Tavik File Colour Scheme"));
    // The roots are apart, and a key without a default value reads empty.
    EXPECT_EQ(readValue(HKEY_LOCAL_MACHINE, ".col", ""), std::nullopt);
    // Stores a named value only, so .txt exists without a default value and reads empty, while
    // .ykm was not made at all and gives nullopt.
    ASSERT_EQ(saveText(HKEY_CLASSES_ROOT, ".txt", "Content Type", "text/plain"), ERROR_SUCCESS);
    EXPECT_EQ(readValue(HKEY_CLASSES_ROOT, ".txt", ""), QByteArray());
    EXPECT_EQ(readValue(HKEY_CLASSES_ROOT, ".ykm", ""), std::nullopt);
}

// Writes four keys, and with them the two between, shell and shell\open, which hold no value of
// their own. An ASSERT that fails in here leaves this function but not the test that called it.
void createAssociation()
{
    const QByteArray key(progId);
    ASSERT_EQ(saveText(HKEY_CLASSES_ROOT, progId, "", "Tavik File Colour Scheme"), ERROR_SUCCESS);
    ASSERT_EQ(saveText(HKEY_CLASSES_ROOT, ".col", "", progId), ERROR_SUCCESS);
    ASSERT_EQ(saveText(HKEY_CLASSES_ROOT, key + "\\shell\\open\\command", "", "\"/opt/tavik/tavik.exe\" %1"), ERROR_SUCCESS);
    ASSERT_EQ(saveText(HKEY_CLASSES_ROOT, key + "\\DefaultIcon", "", "/opt/tavik/tavik.exe,0"), ERROR_SUCCESS);
}

TEST_P(RegistryContract, DeletesDeepestFirstOnly)
{
    createAssociation();
    registry_.reopen();
    struct Step {
        const char* subKey;
        LONG result;
    };
    // The order is the point of the test. The first step fails because subkeys remain; the same
    // key goes once DefaultIcon, then command, open and shell are gone. Deleting a key does not
    // take its parent along, so shell and open need steps of their own. The last step asks for a
    // key deleted earlier.
    const Step steps[] = {
        {progId, ERROR_ACCESS_DENIED}, // it still has subkeys
        {".col", ERROR_SUCCESS},
        {"Tavik.FileColourScheme\\DefaultIcon", ERROR_SUCCESS},
        {"Tavik.FileColourScheme\\Shell\\Open\\Command", ERROR_SUCCESS},
        {"Tavik.FileColourScheme\\Shell\\Open", ERROR_SUCCESS},
        {"Tavik.FileColourScheme\\Shell", ERROR_SUCCESS},
        {progId, ERROR_SUCCESS},
        {".col", ERROR_FILE_NOT_FOUND},
    };
    for (const Step& step : steps)
        EXPECT_EQ(RegDeleteKeyA(HKEY_CLASSES_ROOT, step.subKey), step.result) << step.subKey;
    registry_.reopen();
    EXPECT_FALSE(keyExists(HKEY_CLASSES_ROOT, progId));
    EXPECT_FALSE(keyExists(HKEY_CLASSES_ROOT, ".col"));
    // An empty subkey names the root itself, which cannot be deleted even when it has no keys
    // left.
    EXPECT_EQ(RegDeleteKeyA(HKEY_CLASSES_ROOT, ""), ERROR_ACCESS_DENIED);
}

TEST_P(RegistryContract, SizeQueryAndShortBuffer)
{
    ASSERT_EQ(saveText(HKEY_LOCAL_MACHINE, settingsKey, "Language", "English"), ERROR_SUCCESS);
    HKEY key = 0;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, settingsKey, 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    DWORD type = 0;
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExA(key, "Language", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    // Seven letters and the NUL. A null buffer asks for the size alone and is no error.
    EXPECT_EQ(size, 8u);
    EXPECT_EQ(type, REG_SZ);
    BYTE buffer[16] = {};
    // On entry the size tells how much the buffer holds. With 4 where 8 are needed the call fails,
    // yet writes the needed size back so that the caller can try again.
    size = 4;
    EXPECT_EQ(RegQueryValueExA(key, "Language", nullptr, nullptr, buffer, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 8u);
    size = sizeof buffer;
    EXPECT_EQ(RegQueryValueExA(key, "Language", nullptr, nullptr, buffer, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 8u);
    EXPECT_STREQ(reinterpret_cast<const char*>(buffer), "English");
    // With neither buffer nor size, the call just tells whether the value exists.
    EXPECT_EQ(RegQueryValueExA(key, "Language", nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    // A buffer without a size is refused, because the call could not know how much it may write.
    EXPECT_EQ(RegQueryValueExA(key, "Language", nullptr, nullptr, buffer, nullptr), ERROR_INVALID_PARAMETER);
    DWORD reserved = 0;
    EXPECT_EQ(RegQueryValueExA(key, "Language", &reserved, nullptr, nullptr, &size), ERROR_INVALID_PARAMETER);
    size = 77;
    EXPECT_EQ(RegQueryValueExA(key, "File1", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);
}

TEST_P(RegistryContract, NumbersRoundTrip)
{
    HKEY key = 0;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, settingsKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_SUCCESS);
    // The last two have their highest bit set and would come back changed if they passed through a
    // signed number on the way to the file.
    const DWORD numbers[] = {0, 1, 300, 2400, 0x80000000, 0xFFFFFFFF};
    // Each number is stored under its own decimal digits, so 2400 is the value named "2400" and
    // the loop below can find it from the number alone.
    for (const DWORD n : numbers)
        EXPECT_EQ(RegSetValueExA(key, QByteArray::number(n).constData(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&n), 4), ERROR_SUCCESS);
    const DWORD n = 5;
    // A number must have exactly 4 bytes, and the type 3 of the next call is refused even with 4
    // bytes given.
    EXPECT_EQ(RegSetValueExA(key, "short", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&n), 2), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegSetValueExA(key, "binary", 0, 3, reinterpret_cast<const BYTE*>(&n), 4), ERROR_INVALID_PARAMETER);
    RegCloseKey(key);
    registry_.reopen();
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, settingsKey, 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    for (const DWORD expected : numbers) {
        DWORD value = 0;
        DWORD size = sizeof value;
        DWORD type = 0;
        EXPECT_EQ(RegQueryValueExA(key, QByteArray::number(expected).constData(), nullptr, &type, reinterpret_cast<BYTE*>(&value), &size), ERROR_SUCCESS);
        EXPECT_EQ(value, expected);
        EXPECT_EQ(type, REG_DWORD);
        EXPECT_EQ(size, 4u);
    }
    DWORD size = 4;
    // The refused write must not have left a value, not even an empty one.
    EXPECT_EQ(RegQueryValueExA(key, "short", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);
}

TEST_P(RegistryContract, ClosedDeletedAndForeignHandlesAreRefused)
{
    HKEY key = 0;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, settingsKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_SUCCESS);
    // The key is deleted by its path while a handle to it is still open. From here on that handle
    // stands for a deleted key, which is a different state from a closed handle and gives a
    // different error.
    ASSERT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, settingsKey), ERROR_SUCCESS);
    const DWORD n = 1;
    DWORD size = 4;
    EXPECT_EQ(RegSetValueExA(key, "Language", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&n), 4), ERROR_KEY_DELETED);
    EXPECT_EQ(RegQueryValueExA(key, "Language", nullptr, nullptr, nullptr, &size), ERROR_KEY_DELETED);
    HKEY sub = 0;
    // Creating below a deleted key must not bring it back, which the check of its path after this
    // call confirms.
    EXPECT_EQ(RegCreateKeyExA(key, "Sub", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &sub, nullptr), ERROR_KEY_DELETED);
    EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, settingsKey));
    // The handle of a deleted key still has to be closed, and that succeeds once. Afterwards the
    // number is no longer valid, so the same query now reports a bad handle instead of a deleted
    // key.
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegQueryValueExA(key, "Language", nullptr, nullptr, nullptr, &size), ERROR_INVALID_HANDLE);
    // A number that was not obtained from a registry call has to be refused as a handle, and so
    // does the 0 used below.
    const HKEY window = 0x01000001;
    EXPECT_EQ(RegQueryValueExA(window, "Language", nullptr, nullptr, nullptr, &size), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegOpenKeyExA(0, "Software", 0, KEY_READ, &sub), ERROR_INVALID_HANDLE);
    // The roots are not opened by anyone, so closing one succeeds.
    EXPECT_EQ(RegCloseKey(HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(HKEY_CLASSES_ROOT), ERROR_SUCCESS);
}

TEST_P(RegistryContract, SubkeysOfAnOpenKey)
{
    HKEY software = 0;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Software", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &software, nullptr), ERROR_SUCCESS);
    // An open key can stand where a root does, and the path then counts from it. The two reads
    // below reach the same value from either starting point.
    ASSERT_EQ(saveText(software, "Kelstad\\Tavik\\Recent", "File1", "/home/user/a.col"), ERROR_SUCCESS);
    EXPECT_EQ(readValue(software, "Kelstad\\Tavik\\Recent", "File1"), withNul("/home/user/a.col"));
    EXPECT_EQ(readValue(HKEY_LOCAL_MACHINE, "Software\\Kelstad\\Tavik\\Recent", "File1"), withNul("/home/user/a.col"));
    HKEY again = 0;
    // An empty path opens the key itself under a new handle. Closing that one must leave the first
    // usable, which the delete through software then relies on.
    ASSERT_EQ(RegOpenKeyExA(software, "", 0, KEY_READ, &again), ERROR_SUCCESS);
    EXPECT_NE(again, software);
    RegCloseKey(again);
    // Takes only the last key of the path; the key above it stays, as the last check shows.
    EXPECT_EQ(RegDeleteKeyA(software, "Kelstad\\Tavik\\Recent"), ERROR_SUCCESS);
    EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, "Software\\Kelstad\\Tavik\\Recent"));
    EXPECT_TRUE(keyExists(HKEY_LOCAL_MACHINE, "Software\\Kelstad\\Tavik"));
    RegCloseKey(software);
}

TEST_P(RegistryContract, ReadOnlyHandleRefusesChanges)
{
    ASSERT_EQ(saveText(HKEY_LOCAL_MACHINE, settingsKey, "Language", "Czech"), ERROR_SUCCESS);
    HKEY key = 0;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, settingsKey, 0, KEY_READ, &key), ERROR_SUCCESS);
    // The right to write is tied to the handle. The key itself can be written, as saveText did
    // above with KEY_ALL_ACCESS.
    EXPECT_EQ(RegSetValueExA(key, "Language", 0, REG_SZ, reinterpret_cast<const BYTE*>("English"), 8), ERROR_ACCESS_DENIED);
    HKEY sub = 0;
    EXPECT_EQ(RegCreateKeyExA(key, "Sub", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &sub, nullptr), ERROR_ACCESS_DENIED);
    RegCloseKey(key);
    EXPECT_EQ(readValue(HKEY_LOCAL_MACHINE, settingsKey, "Language"), withNul("Czech"));
    EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, "Software\\Kelstad\\Tavik\\Settings\\Sub"));
}

TEST_P(RegistryContract, MalformedPathsAreRefused)
{
    struct PathCase {
        const char* name;
        const char* path;
        LONG result;
    };
    // A single backslash at the end is the one irregular form that is accepted, and it names the
    // key before it. The refused paths have an empty name somewhere or a control character inside
    // a name.
    const PathCase cases[] = {
        {"LeadingBackslash", "\\Software", ERROR_BAD_PATHNAME},
        {"DoubleBackslash", "Software\\\\Kelstad", ERROR_BAD_PATHNAME},
        {"OnlyBackslash", "\\", ERROR_BAD_PATHNAME},
        {"ControlCharacter", "Soft\x01ware", ERROR_BAD_PATHNAME},
        {"LineBreak", "Soft\nware", ERROR_BAD_PATHNAME},
        {"TrailingBackslash", "Software\\Kelstad\\", ERROR_SUCCESS},
    };
    for (const PathCase& c : cases) {
        HKEY key = 0;
        EXPECT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, c.path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr), c.result) << c.name;
        // For the refused paths key is 0 and the close has nothing to do; its result is not looked
        // at.
        RegCloseKey(key);
    }
    EXPECT_TRUE(keyExists(HKEY_LOCAL_MACHINE, "Software\\Kelstad"));
    // A path cut off at its control character would have made this key.
    EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, "Soft"));
    HKEY key = 0;
    // Options other than REG_OPTION_NON_VOLATILE are refused here instead of being stored as an
    // ordinary key.
    EXPECT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Volatile", 0, nullptr, 1, KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_INVALID_PARAMETER);
    // A null path is refused by create and by delete, unlike a null value name, which stands for
    // the default value.
    EXPECT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, nullptr, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, nullptr), ERROR_INVALID_PARAMETER);
}

// 255 characters and 512 levels, the root counted as the first, are the most a key has.
TEST_P(RegistryContract, KeysBeyondTheLimitsAreRefusedAndThoseWithinReadBack)
{
    // The letter takes two bytes in UTF-8, so this name has 255 characters but 510 bytes. It is
    // accepted only if the limit counts characters.
    const QByteArray longest = "Software\\" + QString(255, u'\u010D').toUtf8();
    const QByteArray tooLong = "Software\\" + QString(256, u'n').toUtf8();
    // 511 names and the root make 512 levels, the most allowed. One name more makes 513 and is
    // refused.
    const QByteArray deepest = nestedPath(511);
    const QByteArray tooDeep = nestedPath(512);
    HKEY key = 0;
    EXPECT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, tooLong.constData(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, tooLong.constData(), 0, KEY_READ, &key), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, tooLong.constData()), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, tooDeep.constData(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(key, 0u);
    // The names at the front of the refused paths are valid, yet none of them may have been
    // created before the refusal.
    EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, "Software"));
    if (registry_.isFile()) {
        EXPECT_FALSE(QFileInfo::exists(registry_.file()));
    }

    ASSERT_EQ(saveText(HKEY_LOCAL_MACHINE, longest.constData(), "Language", "Czech"), ERROR_SUCCESS);
    ASSERT_EQ(saveText(HKEY_LOCAL_MACHINE, deepest.constData(), "Language", "English"), ERROR_SUCCESS);
    // From an open key, the levels above it count too.
    HKEY above = 0;
    // This key lies at level 510, with 509 names and the root. Three names more would reach 513
    // and are refused; two reach 512 and are accepted.
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, nestedPath(509).constData(), 0, KEY_ALL_ACCESS, &above), ERROR_SUCCESS);
    const QByteArray before = registry_.isFile() ? fileBytes(registry_.file()) : QByteArray();
    EXPECT_EQ(RegCreateKeyExA(above, "k\\k\\k", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_INVALID_PARAMETER);
    if (registry_.isFile()) {
        // The file must be the same byte for byte, so a refused path causes no change in it.
        EXPECT_EQ(fileBytes(registry_.file()), before);
    }
    // The "k" at this place exists already from the deepest path; only "other" is new, at level
    // 512.
    EXPECT_EQ(RegCreateKeyExA(above, "k\\other", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_SUCCESS);
    RegCloseKey(key);
    RegCloseKey(above);
    EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, (deepest + "\\k").constData()));
    registry_.reopen();
    EXPECT_EQ(readValue(HKEY_LOCAL_MACHINE, longest.constData(), "Language"), withNul("Czech"));
    EXPECT_EQ(readValue(HKEY_LOCAL_MACHINE, deepest.constData(), "Language"), withNul("English"));
    EXPECT_TRUE(keyExists(HKEY_LOCAL_MACHINE, (nestedPath(510) + "\\other").constData()));
}

TEST_P(RegistryContract, ProcessorKeyComesFromTheSystem)
{
    const char* const processor = "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0";
    // Makes sure that a registry file exists, so the search for HARDWARE at the end looks through
    // real contents.
    ASSERT_EQ(saveText(HKEY_LOCAL_MACHINE, settingsKey, "Language", "Czech"), ERROR_SUCCESS);
    HKEY key = 0;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "hardware\\description\\system\\centralprocessor\\0", 0, KEY_READ, &key), ERROR_SUCCESS);
    DWORD megahertz = 0;
    DWORD size = sizeof megahertz;
    DWORD type = 0;
    const LONG status = RegQueryValueExA(key, "~MHz", nullptr, &type, reinterpret_cast<BYTE*>(&megahertz), &size);
    // The clock may be unknown on a machine. Then the key still opens and just the value is
    // missing.
    if (processorClockMhz() > 0) {
        EXPECT_EQ(status, ERROR_SUCCESS);
        EXPECT_EQ(type, REG_DWORD);
        // Where the kernel measures the clock, it moves a little between two looks.
        EXPECT_NEAR(megahertz, processorClockMhz(), processorClockMhz() / 2.0);
    } else {
        EXPECT_EQ(status, ERROR_FILE_NOT_FOUND);
    }
    EXPECT_EQ(RegSetValueExA(key, "~MHz", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&megahertz), 4), ERROR_ACCESS_DENIED);
    RegCloseKey(key);
    // Opened with full access this time, so the refusal below comes from the key itself and not
    // from a handle meant for reading.
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, processor, 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExA(key, "Other", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&megahertz), 4), ERROR_ACCESS_DENIED);
    RegCloseKey(key);
    EXPECT_TRUE(keyExists(HKEY_LOCAL_MACHINE, "HARDWARE\\DESCRIPTION"));
    EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\1"));
    EXPECT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "HARDWARE\\Other", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, processor), ERROR_ACCESS_DENIED);
    DWORD disposition = 0;
    // Create on a key that exists merely opens it, so it succeeds even here, where making a new
    // key is refused.
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, processor, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, &disposition), ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    RegCloseKey(key);
    if (registry_.isFile()) {
        // The key is answered from the system and must not be stored. Upper case is used because
        // the key was opened in two spellings.
        EXPECT_FALSE(fileBytes(registry_.file()).toUpper().contains("HARDWARE"));
    }
}

TEST_P(RegistryContract, FailedWriteKeepsWhatWasStored)
{
    ASSERT_EQ(saveText(HKEY_LOCAL_MACHINE, settingsKey, "Language", "Czech"), ERROR_SUCCESS);
    const QByteArray before = registry_.isFile() ? fileBytes(registry_.file()) : QByteArray();
    failRegistryWrites(true);
    // The key exists, so creating it just opens it; the failure comes from storing the value.
    EXPECT_EQ(saveText(HKEY_LOCAL_MACHINE, settingsKey, "Language", "English"), ERROR_REGISTRY_IO_FAILED);
    HKEY key = 0;
    // Here the failure comes from making the key, and the handle must stay 0.
    EXPECT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Software\\New", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_REGISTRY_IO_FAILED);
    EXPECT_EQ(key, 0u);
    EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, settingsKey), ERROR_REGISTRY_IO_FAILED);
    // Opening an existing key stores nothing, so it still works.
    EXPECT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, settingsKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_SUCCESS);
    RegCloseKey(key);
    // Read before the reopen, this shows that the contents held in memory were not changed ahead
    // of the failed write.
    EXPECT_EQ(readValue(HKEY_LOCAL_MACHINE, settingsKey, "Language"), withNul("Czech"));
    failRegistryWrites(false);
    registry_.reopen();
    EXPECT_EQ(readValue(HKEY_LOCAL_MACHINE, settingsKey, "Language"), withNul("Czech"));
    EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, "Software\\New"));
    if (registry_.isFile()) {
        EXPECT_EQ(fileBytes(registry_.file()), before);
        // The lock file stays after a write, but a failed one must leave no temporary file in the
        // folder.
        EXPECT_EQ(registry_.folderEntries(), (QStringList{"registry.ini", "registry.ini.lock"}));
    }
}

TEST_P(RegistryContract, AFailedWriteIsNoticedOnceUntilTaken)
{
    ASSERT_EQ(saveText(HKEY_LOCAL_MACHINE, settingsKey, "Language", "Czech"), ERROR_SUCCESS);
    // Taking the notices also empties the list. This shows that the write above added none and
    // that none is left from an earlier test.
    EXPECT_TRUE(takeRegistryNotices().empty());
    failRegistryWrites(true);
    EXPECT_EQ(saveText(HKEY_LOCAL_MACHINE, settingsKey, "Language", "English"), ERROR_REGISTRY_IO_FAILED);
    EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, settingsKey), ERROR_REGISTRY_IO_FAILED);
    // Refusals that store nothing are no failed writes.
    EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Software\\Missing"), ERROR_FILE_NOT_FOUND);
    // Refused because the key still has subkeys, before there is anything to write.
    EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Software"), ERROR_ACCESS_DENIED);
    const std::vector<RegistryNotice> notices = takeRegistryNotices();
    // The set and the delete both failed, yet there is a single notice.
    EXPECT_EQ(noticeKinds(notices), Kinds{writeFailed});
    if (!notices.empty()) {
        // A memory store has no file to name, so its notice carries an empty path.
        EXPECT_EQ(notices[0].file, registry_.isFile() ? registry_.file() : QString());
    }
    EXPECT_TRUE(takeRegistryNotices().empty());
    // Once the notice has been taken, the next failure is told again.
    EXPECT_EQ(saveText(HKEY_LOCAL_MACHINE, settingsKey, "Language", "English"), ERROR_REGISTRY_IO_FAILED);
    EXPECT_EQ(noticeKinds(takeRegistryNotices()), Kinds{writeFailed});
    failRegistryWrites(false);
    EXPECT_EQ(saveText(HKEY_LOCAL_MACHINE, settingsKey, "Language", "English"), ERROR_SUCCESS);
    EXPECT_TRUE(takeRegistryNotices().empty());
}

// The file is read back only within its bound, so no change may make it larger.
TEST_P(RegistryContract, AChangeThatWouldOutgrowTheFileIsRefused)
{
    ASSERT_EQ(saveText(HKEY_LOCAL_MACHINE, settingsKey, "Language", "Czech"), ERROR_SUCCESS);
    const QByteArray before = registry_.isFile() ? fileBytes(registry_.file()) : QByteArray();
    // The text alone is as long as the limit, so with the key line, name and quotes around it the
    // file would exceed it. The memory store refuses it too, and both report it as a failed write.
    EXPECT_EQ(saveText(HKEY_LOCAL_MACHINE, settingsKey, "Big", QByteArray(registry::fileSizeLimit, 'a')), ERROR_REGISTRY_IO_FAILED);
    EXPECT_EQ(noticeKinds(takeRegistryNotices()), Kinds{writeFailed});
    registry_.reopen();
    EXPECT_EQ(readValue(HKEY_LOCAL_MACHINE, settingsKey, "Big"), QByteArray());
    EXPECT_EQ(readValue(HKEY_LOCAL_MACHINE, settingsKey, "Language"), withNul("Czech"));
    if (registry_.isFile()) {
        EXPECT_EQ(fileBytes(registry_.file()), before);
    }
}

class RegistryFile : public ::testing::Test {
protected:
    void writeFile(const QByteArray& text) const
    {
        // The folder has to be made first because no write of the store may have happened yet. The
        // text then goes to the file directly, not through the store, as another program would
        // write it.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(registry_.file()).absolutePath()));
        text::writeFileAtomic(registry_.file(), text);
    }

    RegistryBackend registry_ {Backend::File};
};

TEST_F(RegistryFile, IsReadableText)
{
    createAssociation();
    ASSERT_EQ(saveText(HKEY_LOCAL_MACHINE, settingsKey, "Language", "English"), ERROR_SUCCESS);
    ASSERT_EQ(saveText(HKEY_LOCAL_MACHINE, "Software\\Kelstad\\Tavik\\Recent", "File1", "/home/jan/Barvy \"nové\".col"), ERROR_SUCCESS);
    ASSERT_EQ(saveText(HKEY_LOCAL_MACHINE, "Software\\Kelstad\\Tavik\\Recent", "File2", ""), ERROR_SUCCESS);
    HKEY key = 0;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Software\\Kelstad\\Empty", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_SUCCESS);
    // In the file this stands as eight hexadecimal digits: 2400 is 0x960, hence dword:00000960.
    const DWORD number = 2400;
    ASSERT_EQ(RegSetValueExA(key, "Count", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4), ERROR_SUCCESS);
    // Text in quotes stands for text with its NUL. These three bytes have none, so they are
    // written as hex(1):61,62,0a to keep the exact size.
    ASSERT_EQ(RegSetValueExA(key, "Bare", 0, REG_SZ, reinterpret_cast<const BYTE*>("ab\n"), 3), ERROR_SUCCESS);
    RegCloseKey(key);
    // Leaves out the first three lines and compares everything after them. Keys come sorted, while
    // the values of a key keep the order in which they were set, "Count" before "Bare". Parents
    // that hold no value, such as Software or shell, have no line because the keys below imply
    // them.
    EXPECT_EQ(QString::fromUtf8(fileBytes(registry_.file())).section(u'\n', 3),
        QStringLiteral("\n"
                       "[HKEY_CLASSES_ROOT\\.col]\n"
                       "@=\"Tavik.FileColourScheme\"\n"
                       "\n"
                       "[HKEY_CLASSES_ROOT\\Tavik.FileColourScheme]\n"
                       "@=\"Tavik File Colour Scheme\"\n"
                       "\n"
                       "[HKEY_CLASSES_ROOT\\Tavik.FileColourScheme\\DefaultIcon]\n"
                       "@=\"/opt/tavik/tavik.exe,0\"\n"
                       "\n"
                       "[HKEY_CLASSES_ROOT\\Tavik.FileColourScheme\\shell\\open\\command]\n"
                       "@=\"\\\"/opt/tavik/tavik.exe\\\" %1\"\n"
                       "\n"
                       "[HKEY_LOCAL_MACHINE\\Software\\Kelstad\\Empty]\n"
                       "\"Count\"=dword:00000960\n"
                       "\"Bare\"=hex(1):61,62,0a\n"
                       "\n"
                       "[HKEY_LOCAL_MACHINE\\Software\\Kelstad\\Tavik\\Recent]\n"
                       "\"File1\"=\"/home/jan/Barvy \\\"nové\\\".col\"\n"
                       "\"File2\"=\"\"\n"
                       "\n"
                       "[HKEY_LOCAL_MACHINE\\Software\\Kelstad\\Tavik\\Settings]\n"
                       "\"Language\"=\"English\"\n"));
}

// Keys follow their folded names name by name, not the text of their paths: "a-"
// sorts after every key below "A".
TEST_F(RegistryFile, KeysAreWrittenInTheOrderOfTheirFoldedNames)
{
    // The first spelling of a key is kept: "A" comes from Software\A\z, so Y is written below A
    // and not below a. Compared as whole paths, "a-" would come first, because the hyphen sorts
    // before the backslash.
    for (const char* path : {"Software\\b", "Software\\a-", "Software\\A\\z", "Software\\a\\Y", "Software\\B\\c"}) {
        HKEY key = 0;
        ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_SUCCESS);
        RegCloseKey(key);
    }
    // A key with subkeys gets its own line once it holds a value, so b is listed as well as b\c,
    // while A is not.
    ASSERT_EQ(saveText(HKEY_LOCAL_MACHINE, "Software\\b", "", "above c"), ERROR_SUCCESS);
    EXPECT_EQ(QString::fromUtf8(fileBytes(registry_.file())).section(u'\n', 3),
        QStringLiteral("\n"
                       "[HKEY_LOCAL_MACHINE\\Software\\A\\Y]\n"
                       "\n"
                       "[HKEY_LOCAL_MACHINE\\Software\\A\\z]\n"
                       "\n"
                       "[HKEY_LOCAL_MACHINE\\Software\\a-]\n"
                       "\n"
                       "[HKEY_LOCAL_MACHINE\\Software\\b]\n"
                       "@=\"above c\"\n"
                       "\n"
                       "[HKEY_LOCAL_MACHINE\\Software\\b\\c]\n"));
}

struct FileCase {
    const char* name;
    QByteArray text;
};

// A key line naming `names` keys below HKEY_LOCAL_MACHINE, and a name of `length` "č".
QByteArray nestedKeyLine(int names)
{
    return "[HKEY_LOCAL_MACHINE\\" + nestedPath(names) + "]\n";
}

QByteArray keyNameLine(int length)
{
    // The length counts characters; 255 of them take 510 bytes here. This puts the same limits to
    // the reader of the file that the calls are held to.
    return "[HKEY_LOCAL_MACHINE\\Software\\" + QString(length, u'\u010D').toUtf8() + "]\n";
}

// Also serves as the well-formed end of the broken files below, so a reader that carried on after
// a fault would find the settings key and be noticed.
const QByteArray plainSettings = "[HKEY_LOCAL_MACHINE\\Software\\Kelstad\\Tavik\\Settings]\n\"Language\"=\"English\"\n";

// RegistryFile is a plain fixture without parameters, so the interface class is added to give its
// tests one.
class RegistryFileReading : public RegistryFile, public ::testing::WithParamInterface<FileCase> {};

// Each file holds Language = "English" under the settings key, written differently.
INSTANTIATE_TEST_SUITE_P(Files, RegistryFileReading,
    ::testing::Values(
        FileCase{"Plain", "[HKEY_LOCAL_MACHINE\\Software\\Kelstad\\Tavik\\Settings]\n\"Language\"=\"English\"\n"},
        FileCase{"CrLfLinesCommentsAndIndents",
            "# written by hand\r\n; another comment\r\n\r\n  [HKEY_LOCAL_MACHINE\\Software\\Kelstad\\Tavik\\Settings]  \r\n"
            "\t\"Language\" = \"English\"  \r\n"},
        FileCase{"RootAndNamesInOtherCase", "[hkey_local_machine\\SOFTWARE\\kelstad\\TAVIK\\settings]\n\"LANGUAGE\"=\"English\"\n"},
        FileCase{"KeyRepeated",
            "[HKEY_LOCAL_MACHINE\\Software\\Kelstad\\Tavik\\Settings]\n\"Language\"=\"Czech\"\n"
            "[HKEY_LOCAL_MACHINE\\Software\\Other]\n"
            "[HKEY_LOCAL_MACHINE\\Software\\Kelstad\\Tavik\\Settings]\n\"Language\"=\"English\"\n"},
        FileCase{"TextAsBytes", "[HKEY_LOCAL_MACHINE\\Software\\Kelstad\\Tavik\\Settings]\n\"Language\"=hex(1):45,6E,67,6c,69,73,68,00\n"},
        FileCase{"EscapedText", "[HKEY_LOCAL_MACHINE\\Software\\Kelstad\\Tavik\\Settings]\n\"Lang\\x75age\"=\"\\x45nglish\"\n"},
        FileCase{"NoFinalLineBreak", "[HKEY_LOCAL_MACHINE\\Software\\Kelstad\\Tavik\\Settings]\n\"Language\"=\"English\""},
        FileCase{"KeysAtTheLimits", nestedKeyLine(511) + keyNameLine(255) + plainSettings}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(RegistryFileReading, ReadsAHandWrittenFile)
{
    writeFile(GetParam().text);
    // Where the key is repeated, the later value wins over "Czech". Where the text is given as
    // bytes, 45,6E up to 73,68 spell English and the final 00 is its NUL. Where it is escaped,
    // \x75 is the u of Language and \x45 the E of English.
    EXPECT_EQ(readValue(HKEY_LOCAL_MACHINE, settingsKey, "Language"), withNul("English"));
    // Its parents exist, though the file names only the deepest key.
    EXPECT_TRUE(keyExists(HKEY_LOCAL_MACHINE, "Software\\Kelstad"));
}

class RegistryFileMalformed : public RegistryFile, public ::testing::WithParamInterface<FileCase> {};

// Each file has one fault, so a failing case points at the rule that is not kept. The last two go
// just past the limits that KeysAtTheLimits above still meets: 512 names below the root and a name
// of 256 characters.
INSTANTIATE_TEST_SUITE_P(Files, RegistryFileMalformed,
    ::testing::Values(
        FileCase{"ValueBeforeAnyKey", "\"Language\"=\"English\"\n"},
        FileCase{"UnknownRoot", "[HKEY_CURRENT_USER\\Software]\n"},
        FileCase{"KeyLineNotClosed", "[HKEY_LOCAL_MACHINE\\Software\n"},
        FileCase{"EmptyKeyName", "[HKEY_LOCAL_MACHINE\\\\Software]\n"},
        FileCase{"QuotesNotClosed", "[HKEY_LOCAL_MACHINE\\Software]\n\"Language\"=\"English\n"},
        FileCase{"UnknownEscape", "[HKEY_LOCAL_MACHINE\\Software]\n\"Language\"=\"Eng\\qlish\"\n"},
        FileCase{"ShortHexEscape", "[HKEY_LOCAL_MACHINE\\Software]\n\"Language\"=\"\\x4\"\n"},
        FileCase{"NumberTooLong", "[HKEY_LOCAL_MACHINE\\Software]\n\"Count\"=dword:123456789\n"},
        FileCase{"NumberMissing", "[HKEY_LOCAL_MACHINE\\Software]\n\"Count\"=dword:\n"},
        FileCase{"BytesNotSeparated", "[HKEY_LOCAL_MACHINE\\Software]\n\"Raw\"=hex(1):4142\n"},
        FileCase{"UnknownType", "[HKEY_LOCAL_MACHINE\\Software]\n\"Raw\"=hex(3):41\n"},
        FileCase{"NameNotQuoted", "[HKEY_LOCAL_MACHINE\\Software]\nLanguage=\"English\"\n"},
        FileCase{"EqualsMissing", "[HKEY_LOCAL_MACHINE\\Software]\n\"Language\" \"English\"\n"},
        FileCase{"TextAfterValue", "[HKEY_LOCAL_MACHINE\\Software]\n\"Language\"=\"English\" x\n"},
        FileCase{"KeyTooDeep", nestedKeyLine(512)},
        FileCase{"KeyNameTooLong", keyNameLine(256)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(RegistryFileMalformed, IsKeptAsideAndTheRegistryStartsEmpty)
{
    // What stands well-formed after the fault is not read either.
    const QByteArray text = GetParam().text + plainSettings;
    writeFile(text);
    // This look is the first use of the registry after the file was written, so it is what reads
    // the file, finds the fault and moves it aside.
    EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, settingsKey));
    const std::vector<RegistryNotice> notices = takeRegistryNotices();
    // Must stop the test when there is no notice, because the next line takes the first one.
    ASSERT_EQ(noticeKinds(notices), Kinds{brokenFileKept});
    const QString kept = notices[0].file;
    EXPECT_TRUE(kept.startsWith(registry_.file() + ".broken-")) << kept.toStdString();
    EXPECT_EQ(fileBytes(kept), text);
    // The file was moved, not copied. Its old place has to be free for the new file that the next
    // change makes.
    EXPECT_FALSE(QFileInfo::exists(registry_.file()));
    // As on a first start: the first change makes a new file, and nothing more is told.
    EXPECT_EQ(saveText(HKEY_LOCAL_MACHINE, settingsKey, "Language", "Czech"), ERROR_SUCCESS);
    registry_.reopen();
    EXPECT_EQ(readValue(HKEY_LOCAL_MACHINE, settingsKey, "Language"), withNul("Czech"));
    EXPECT_TRUE(takeRegistryNotices().empty());
    // Checked once more, since the new registry has been written and read in the meantime.
    EXPECT_EQ(fileBytes(kept), text);
}

TEST_F(RegistryFile, AKeptFileIsNeverWrittenOver)
{
    // Files kept before, in this second and the two after it.
    const QDateTime now = QDateTime::currentDateTime();
    QStringList earlier;
    for (int second = 0; second < 3; ++second) {
        // Uses the time format of the names that the store gives to kept files, so the name it
        // would choose now is already taken.
        earlier << registry_.file() + ".broken-" + now.addSecs(second).toString("yyyy-MM-dd-HHmmss");
        // Used for its side effect of making the folder; the line after it writes beside the
        // registry file without doing so.
        writeFile("");
        text::writeFileAtomic(earlier.last(), "kept before");
    }
    QStringList kept;
    for (const QByteArray text : {"broken once", "broken twice"}) {
        writeFile(text);
        EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, "Software"));
        const std::vector<RegistryNotice> notices = takeRegistryNotices();
        ASSERT_EQ(noticeKinds(notices), Kinds{brokenFileKept});
        kept << notices[0].file;
        // The name must be a new one, though the plain name for this second is occupied. Breaking
        // the file twice in quick succession also makes the second name avoid the first, which is
        // checked after the loop.
        EXPECT_FALSE(earlier.contains(kept.last())) << kept.last().toStdString();
        EXPECT_EQ(fileBytes(kept.last()), text);
    }
    EXPECT_NE(kept[0], kept[1]);
    for (const QString& file : earlier)
        EXPECT_EQ(fileBytes(file), "kept before");
}

TEST_F(RegistryFile, AFileAboveTheBoundIsKeptAsideUnread)
{
    // Well-formed but for its size: the settings and a comment up to one byte too many.
    QByteArray text = plainSettings + ';';
    // Fills up with blanks after the semicolon, so they belong to the comment, to a total of
    // fileSizeLimit + 1 bytes.
    text += QByteArray(registry::fileSizeLimit + 1 - text.size(), ' ');
    // Makes the folder, which QFile::open does not do.
    writeFile("");
    QFile file(registry_.file());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(text) == text.size());
    file.close();
    text.clear();
    EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, settingsKey));
    const std::vector<RegistryNotice> notices = takeRegistryNotices();
    ASSERT_EQ(noticeKinds(notices), Kinds{brokenFileKept});
    // Compares the size instead of reading the large file back.
    EXPECT_EQ(QFileInfo(notices[0].file).size(), registry::fileSizeLimit + 1);
    EXPECT_FALSE(QFileInfo::exists(registry_.file()));
}

// Where a broken file cannot be moved (here its lock cannot be made), it is left as
// one that cannot be read: the registry is empty and refuses changes. The next change
// that can take the lock moves it.
TEST_F(RegistryFile, ABrokenFileThatCannotBeMovedIsNeverWrittenOver)
{
    const QByteArray text = "not a registry\n" + plainSettings;
    writeFile(text);
    // A folder in the place of the lock file keeps the lock from being made.
    ASSERT_TRUE(QDir().mkdir(registry_.file() + ".lock"));
    EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, settingsKey));
    EXPECT_EQ(saveText(HKEY_LOCAL_MACHINE, settingsKey, "Language", "Czech"), ERROR_REGISTRY_IO_FAILED);
    // The refused change must not show up in memory either.
    EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, settingsKey));
    // There is no notice of a kept file, since the file has not been moved yet; the failed change
    // is all there is to tell.
    EXPECT_EQ(noticeKinds(takeRegistryNotices()), Kinds{writeFailed});
    EXPECT_EQ(fileBytes(registry_.file()), text);

    ASSERT_TRUE(QDir().rmdir(registry_.file() + ".lock"));
    // With the lock available, one call does both: it moves the broken file aside and then stores
    // the value in a new one.
    EXPECT_EQ(saveText(HKEY_LOCAL_MACHINE, settingsKey, "Language", "Czech"), ERROR_SUCCESS);
    const std::vector<RegistryNotice> notices = takeRegistryNotices();
    ASSERT_EQ(noticeKinds(notices), Kinds{brokenFileKept});
    EXPECT_EQ(fileBytes(notices[0].file), text);
    registry_.reopen();
    EXPECT_EQ(readValue(HKEY_LOCAL_MACHINE, settingsKey, "Language"), withNul("Czech"));
}

// Each is read at once, without waiting for a writer, as an empty registry that
// refuses changes, and stays where it is.
TEST(RegistryFileNotRegular, ReadsEmptyAtOnceAndIsLeftAlone)
{
    // Each case makes something other than a regular file at the registry's path and names the
    // type expected to be there afterwards. Opening a FIFO for reading normally waits for a
    // writer, and /dev/zero has no end, so a store that simply opened and read the path would hang
    // on them.
    const struct {
        const char* name;
        std::function<bool(const QByteArray&)> make;
        mode_t type;
    } cases[] = {
        {"Fifo", [](const QByteArray& path) { return ::mkfifo(path.constData(), 0600) == 0; }, S_IFIFO},
        {"Folder", [](const QByteArray& path) { return ::mkdir(path.constData(), 0700) == 0; }, S_IFDIR},
        {"Device", [](const QByteArray& path) { return ::symlink("/dev/zero", path.constData()) == 0; }, S_IFCHR},
        {"Socket",
            [](const QByteArray& path) {
                const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
                sockaddr_un address {};
                address.sun_family = AF_UNIX;
                // A path as long as sun_path is refused as well, because the terminating NUL needs
                // a byte. The copy below leaves that NUL out and relies on the address having been
                // zeroed.
                if (fd < 0 || static_cast<size_t>(path.size()) >= sizeof address.sun_path)
                    return false;
                std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
                // Binding is what makes the socket's entry in the folder. The entry remains after
                // the descriptor is closed, so the case needs no open socket.
                const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
                ::close(fd);
                return bound;
            },
            S_IFSOCK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("registry.ini"));
        const QByteArray name = QFile::encodeName(file);
        ASSERT_TRUE(c.make(name));
        useFileRegistry(file);
        EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, "Software"));
        EXPECT_EQ(saveText(HKEY_LOCAL_MACHINE, settingsKey, "Language", "Czech"), ERROR_REGISTRY_IO_FAILED);
        EXPECT_EQ(saveText(HKEY_LOCAL_MACHINE, settingsKey, "Language", "English"), ERROR_REGISTRY_IO_FAILED);
        const std::vector<RegistryNotice> notices = takeRegistryNotices();
        // Two changes were refused and one notice is told. It is of a failed write, not of a
        // broken file, since nothing was moved.
        ASSERT_EQ(noticeKinds(notices), Kinds{writeFailed});
        EXPECT_EQ(notices[0].file, file);
        struct stat st {};
        // Follows symbolic links, so the link to /dev/zero reports a character device.
        ASSERT_EQ(::stat(name.constData(), &st), 0);
        EXPECT_EQ(st.st_mode & S_IFMT, c.type);
        // QDir::System is needed, or FIFOs, sockets and devices would be missing from the list.
        // The lock file is there because the changes were attempted.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
            (QStringList{"registry.ini", "registry.ini.lock"}));
    }
    // No RegistryBackend stands behind this test, so it puts the memory store back itself; the
    // folder of the last case is already gone.
    useMemoryRegistry();
}

TEST_F(RegistryFile, SeesWhatOtherProgramsWrote)
{
    ASSERT_EQ(saveText(HKEY_LOCAL_MACHINE, settingsKey, "Language", "Czech"), ERROR_SUCCESS);
    writeFile("[HKEY_LOCAL_MACHINE\\Software\\Kelstad\\Tavik\\Settings]\n\"Language\"=\"English\"\n");
    // There is no reopen before this read: the store has to notice by itself that the file was
    // replaced.
    EXPECT_EQ(readValue(HKEY_LOCAL_MACHINE, settingsKey, "Language"), withNul("English"));
    // Saved in place, as some editors do: same file, other size.
    QFile file(registry_.file());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[HKEY_LOCAL_MACHINE\\Software\\Kelstad\\Tavik\\Settings]\n\"Language\"=\"Deutsch\"\n");
    file.close();
    EXPECT_EQ(readValue(HKEY_LOCAL_MACHINE, settingsKey, "Language"), withNul("Deutsch"));
    // A change keeps what the other program wrote beside it.
    writeFile("[HKEY_LOCAL_MACHINE\\Software\\Kelstad\\Tavik\\Recent]\n\"File1\"=\"/a.col\"\n");
    // The file now holds the Recent key alone, and the settings key is missing from it. The change
    // must start from that state, not from what the store read earlier, or File1 would be lost.
    ASSERT_EQ(saveText(HKEY_LOCAL_MACHINE, settingsKey, "Language", "Czech"), ERROR_SUCCESS);
    registry_.reopen();
    EXPECT_EQ(readValue(HKEY_LOCAL_MACHINE, "Software\\Kelstad\\Tavik\\Recent", "File1"), withNul("/a.col"));
    EXPECT_EQ(readValue(HKEY_LOCAL_MACHINE, settingsKey, "Language"), withNul("Czech"));
}

TEST_F(RegistryFile, TwoProgramsWritingAtOnceLoseNothing)
{
    constexpr int writes = 40;
    const auto writeAll = [&](const QByteArray& prefix) {
        // Called on either side of the fork, so parent and child each start from a freshly opened
        // store.
        useFileRegistry(registry_.file());
        // Counts the failures instead of using EXPECT, since a failed check in the child would not
        // reach the parent's results. The child passes its outcome on as its exit status.
        int failures = 0;
        for (int i = 0; i < writes; ++i)
            failures += saveText(HKEY_LOCAL_MACHINE, "Software\\Race", prefix + QByteArray::number(i), prefix) != ERROR_SUCCESS;
        return failures;
    };
    // The second program: a child process with a store of its own.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // Ends the child without running destructors. Otherwise its copy of the fixture would remove
    // the temporary folder while the parent is still writing there.
    if (child == 0)
        ::_exit(writeAll("child") == 0 ? 0 : 1);
    EXPECT_EQ(writeAll("parent"), 0);
    int status = 0;
    // The child has to be finished before the file is read back, or some of its values might not
    // have been written.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    registry_.reopen();
    // 40 values from either side, "parent0" to "parent39" and "child0" to "child39". A writer that
    // did not take in the other's latest changes under the lock would have erased some.
    for (const QByteArray prefix : {"parent", "child"}) {
        for (int i = 0; i < writes; ++i)
            EXPECT_EQ(readValue(HKEY_LOCAL_MACHINE, "Software\\Race", (prefix + QByteArray::number(i)).constData()), withNul(prefix)) << prefix.constData() << i;
    }
}

TEST_F(RegistryFile, CreatesItsFolderForTheUserOnly)
{
    ASSERT_EQ(saveText(HKEY_LOCAL_MACHINE, settingsKey, "Language", "Czech"), ERROR_SUCCESS);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(QFileInfo(registry_.file()).absolutePath()).constData(), &st), 0);
    // 0777 masks out the type bits, leaving the permissions: full access for the owner and none
    // for the group or others.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(RegistryFile, FolderThatCannotBeMadeFailsTheWrite)
{
    // This path is where the store wants its folder. Its parent is the temporary folder and
    // exists, so an ordinary file can be put there.
    const QString blocker = QFileInfo(registry_.file()).absolutePath();
    text::writeFileAtomic(blocker, "a file where the folder should be");
    EXPECT_EQ(saveText(HKEY_LOCAL_MACHINE, settingsKey, "Language", "Czech"), ERROR_REGISTRY_IO_FAILED);
    EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, settingsKey));
    const std::vector<RegistryNotice> notices = takeRegistryNotices();
    ASSERT_EQ(noticeKinds(notices), Kinds{writeFailed});
    // The notice names the registry file, though it is the folder that could not be made.
    EXPECT_EQ(notices[0].file, registry_.file());
}

// Sets an environment variable for the length of a scope and then restores it, including the state
// of not being set at all. It keeps the pointer to the name, not a copy, so the name must outlive
// it; the uses below pass literals.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const QByteArray& value)
        : name_(name)
        , had_(qEnvironmentVariableIsSet(name))
        , old_(qgetenv(name))
    {
        // A null array unsets the variable and an empty one sets it to an empty text. The path
        // test needs both: "Default" has no XDG_CONFIG_HOME, "EmptyConfigHomeIgnored" has an empty
        // one.
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~ScopedEnvironment()
    {
        // The old text alone could not tell a variable that was unset from one that was empty,
        // which is why had_ is kept beside it.
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }
    // A copy would restore the variable a second time, possibly after someone else has set it.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

TEST(RegistryFilePath, FollowsTheEnvironment)
{
    struct PathCase {
        const char* name;
        QByteArray registryFile;
        QByteArray configHome;
        QString expected;
    };
    // WIN32_REGISTRY_FILE wins over the rest and is used as it stands. Next comes XDG_CONFIG_HOME
    // if it is an absolute path; when it is unset, empty or relative, .config under HOME is used.
    const PathCase cases[] = {
        {"Default", QByteArray(), QByteArray(), "/home/jan/.config/tavik/registry.ini"},
        {"ConfigHome", QByteArray(), "/srv/config", "/srv/config/tavik/registry.ini"},
        {"RelativeConfigHomeIgnored", QByteArray(), "relative/config", "/home/jan/.config/tavik/registry.ini"},
        {"EmptyConfigHomeIgnored", QByteArray(), "", "/home/jan/.config/tavik/registry.ini"},
        {"FileNamed", "/tmp/settings.ini", "/srv/config", "/tmp/settings.ini"},
    };
    // The application's name is the folder in the expected paths, so it is fixed for the test and
    // put back at the end.
    const QString application = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("tavik"));
    const ScopedEnvironment home("HOME", "/home/jan");
    for (const PathCase& c : cases) {
        // Both variables are set anew for each case and restored when the round ends, so no case
        // sees the settings of the one before.
        const ScopedEnvironment file("WIN32_REGISTRY_FILE", c.registryFile);
        const ScopedEnvironment config("XDG_CONFIG_HOME", c.configHome);
        EXPECT_EQ(registryFilePath(), c.expected) << c.name;
    }
    QCoreApplication::setApplicationName(application);
}

} // namespace
} // namespace win32
