#include "platform/win32/Registry.h"

#include "platform/text/CodePage.h"
#include "platform/text/Failure.h"
#include "platform/text/TextFile.h"
#include "platform/win32/Handles.h"
#include "platform/win32/RegistryFile.h"
#include "platform/win32/SystemInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace win32 {
namespace {

using registry::KeyPath;
using registry::Tree;
using registry::Value;

using Edit = std::function<LONG(Tree&)>;

bool writesFail = false;

// One warning per distinct trouble, so a broken file does not flood the log.
void warn(const QString& message)
{
    static QString last;
    if (message == last)
        return;
    last = message;
    qWarning("Registry: %s", qPrintable(message));
}

class Store {
public:
    virtual ~Store() = default;
    // The registry as it stands; empty when it cannot be read.
    virtual const Tree& read() = 0;
    // Applies `edit` to the registry as it stands now and keeps the result when the
    // edit succeeds.
    virtual LONG change(const Edit& edit) = 0;
};

class MemoryStore : public Store {
public:
    const Tree& read() override { return tree_; }

    LONG change(const Edit& edit) override
    {
        Tree next = tree_;
        const LONG result = edit(next);
        if (result != ERROR_SUCCESS || registry::serialize(next) == registry::serialize(tree_))
            return result;
        if (writesFail)
            return ERROR_REGISTRY_IO_FAILED;
        tree_ = std::move(next);
        return ERROR_SUCCESS;
    }

private:
    Tree tree_;
};

// What tells one version of the file from another: every write renames a new file
// over it, and an editor that saves in place changes its time or size.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long seconds = 0;
    long nanoseconds = 0;

