#pragma once

// Tavik's settings store: values under HKEY_LOCAL_MACHINE\Software, and one reader
// under HKEY_CLASSES_ROOT for the file association. A value that cannot be read is
// empty, one that cannot be written is lost; the calls report nothing. What the user
// is told of, a settings file kept aside as broken and a write that failed, the
// windows show with the texts below (SettingsNotices.h).

#include "scheme-editor/Variant.h"

#include "platform/win32/Registry.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace tavik {

// Tavik's keys under HKEY_LOCAL_MACHINE\Software: the interface language ("Language"),
// and the recent files ("File1" newest to "File5").
inline const QString SettingsKey = QStringLiteral("Kelstad\\Tavik\\Settings");
inline const QString RecentKey = QStringLiteral("Kelstad\\Tavik\\Recent");

// How a value is stored: a text (REG_SZ, kept with its terminating NUL) or a 32-bit
// number (REG_DWORD). The program itself stores only texts.
enum class ValueKind : std::int16_t { Text = 0, Number = 1 };

// The value under HKEY_LOCAL_MACHINE\Software\<KeyPath>. Empty when the key cannot
// be opened; otherwise the text ("" when the value is missing) or the number (0 when
// missing).
Variant GetRegValue(const QString& KeyPath, const QString& ValueName, ValueKind Kind);

// Writes the value, creating the key and every key above it when it is missing.
void SaveRegValue(const QString& KeyPath, const QString& ValueName, ValueKind Kind, const Variant& Value);

// Creates HKEY_LOCAL_MACHINE\<FullPath> (no "Software\" added) when it cannot be opened.
void CreateRegKey(const QString& FullPath);

// GetRegValue under HKEY_CLASSES_ROOT, the path taken as it stands; the name ""
// reads the key's default value.
Variant GetClassesRootValue(const QString& KeyPath, const QString& ValueName, ValueKind Kind);

// A key path, value name or text as it crosses into the registry, in the ANSI code
// page; nothing when the code page cannot hold it, which callers count as one more
// silent failure.
std::optional<QByteArray> registryText(const QString& text);

// Stores the text as a REG_SZ value of the open key, its terminating NUL counted.
void setTextValue(win32::HKEY key, const char* name, const QByteArray& text);

// A message box's text and title.
struct SettingsNotice {
    QString text;
    QString title;
};

// The settings file was no settings file and is kept as `keptFile`; the program starts
// as on its first run. In the language of the word, Czech for any other.
SettingsNotice brokenSettingsNotice(const QString& language, const QString& keptFile);

// Settings could not be saved in `file` ("" names none). In the language of the word,
// Czech for any other.
SettingsNotice settingsWriteNotice(const QString& language, const QString& file);

} // namespace tavik
