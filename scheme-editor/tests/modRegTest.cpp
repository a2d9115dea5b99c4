/*
 * Checks the reading and writing of registry values and the texts of the two settings notices.
 * Each test starts on an empty registry in memory, writes through SaveRegValue and reads back
 * through GetRegValue, or opens the key directly where the stored form itself matters. The tests
 * also fix what a reader gets when a key or a value is missing and when a write fails.
 */
#include "scheme-editor/modReg.h"

#include "scheme-editor/tests/Printers.h"

#include "platform/win32/Registry.h"

#include <gtest/gtest.h>

using namespace tavik;

namespace {

// Given without "Software\\", because SaveRegValue and GetRegValue work below that key.
// CreateRegKey, keyExists and storedBytes take the path with it.
const QString Settings = QStringLiteral("Kelstad\\Tavik\\Settings");
const QString Language = QStringLiteral("Language");

// Gives each test its own memory registry. The switch for failing writes is turned off again in
// TearDown, so a test that stops halfway cannot make the writes of the next one fail.
class ModRegTest : public ::testing::Test {
protected:
    void SetUp() override { win32::useMemoryRegistry(); }
    void TearDown() override { win32::failRegistryWrites(false); }

    // Opens the key for reading, which never creates it, so the check does not disturb what it
    // checks. The handle is closed again at once.
    static bool keyExists(win32::HKEY root, const char* path)
    {
        win32::HKEY key = 0;
        if (win32::RegOpenKeyExA(root, path, 0, win32::KEY_READ, &key) != win32::ERROR_SUCCESS)
            return false;
        win32::RegCloseKey(key);
        return true;
    }

    // The bytes stored for a value, as the registry holds them.
    static QByteArray storedBytes(const char* path, const char* name)
    {
        win32::HKEY key = 0;
        if (win32::RegOpenKeyExA(win32::HKEY_LOCAL_MACHINE, path, 0, win32::KEY_READ, &key) != win32::ERROR_SUCCESS)
            return QByteArray();
        QByteArray data(256, '\0');
        // Goes in as the room in the buffer and comes back as the number of bytes stored, the
        // closing NUL included; the result is cut to that length. Values here must fit in 256
        // bytes.
        win32::DWORD size = 256;
        win32::RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<win32::BYTE*>(data.data()), &size);
        win32::RegCloseKey(key);
        return data.left(size);
    }
};

TEST_F(ModRegTest, TextsReadBackExactly)
{
    // Covers the empty text, accented letters, and blanks at both ends, which must not be trimmed.
    for (const QString& text : {QStringLiteral("English"), QString(), QStringLiteral("/home/jana/Schémata/Léto.col"),
             QStringLiteral("  spaces kept  ")}) {
        SCOPED_TRACE(text.toStdString());
        SaveRegValue(Settings, Language, ValueKind::Text, text);
        EXPECT_EQ(GetRegValue(Settings, Language, ValueKind::Text), Variant(text));
    }
}

TEST_F(ModRegTest, TextIsStoredWithItsTerminatingNul)
{
    SaveRegValue(Settings, Language, ValueKind::Text, QStringLiteral("English"));
    // Length 8 takes the seven letters and the NUL that ends the literal. An empty text is
    // likewise one NUL byte, not zero bytes.
    EXPECT_EQ(storedBytes("Software\\Kelstad\\Tavik\\Settings", "Language"), QByteArray("English", 8));
    SaveRegValue(Settings, Language, ValueKind::Text, QString());
    EXPECT_EQ(storedBytes("Software\\Kelstad\\Tavik\\Settings", "Language"), QByteArray(1, '\0'));
}

TEST_F(ModRegTest, NumbersReadBackAsWritten)
{
    const QString name = QStringLiteral("Count");
    SaveRegValue(Settings, name, ValueKind::Number, 2400);
    EXPECT_EQ(GetRegValue(Settings, name, ValueKind::Number), Variant(2400));
    // A negative number must keep its sign on the way through the store.
    SaveRegValue(Settings, name, ValueKind::Number, -1);
    EXPECT_EQ(GetRegValue(Settings, name, ValueKind::Number), Variant(-1));
    // A text is converted when it holds a number, blanks around it allowed. The 77 then serves as
    // the old value that the refused "seven" below must leave in place.
    SaveRegValue(Settings, name, ValueKind::Number, QStringLiteral(" 77 "));
    EXPECT_EQ(GetRegValue(Settings, name, ValueKind::Number), Variant(77));
    // A text that is no number is not written as one.
    SaveRegValue(Settings, name, ValueKind::Number, QStringLiteral("seven"));
    EXPECT_EQ(GetRegValue(Settings, name, ValueKind::Number), Variant(77));
}

TEST_F(ModRegTest, MissingKeyReadsEmptyAndCreatesNothing)
{
    // With the key missing, both kinds give an empty Variant rather than an empty text or 0. That
    // is the difference from a missing value in a key that exists, tested next.
    for (const ValueKind kind : {ValueKind::Text, ValueKind::Number}) {
        const Variant value = GetRegValue(Settings, Language, kind);
        EXPECT_TRUE(value.isEmpty());
        EXPECT_EQ(value.toText(), QString());
    }
    // Looks at the topmost key of the path, so that a read which created any part of it would be
    // noticed.
    EXPECT_FALSE(keyExists(win32::HKEY_LOCAL_MACHINE, "Software\\Kelstad"));
}