    static FileStamp of(const struct stat& st)
    {
        return {st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
    }
    bool operator==(const FileStamp&) const = default;
};

class FileLock {
public:
    explicit FileLock(const QByteArray& path)
        : fd_(::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
        if (fd_ < 0)
            return;
        while (::flock(fd_, LOCK_EX) != 0) {
            if (errno != EINTR) {
                ::close(fd_);
                fd_ = -1;
                return;
            }
        }
    }
    ~FileLock()
    {
        if (fd_ >= 0)
            ::close(fd_); // releases the lock
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool held() const { return fd_ >= 0; }

private:
    int fd_;
};

// Creates the missing folders above the file, each only for the user as the XDG
// base directory rules ask.
bool makeFolders(const QString& file)
{
    const QString folder = QFileInfo(file).absolutePath();
    if (QFileInfo(folder).isDir())
        return true;
    QString path;
    for (const QString& name : folder.split(u'/', Qt::SkipEmptyParts)) {
        path += u'/' + name;
        if (::mkdir(QFile::encodeName(path).constData(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

class FileStore : public Store {
public:
    explicit FileStore(QString path)
        : path_(std::move(path))
    {
    }

    const Tree& read() override
    {
        load();
        return tree_;
    }

    LONG change(const Edit& edit) override
    {
        const QByteArray name = QFile::encodeName(path_);
        if (!makeFolders(path_)) {
            warn(QStringLiteral("Cannot create the folder of \"%1\". %2").arg(path_, QString::fromLocal8Bit(std::strerror(errno))));
            return ERROR_REGISTRY_IO_FAILED;
        }
        const FileLock lock(name + ".lock");
        if (!lock.held()) {
            warn(QStringLiteral("Cannot lock \"%1.lock\". %2").arg(path_, QString::fromLocal8Bit(std::strerror(errno))));
            return ERROR_REGISTRY_IO_FAILED;
        }
        // Another program may have written since this one last looked.
        if (const LONG status = load(); status != ERROR_SUCCESS)
            return status;
        Tree next = tree_;
        const LONG result = edit(next);
        const QByteArray text = registry::serialize(next);
        if (result != ERROR_SUCCESS || text == registry::serialize(tree_))
            return result;
        try {
            if (writesFail)
                throw text::Failure(QStringLiteral("Writes to \"%1\" are set to fail.").arg(path_));
            text::writeFileAtomic(path_, text);
        } catch (const text::Failure& failure) {
            warn(failure.message());
            stamp_.reset(); // the file may have changed under a failed rename
            return ERROR_REGISTRY_IO_FAILED;
        }
        tree_ = std::move(next);
        struct stat st {};
        if (::stat(name.constData(), &st) == 0)
            stamp_ = FileStamp::of(st);
        else
            stamp_.reset();
        return ERROR_SUCCESS;
    }

private:
    // Brings tree_ up to date with the file. A file that cannot be read or parsed
    // reads as empty and refuses changes, so that nothing in it is written over.
    LONG load()
    {
        const QByteArray name = QFile::encodeName(path_);
        struct stat st {};
        if (::stat(name.constData(), &st) != 0) {
            if (errno != ENOENT)
                return failLoad(ERROR_REGISTRY_IO_FAILED, QString::fromLocal8Bit(std::strerror(errno)));
            tree_ = Tree();
            stamp_.reset();
            status_ = ERROR_SUCCESS;
            return status_;
        }
        if (stamp_ && *stamp_ == FileStamp::of(st))
            return status_;
        QFile file(path_);
        if (!file.open(QIODevice::ReadOnly))
            return failLoad(ERROR_REGISTRY_IO_FAILED, file.errorString());
        if (::fstat(file.handle(), &st) != 0)
            return failLoad(ERROR_REGISTRY_IO_FAILED, QString::fromLocal8Bit(std::strerror(errno)));
        const QByteArray content = file.readAll();
        if (file.error() != QFileDevice::NoError)
            return failLoad(ERROR_REGISTRY_IO_FAILED, file.errorString());
        QString error;
        std::optional<Tree> parsed = registry::parse(content, &error);
        if (!parsed) {
            failLoad(ERROR_REGISTRY_CORRUPT, error + QStringLiteral(" It is left as it is."));
            stamp_ = FileStamp::of(st);
            return status_;
        }
        tree_ = std::move(*parsed);
        stamp_ = FileStamp::of(st);
        status_ = ERROR_SUCCESS;
        return status_;
    }

    LONG failLoad(LONG status, const QString& reason)
    {
        warn(QStringLiteral("Cannot read \"%1\". %2").arg(path_, reason));
        tree_ = Tree();
        stamp_.reset();
        status_ = status;
        return status_;
    }

    QString path_;
    Tree tree_;
    std::optional<FileStamp> stamp_; // of the file tree_ was read from
    LONG status_ = ERROR_SUCCESS;
};

std::unique_ptr<Store>& currentStore()
{
    static std::unique_ptr<Store> store;
    return store;
}

Store& store()
{
    std::unique_ptr<Store>& store = currentStore();
    if (!store)
        store = std::make_unique<FileStore>(registryFilePath());
    return *store;
}

// The processor key is the system's: it exists, its parents exist, and nothing
// below HKEY_LOCAL_MACHINE\HARDWARE can be written.
const KeyPath& processorKey()
{
    static const KeyPath key {registry::localMachine, "HARDWARE", "DESCRIPTION", "System", "CentralProcessor", "0"};
    return key;
}

bool isSystemKey(const KeyPath& path)
{
    return path.size() >= 2 && path[0] == registry::localMachine
        && path[1].compare(processorKey()[1], Qt::CaseInsensitive) == 0;
}

bool systemKeyExists(const KeyPath& path)
{
    return path.size() <= processorKey().size()
        && std::equal(path.begin(), path.end(), processorKey().begin(),
            [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; });
}

std::optional<Value> systemValue(const KeyPath& path, const QString& name)
{
    // The clock is read once, as Windows measures it once at start-up.
    static const DWORD megahertz = processorClockMhz();
    if (path.size() != processorKey().size() || name.compare(QLatin1String("~MHz"), Qt::CaseInsensitive) != 0 || megahertz == 0)
        return std::nullopt;
    return Value{QStringLiteral("~MHz"), REG_DWORD, QByteArray(reinterpret_cast<const char*>(&megahertz), 4)};
}

bool keyExists(const Tree& tree, const KeyPath& path)
{
    return isSystemKey(path) ? systemKeyExists(path) : tree.contains(path);
}

struct OpenKey {
    KeyPath path; // from its root
    REGSAM access;
};

HandleTable<OpenKey>& openKeys()
{
    static HandleTable<OpenKey> keys(HandleKind::Key);
    return keys;
}

// The key a handle names, and the access it was opened with.
LONG resolveHandle(HKEY key, KeyPath* path, REGSAM* access)
{
    if (key == HKEY_LOCAL_MACHINE || key == HKEY_CLASSES_ROOT) {
        *path = {key == HKEY_LOCAL_MACHINE ? registry::localMachine : registry::classesRoot};
        *access = KEY_ALL_ACCESS;
        return ERROR_SUCCESS;
    }
    const OpenKey* open = openKeys().get(key);
    if (!open)
        return ERROR_INVALID_HANDLE;
    *path = open->path;
    *access = open->access;
    return ERROR_SUCCESS;
}

// Appends the names of a subkey path such as "Software\Kelstad"; one trailing
// backslash is allowed, other empty names and control characters are not, nor
// names longer than the registry allows.
LONG appendSubKey(LPCSTR subKey, KeyPath* path)
{
    if (!subKey || !*subKey)
        return ERROR_SUCCESS;
    QStringList names = text::fromAnsi(QByteArray(subKey)).split(u'\\');
    if (names.size() > 1 && names.last().isEmpty())
        names.removeLast();
    for (const QString& name : names) {
        if (name.size() > registry::maxKeyNameLength)
            return ERROR_INVALID_PARAMETER;
        if (!registry::isKeyName(name))
            return ERROR_BAD_PATHNAME;
    }
    *path += names;
    return ERROR_SUCCESS;
}

// A handle and a subkey path below it: the key they name, and the key of the handle.
struct Target {
    KeyPath base; // the handle's key
    KeyPath path;
    REGSAM access = 0; // the handle's
};

LONG resolveTarget(HKEY key, LPCSTR subKey, Target* target)
{
    if (const LONG status = resolveHandle(key, &target->base, &target->access); status != ERROR_SUCCESS)
        return status;
    target->path = target->base;
    return appendSubKey(subKey, &target->path);
}

QString valueName(LPCSTR name)
{
    return name ? text::fromAnsi(QByteArray(name)) : QString();
}

HKEY openHandle(const KeyPath& path, REGSAM access)
{
    return openKeys().add(std::make_shared<OpenKey>(OpenKey{path, access}));
}

// The calls report failures as codes: a failure raised below them becomes one.
template <typename Call>
LONG guarded(Call call)
{
    try {
        return call();
    } catch (const text::Failure& failure) {
        warn(failure.message());
        return ERROR_REGISTRY_IO_FAILED;
    }
}

LONG copyOut(const Value& value, DWORD* type, BYTE* data, DWORD* size)
{
    const auto needed = static_cast<DWORD>(value.data.size());
    if (type)
        *type = value.type;
    if (!data) {
        if (size)
            *size = needed;
        return ERROR_SUCCESS;
    }
    if (*size < needed) {
        *size = needed;
        return ERROR_MORE_DATA;
    }
    std::memcpy(data, value.data.constData(), needed);
    *size = needed;
    return ERROR_SUCCESS;
}

} // namespace

LONG RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD, REGSAM access, HKEY* result)
{
    return guarded([&] {
        if (!result)
            return ERROR_INVALID_PARAMETER;
        *result = 0;
        Target target;
        if (const LONG status = resolveTarget(key, subKey, &target); status != ERROR_SUCCESS)
            return status;
        if (!keyExists(store().read(), target.path))
            return ERROR_FILE_NOT_FOUND;
        *result = openHandle(target.path, access);
        return ERROR_SUCCESS;
    });
}

LONG RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD, LPSTR, DWORD options, REGSAM access,
    const SECURITY_ATTRIBUTES*, HKEY* result, DWORD* disposition)
{
    return guarded([&] {
        if (!result || !subKey || options != REG_OPTION_NON_VOLATILE)
            return ERROR_INVALID_PARAMETER;
        *result = 0;
        Target target;
        if (const LONG status = resolveTarget(key, subKey, &target); status != ERROR_SUCCESS)
            return status;
        if (!(target.access & KEY_CREATE_SUB_KEY))
            return ERROR_ACCESS_DENIED;
        // Deeper than the registry allows: no file may hold a key it could not read.
        if (target.path.size() > registry::maxKeyDepth)
            return ERROR_INVALID_PARAMETER;
        bool created = false;
        if (isSystemKey(target.path)) {
            if (!systemKeyExists(target.path))
                return ERROR_ACCESS_DENIED;
        } else {
            const LONG status = store().change([&](Tree& tree) {
                if (!tree.contains(target.base))
                    return ERROR_KEY_DELETED;
                tree.create(target.path, &created);
                return ERROR_SUCCESS;
            });
            if (status != ERROR_SUCCESS)
                return status;
        }
        *result = openHandle(target.path, access);
        if (disposition)
            *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
        return ERROR_SUCCESS;
    });
}

LONG RegQueryValueExA(HKEY key, LPCSTR valueNameText, DWORD* reserved, DWORD* type, BYTE* data, DWORD* size)
{
    return guarded([&] {
        if (reserved || (data && !size))
            return ERROR_INVALID_PARAMETER;
        KeyPath path;
        REGSAM access = 0;
        if (const LONG status = resolveHandle(key, &path, &access); status != ERROR_SUCCESS)
            return status;
        if (!(access & KEY_QUERY_VALUE))
            return ERROR_ACCESS_DENIED;
        const QString name = valueName(valueNameText);
        std::optional<Value> value;
        if (isSystemKey(path)) {
            if (!systemKeyExists(path))
                return ERROR_KEY_DELETED;
            value = systemValue(path, name);
        } else {
            const Tree& tree = store().read();
            if (!tree.contains(path))
                return ERROR_KEY_DELETED;
            if (const Value* stored = tree.value(path, name))
                value = *stored;
        }
        if (!value)
            return ERROR_FILE_NOT_FOUND;
        return copyOut(*value, type, data, size);
    });
}

LONG RegSetValueExA(HKEY key, LPCSTR valueNameText, DWORD, DWORD type, const BYTE* data, DWORD size)
{
    return guarded([&] {
        if ((type != REG_SZ && type != REG_DWORD) || (type == REG_DWORD && size != 4) || (!data && size > 0))
            return ERROR_INVALID_PARAMETER;
        KeyPath path;
        REGSAM access = 0;
        if (const LONG status = resolveHandle(key, &path, &access); status != ERROR_SUCCESS)
            return status;
        if (!(access & KEY_SET_VALUE) || isSystemKey(path))
            return ERROR_ACCESS_DENIED;
        const QString name = valueName(valueNameText);
        const QByteArray bytes(reinterpret_cast<const char*>(data), size);
        return store().change([&](Tree& tree) {
            if (!tree.contains(path))
                return ERROR_KEY_DELETED;
            tree.setValue(path, name, type, bytes);
            return ERROR_SUCCESS;
        });
    });
}

LONG RegDeleteKeyA(HKEY key, LPCSTR subKey)
{
    return guarded([&] {
        if (!subKey)
            return ERROR_INVALID_PARAMETER;
        Target target;
        if (const LONG status = resolveTarget(key, subKey, &target); status != ERROR_SUCCESS)
            return status;
        if (target.path.size() == 1 || isSystemKey(target.path))
            return ERROR_ACCESS_DENIED;
        return store().change([&](Tree& tree) {
            if (!tree.contains(target.base))
                return ERROR_KEY_DELETED;
            if (!tree.contains(target.path))
                return ERROR_FILE_NOT_FOUND;
            if (tree.hasSubkeys(target.path))
                return ERROR_ACCESS_DENIED;
            tree.remove(target.path);
            return ERROR_SUCCESS;
        });
    });
}

LONG RegCloseKey(HKEY key)
{
    if (key == HKEY_LOCAL_MACHINE || key == HKEY_CLASSES_ROOT)
        return ERROR_SUCCESS;
    return openKeys().remove(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

void useFileRegistry(const QString& path)
{
    currentStore() = std::make_unique<FileStore>(path.isEmpty() ? registryFilePath() : path);
}

void useMemoryRegistry()
{
    currentStore() = std::make_unique<MemoryStore>();
}

QString registryFilePath()
{
    const QString configured = qEnvironmentVariable("WIN32_REGISTRY_FILE");
    if (!configured.isEmpty())
        return configured;
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!QDir::isAbsolutePath(base)) // the XDG rules say to ignore a relative one
        base = QDir::homePath() + QStringLiteral("/.config");
    QString application = QCoreApplication::applicationName();
    if (application.isEmpty())
        application = QString::fromLocal8Bit(program_invocation_short_name);
    return base + u'/' + application + QStringLiteral("/registry.ini");
}

void failRegistryWrites(bool fail)
{
    writesFail = fail;
}

} // namespace win32
