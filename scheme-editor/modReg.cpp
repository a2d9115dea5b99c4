#include "scheme-editor/modReg.h"

#include "scheme-editor/Module1.h"

#include "platform/text/CodePage.h"
#include "platform/text/Failure.h"
#include "platform/win32/Registry.h"

#include <QByteArray>

#include <array>

using namespace win32;

namespace tavik {

// Turns the converter's exception into an empty optional, so that callers can drop the whole
// operation instead of storing a damaged name or text.
std::optional<QByteArray> registryText(const QString& text)
{
    try {
        return text::toAnsi(text);
    } catch (const text::Failure&) {
        return std::nullopt;
    }
}

// The key must be open for writing and stays open for the caller to close. "Czech" has a size of 5
// and is stored as 6 bytes.
void setTextValue(HKEY key, const char* name, const QByteArray& text)
{
    // The stored size counts the terminating NUL that QByteArray keeps after its data.
    RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.constData()),
        static_cast<DWORD>(text.size() + 1));
}

namespace {

Variant readText(HKEY key, const QByteArray& name)
{
    // Asked once with no room to learn the size, NUL included, then for the data.
    // A missing value has size 0 and reads as "", as does one holding only its NUL.
    BYTE probe = 0;
    DWORD size = 0;
    RegQueryValueExA(key, name.constData(), nullptr, nullptr, &probe, &size);
    QByteArray buffer(static_cast<qsizetype>(size), '\0');
    // The second call updates size, so a value that became shorter between the calls is cut to
    // what was really read.
    if (RegQueryValueExA(key, name.constData(), nullptr, nullptr, reinterpret_cast<BYTE*>(buffer.data()), &size)
        == ERROR_SUCCESS)
        buffer.truncate(size);
    // Drops the terminating NUL: "Czech" arrives as 6 bytes and leaves as 5. On an empty buffer
    // this does nothing.
    buffer.chop(1);
    try {
        return text::fromAnsi(buffer);
    } catch (const text::Failure&) {
        return QString();
    }
}

// Only four bytes are offered, so a longer value fails and reads as 0. The signed cast mirrors the
// one in writeValue: a stored -1 comes back as -1.
Variant readNumber(HKEY key, const QByteArray& name)
{
    DWORD number = 0;
    DWORD size = sizeof number;
    if (RegQueryValueExA(key, name.constData(), nullptr, nullptr, reinterpret_cast<BYTE*>(&number), &size) != ERROR_SUCCESS)
        return 0;
    return static_cast<std::int32_t>(number);
}

Variant readValue(HKEY root, const QString& path, const QString& valueName, ValueKind kind)
{
    const std::optional<QByteArray> keyPath = registryText(path);
    const std::optional<QByteArray> name = registryText(valueName);
    HKEY key = 0;
    // The conversions are tested first because the path is dereferenced in the same condition. An
    // empty Variant therefore means that the key was not reached, while a missing value in an open
    // key gives "" or 0.
    if (!keyPath || !name || RegOpenKeyExA(root, keyPath->constData(), 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
        return Variant();
    Variant result;
    if (kind == ValueKind::Text)
        result = readText(key, *name);
    else if (kind == ValueKind::Number)
        result = readNumber(key, *name);
    RegCloseKey(key);
    return result;
}

void writeValue(HKEY key, const QByteArray& name, ValueKind kind, const Variant& value)
{
    if (kind == ValueKind::Number) {
        // A value that is no number writes nothing, so what was stored before remains.
        if (const std::optional<std::int32_t> number = value.toNumber()) {
            const auto data = static_cast<DWORD>(*number);
            RegSetValueExA(key, name.constData(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof data);
        }
    } else if (kind == ValueKind::Text) {
        if (const std::optional<QByteArray> data = registryText(value.toText()))
            setTextValue(key, name.constData(), *data);
    }
}

QString softwarePath(const QString& keyPath)
{
    return QStringLiteral("Software\\") + keyPath;
}

} // namespace

Variant GetRegValue(const QString& KeyPath, const QString& ValueName, ValueKind Kind)
{
    return readValue(HKEY_LOCAL_MACHINE, softwarePath(KeyPath), ValueName, Kind);
}

Variant GetClassesRootValue(const QString& KeyPath, const QString& ValueName, ValueKind Kind)
{
    return readValue(HKEY_CLASSES_ROOT, KeyPath, ValueName, Kind);
}

void SaveRegValue(const QString& KeyPath, const QString& ValueName, ValueKind Kind, const Variant& Value)
{
    const QString fullPath = softwarePath(KeyPath);
    const std::optional<QByteArray> path = registryText(fullPath);
    const std::optional<QByteArray> name = registryText(ValueName);
    if (!path || !name)
        return;
    HKEY key = 0;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path->constData(), 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) {
        // CreateRegKey takes the path with "Software\" already in front and closes its own handle,
        // so the key has to be opened again afterwards.
        CreateRegKey(fullPath);
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path->constData(), 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
            return;
    }
    writeValue(key, *name, Kind, Value);
    RegCloseKey(key);
}

// An existing key is only opened and closed, its values untouched. Creating a key also creates the
// missing keys above it, so a nested path needs one call.
void CreateRegKey(const QString& FullPath)
{
    const std::optional<QByteArray> path = registryText(FullPath);
    if (!path)
        return;
    HKEY key = 0;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path->constData(), 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS
        && RegCreateKeyExA(HKEY_LOCAL_MACHINE, path->constData(), 0, nullptr, REG_OPTION_NON_VOLATILE,
               KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return;
    RegCloseKey(key);
}

namespace {

struct NoticeTexts {
    const char* broken; // before the kept file's name
    const char* brokenEnd;
    const char* notSaved; // before the file's name
    const char* notSavedEnd;
    const char* title;
};

// In the order of InterfaceLanguage.
constexpr std::array<NoticeTexts, 3> Notices{{
    {"Soubor nastavení je porušen a byl odložen jako:", "Aplikace začíná s prázdným nastavením jako při prvním spuštění.",
        "Nastavení nelze uložit do souboru:", "Změny nastavení nebudou zachovány.", "Chyba"},
    {"The settings file is damaged and was kept as:", "The program starts with empty settings, as on its first start.",
        "Settings cannot be saved to the file:", "Changes to the settings will not be kept.", "Error"},
    {"Die Einstellungsdatei ist beschädigt und wurde aufbewahrt als:",
        "Das Programm startet mit leeren Einstellungen wie beim ersten Start.",
        "Die Einstellungen können nicht gespeichert werden in der Datei:",
        "Änderungen der Einstellungen bleiben nicht erhalten.", "Fehler"},
}};

// The lines of a notice: what happened, the file on a line of its own, what follows.
SettingsNotice notice(const char* before, const QString& file, const char* after, const char* title)
{
    QString text = QString::fromUtf8(before);
    if (!file.isEmpty())
        text += QStringLiteral("\r\n") + file;
    text += QStringLiteral("\r\n\r\n") + QString::fromUtf8(after);
    return {text, QString::fromUtf8(title)};
}

} // namespace

SettingsNotice brokenSettingsNotice(const QString& language, const QString& keptFile)
{
    const NoticeTexts& texts = textsOrCzech(language, Notices);
    return notice(texts.broken, keptFile, texts.brokenEnd, texts.title);
}

SettingsNotice settingsWriteNotice(const QString& language, const QString& file)
{
    const NoticeTexts& texts = textsOrCzech(language, Notices);
    return notice(texts.notSaved, file, texts.notSavedEnd, texts.title);
}

} // namespace tavik
