#pragma once

// The registry: keys and typed values with the Windows semantics, kept in one
// human-readable file per user. A Linux user has no machine-wide store to write, so
// HKEY_LOCAL_MACHINE is the user's own, like HKEY_CLASSES_ROOT. The processor key
// HKEY_LOCAL_MACHINE\HARDWARE\DESCRIPTION\System\CentralProcessor\0 and its "~MHz"
// value come from the system and cannot be written.
//
// Every change re-reads the file under a lock on "<file>.lock" and rewrites it
// atomically, so programs writing at once keep each other's values. The file is read
// only when it is a regular file of at most 64 MiB; one that is read and is not a
// registry is moved aside (RegistryNotice) and the registry starts empty. One that
// cannot be read at all reads as empty and is never written over.

#include "platform/win32/Types.h"

#include <QString>

#include <vector>

namespace win32 {

using REGSAM = DWORD;

// Only the default security, a null pointer, is offered.
struct SECURITY_ATTRIBUTES;

constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000;
constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002;

constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
constexpr REGSAM KEY_READ = 0x00020019;
constexpr REGSAM KEY_ALL_ACCESS = 0x000F003F;

constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_DWORD = 4;

constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

constexpr LONG ERROR_SUCCESS = 0;
constexpr LONG ERROR_FILE_NOT_FOUND = 2;
constexpr LONG ERROR_ACCESS_DENIED = 5;
constexpr LONG ERROR_INVALID_HANDLE = 6;
constexpr LONG ERROR_INVALID_PARAMETER = 87;
constexpr LONG ERROR_BAD_PATHNAME = 161;
constexpr LONG ERROR_MORE_DATA = 234;
constexpr LONG ERROR_REGISTRY_CORRUPT = 1015; // the file cannot be read as a registry
constexpr LONG ERROR_REGISTRY_IO_FAILED = 1016; // the file cannot be read or written
constexpr LONG ERROR_KEY_DELETED = 1018;

// Opens an existing key below `key` (a root or an open key); "" opens `key` again.
LONG RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD options, REGSAM access, HKEY* result);

// Opens the key, or creates it with every missing key above it. Only
// REG_OPTION_NON_VOLATILE keys and the default security are offered; `keyClass` is
// not kept. A key name longer than 255 characters (in any call) or a key deeper than
// 512 levels, its root counted as the first, gives ERROR_INVALID_PARAMETER.
LONG RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD reserved, LPSTR keyClass, DWORD options, REGSAM access,
    const SECURITY_ATTRIBUTES* security, HKEY* result, DWORD* disposition);

// A null `data` asks for the size only; a buffer too small gives ERROR_MORE_DATA
// and the size needed. A null or empty name is the default value.
LONG RegQueryValueExA(HKEY key, LPCSTR valueName, DWORD* reserved, DWORD* type, BYTE* data, DWORD* size);

// REG_SZ stores exactly `size` bytes (the caller counts the terminating NUL);
// REG_DWORD takes 4 bytes.
LONG RegSetValueExA(HKEY key, LPCSTR valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD size);

// Deletes a key with no subkeys (ERROR_ACCESS_DENIED otherwise), with its values.
LONG RegDeleteKeyA(HKEY key, LPCSTR subKey);

LONG RegCloseKey(HKEY key);

// Where the registry is kept. Until one of these is called, the file that
// registryFilePath() names.
void useFileRegistry(const QString& path = QString());
void useMemoryRegistry(); // an empty registry in memory, for tests

// WIN32_REGISTRY_FILE when set, else registry.ini in a folder named after the
// application under $XDG_CONFIG_HOME (~/.config when unset).
QString registryFilePath();

// The desktop's folder for settings: $XDG_CONFIG_HOME when absolute, else ~/.config.
QString configHome();

// While set, every change that has to be stored fails as a full disk would
// (ERROR_REGISTRY_IO_FAILED), and the store stays as it was. For tests of error paths.
void failRegistryWrites(bool fail);

// What the registry met that the user should be told of; the layer itself shows
// nothing, and its log has the details.
struct RegistryNotice {
    enum class Kind {
        // The file was not a registry and was moved aside to `file`; the registry is
        // empty.
        BrokenFileKept,
        // A change could not be stored in `file` ("" in memory): ERROR_REGISTRY_IO_FAILED
        // or ERROR_REGISTRY_CORRUPT.
        WriteFailed,
    };
    Kind kind;
    QString file;
};

// The notices not taken yet, oldest first. A failed write adds one only when none is
// waiting. Choosing a store forgets them.
std::vector<RegistryNotice> takeRegistryNotices();

} // namespace win32