TEST_F(ModRegTest, MissingValueOfAnExistingKeyReadsEmptyTextOrZero)
{
    CreateRegKey(QStringLiteral("Software\\Kelstad\\Tavik\\Settings"));
    EXPECT_EQ(GetRegValue(Settings, Language, ValueKind::Text), Variant(QString()));
    EXPECT_EQ(GetRegValue(Settings, Language, ValueKind::Number), Variant(0));
}

TEST_F(ModRegTest, WriteCreatesTheKeyAndTheKeysAboveIt)
{
    // Nothing is created beforehand: the one write has to make each key on the path.
    SaveRegValue(QStringLiteral("Kelstad\\Tavik\\Recent"), QStringLiteral("File1"), ValueKind::Text,
        QStringLiteral("/tmp/a.col"));
    EXPECT_TRUE(keyExists(win32::HKEY_LOCAL_MACHINE, "Software\\Kelstad"));
    EXPECT_TRUE(keyExists(win32::HKEY_LOCAL_MACHINE, "Software\\Kelstad\\Tavik"));
    EXPECT_EQ(GetRegValue(QStringLiteral("Kelstad\\Tavik\\Recent"), QStringLiteral("File1"), ValueKind::Text).toText(),
        QStringLiteral("/tmp/a.col"));
}

// The caller gets no sign of a failed write. With no earlier value the read stays empty; with one,
// the old value "Czech" survives instead of being lost or half replaced.
TEST_F(ModRegTest, FailedWriteIsSilentAndLosesTheValue)
{
    win32::failRegistryWrites(true);
    SaveRegValue(Settings, Language, ValueKind::Text, QStringLiteral("English"));
    win32::failRegistryWrites(false);
    EXPECT_TRUE(GetRegValue(Settings, Language, ValueKind::Text).isEmpty());

    SaveRegValue(Settings, Language, ValueKind::Text, QStringLiteral("Czech"));
    win32::failRegistryWrites(true);
    SaveRegValue(Settings, Language, ValueKind::Text, QStringLiteral("English"));
    win32::failRegistryWrites(false);
    EXPECT_EQ(GetRegValue(Settings, Language, ValueKind::Text).toText(), QStringLiteral("Czech"));
}

// Each names its file on a line of its own, in the language's error box; any word but
// the three gives the Czech texts, as the windows are created with.
TEST_F(ModRegTest, TheNoticesNameTheirFileInTheLanguageOfTheWord)
{
    const QString file = QStringLiteral("/home/jana/.config/tavik/registry.ini.broken-2026-01-02-030405");
    // sameAs names the language whose texts the word must give. An empty word and the lower-case
    // "english" both lead to Czech.
    const struct {
        const char* word;
        const char* title;
        const char* sameAs;
    } cases[] = {
        {"Czech", "Chyba", "Czech"},
        {"English", "Error", "English"},
        {"Deutsch", "Fehler", "Deutsch"},
        {"", "Chyba", "Czech"},
        {"english", "Chyba", "Czech"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        const SettingsNotice broken = brokenSettingsNotice(c.word, file);
        const SettingsNotice notSaved = settingsWriteNotice(c.word, file);
        for (const SettingsNotice& notice : {broken, notSaved}) {
            EXPECT_EQ(notice.title, c.title);
            EXPECT_TRUE(notice.text.contains(QStringLiteral("\r\n") + file + QStringLiteral("\r\n"))) << notice.text.toStdString();
        }
        EXPECT_NE(broken.text, notSaved.text);
        EXPECT_EQ(broken.text, brokenSettingsNotice(c.sameAs, file).text);
        EXPECT_EQ(notSaved.text, settingsWriteNotice(c.sameAs, file).text);
    }
    // For the three known words the loop compares a text with itself, so these two lines are what
    // shows that the languages really differ.
    EXPECT_NE(brokenSettingsNotice("Czech", file).text, brokenSettingsNotice("English", file).text);
    EXPECT_NE(brokenSettingsNotice("English", file).text, brokenSettingsNotice("Deutsch", file).text);
    // A store without a file names none.
    EXPECT_FALSE(settingsWriteNotice("English", QString()).text.contains(QStringLiteral("\r\n\r\n\r\n")));
}

TEST_F(ModRegTest, ClassesRootValueReadsThePathAsItStands)
{
    // Read before the key exists, so the value found later must come from the write below.
    EXPECT_TRUE(GetClassesRootValue(QStringLiteral(".col"), QString(), ValueKind::Text).isEmpty());

    win32::HKEY key = 0;
    ASSERT_EQ(win32::RegCreateKeyExA(win32::HKEY_CLASSES_ROOT, ".col", 0, nullptr, win32::REG_OPTION_NON_VOLATILE,
                  win32::KEY_ALL_ACCESS, nullptr, &key, nullptr),
        win32::ERROR_SUCCESS);
    const char progId[] = "Tavik.FileColourScheme";
    // The empty name is the key's default value. sizeof counts the closing NUL, so the text is
    // stored in the same form as SaveRegValue stores one.
    win32::RegSetValueExA(key, "", 0, win32::REG_SZ, reinterpret_cast<const win32::BYTE*>(progId), sizeof progId);
    win32::RegCloseKey(key);

    EXPECT_EQ(GetClassesRootValue(QStringLiteral(".col"), QString(), ValueKind::Text),
        Variant(QStringLiteral("Tavik.FileColourScheme")));
    // The same path under HKEY_LOCAL_MACHINE\Software is another key.
    EXPECT_TRUE(GetRegValue(QStringLiteral(".col"), QString(), ValueKind::Text).isEmpty());
}

} // namespace
