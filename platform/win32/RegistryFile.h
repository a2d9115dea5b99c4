#pragma once

// The registry's content and the text file that keeps it. Internal to the layer:
// programs use the Reg* calls of Registry.h.

#include "platform/win32/Types.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>

namespace win32::registry {

// A key's names from its root down: {"HKEY_LOCAL_MACHINE", "Software", "Kelstad"}.
using KeyPath = QStringList;

inline const QString localMachine = QStringLiteral("HKEY_LOCAL_MACHINE");
inline const QString classesRoot = QStringLiteral("HKEY_CLASSES_ROOT");

// The limits of the registry the programs were written for, so that no file holds a
// key those programs could not have made. The root counts as the first of the 512
// levels: a path names at most 512 keys, the root included.
constexpr qsizetype maxKeyDepth = 512;
constexpr qsizetype maxKeyNameLength = 255; // UTF-16 units, as that registry counts them

// The file is neither read nor written when larger than this; a user's settings are a
// few kilobytes.
constexpr qint64 fileSizeLimit = qint64(64) << 20;

struct Value {
    QString name; // "" is the key's default value
    DWORD type = 0;
    QByteArray data; // exactly the bytes stored, a text's terminating NUL included
};

// A key with its values and subkeys. Names are found without regard to letter case.
class Key {
public:
    Key() = default;
    explicit Key(QString name);
    // Copies hold copies of every key below.
    Key(const Key& other);
    Key& operator=(const Key& other);
    Key(Key&&) noexcept = default;
    Key& operator=(Key&&) noexcept = default;
    ~Key() = default;

    // With the letter case it was created with.
    const QString& name() const { return name_; }
    // In the order they were first set.
    const QList<Value>& values() const { return values_; }
    const Value* value(const QString& name) const;
    // A value of that name keeps its name and place.
    void setValue(const QString& name, DWORD type, const QByteArray& data);

    bool hasSubkeys() const { return !subkeys_.empty(); }
    const Key* subkey(const QString& name) const;
    // Calls visit(const Key&) for each subkey in the order of their folded names.
    template <typename Visit>
    void forEachSubkey(Visit visit) const
    {
        for (const auto& entry : subkeys_)
            visit(*entry.second);
    }

private:
    friend class Tree;

    QString name_;
    std::map<QString, std::unique_ptr<Key>> subkeys_; // by folded name
    QList<Value> values_;
    QHash<QString, qsizetype> valueIndex_; // folded name -> place in values_
};

// Both roots and their keys, a key holding its subkeys, so that finding or making a
// key costs the length of its path. Every key's parents exist, and the two roots
// always do.
class Tree {
public:
    Tree();

    const Key* find(const KeyPath& path) const;
    Key* find(const KeyPath& path);
    bool contains(const KeyPath& path) const { return find(path) != nullptr; }
    bool hasSubkeys(const KeyPath& path) const;

    // The key, created with every missing key above it (`created` tells whether it
    // was). Keys that exist keep their spelling. The path starts with a root, and
    // its names and depth are within the limits above.
    Key& create(const KeyPath& path, bool* created = nullptr);
    // Removes a key that has no subkeys, with its values.
    void remove(const KeyPath& path);

    const Value* value(const KeyPath& path, const QString& name) const;
    // On an existing key.
    void setValue(const KeyPath& path, const QString& name, DWORD type, const QByteArray& data);

    // Above the two roots, nameless: its subkeys are HKEY_CLASSES_ROOT and
    // HKEY_LOCAL_MACHINE.
    const Key& top() const { return top_; }

private:
    Key top_;
};

// The root of that name, in its usual spelling, or "" when there is none.
QString rootName(const QString& name);

// A key's own name is not empty, holds no control character and is at most
// maxKeyNameLength long.
bool isKeyName(const QString& name);

// The file's text: UTF-8, one "[path]" line per key followed by its values; keys in
// the order of their folded names, parents before their subkeys, a key without values
// left out when it is a root or has subkeys.
QByteArray serialize(const Tree& tree);

// The tree of a file's text, or nothing with the reason (and line) in `error`. A key
// beyond the limits makes the whole text malformed.
std::optional<Tree> parse(const QByteArray& text, QString* error);

} // namespace win32::registry
