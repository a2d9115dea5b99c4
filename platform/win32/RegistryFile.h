#pragma once

// The registry's content and the text file that keeps it. Internal to the layer:
// programs use the Reg* calls of Registry.h.

#include "platform/win32/Types.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>

namespace win32::registry {

// A key's names from its root down: {"HKEY_LOCAL_MACHINE", "Software", "Kelstad"}.
using KeyPath = QStringList;

inline const QString localMachine = QStringLiteral("HKEY_LOCAL_MACHINE");
inline const QString classesRoot = QStringLiteral("HKEY_CLASSES_ROOT");

struct Value {
    QString name; // "" is the key's default value
    DWORD type = 0;
    QByteArray data; // exactly the bytes stored, a text's terminating NUL included
};

struct Key {
    KeyPath path; // with the letter case it was created with
    QList<Value> values; // in the order they were first set
};

// Both roots and their keys. Key and value names are found without regard to letter
// case; every key's parents exist, and the two roots always do.
class Tree {
public:
    Tree();

    const Key* find(const KeyPath& path) const;
    bool contains(const KeyPath& path) const { return find(path) != nullptr; }
    bool hasSubkeys(const KeyPath& path) const;

    // Creates the key and every missing key above it; false when it existed.
    // The path must start with a root.
    bool create(const KeyPath& path);
    // Removes a key that has no subkeys, with its values.
    void remove(const KeyPath& path);

    const Value* value(const KeyPath& path, const QString& name) const;
    // On an existing key; a value of that name keeps its name and place.
    void setValue(const KeyPath& path, const QString& name, DWORD type, const QByteArray& data);

    // Keys in the order of their folded names, parents before their subkeys.
    const std::map<KeyPath, Key>& keys() const { return keys_; }

private:
    std::map<KeyPath, Key> keys_; // by folded path
};

// The root of that name, in its usual spelling, or "" when there is none.
QString rootName(const QString& name);

// A key's own name is not empty and holds no control character.
bool isKeyName(const QString& name);

// The file's text: UTF-8, one "[path]" line per key followed by its values.
QByteArray serialize(const Tree& tree);

// The tree of a file's text, or nothing with the reason (and line) in `error`.
std::optional<Tree> parse(const QByteArray& text, QString* error);

} // namespace win32::registry
