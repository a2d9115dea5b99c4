#include "platform/win32/Registry.h"

#include "platform/text/CodePage.h"
#include "platform/text/Failure.h"
#include "platform/text/TextFile.h"
#include "platform/win32/Handles.h"
#include "platform/win32/RegistryFile.h"
#include "platform/win32/SystemInfo.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace win32 {
namespace {

using registry::KeyPath;
using registry::Tree;
using registry::Value;

using Edit = std::function<LONG(Tree&)>;

// Both stores look at this just before they keep a change, so an edit that changes nothing still
// succeeds while it is set.
bool writesFail = false;

// One warning per distinct trouble, so a broken file does not flood the log.
void warn(const QString& message)
{
    // Only the latest message is remembered, so two troubles that take turns are logged each time.
    static QString last;
    if (message == last)
        return;
    last = message;
    qWarning("Registry: %s", qPrintable(message));
}

std::vector<RegistryNotice>& pendingNotices()
{
    static std::vector<RegistryNotice> notices;
    return notices;
}

// A failed write is waiting to be told at most once: the next ones say nothing new.
void noteWriteFailure(const QString& file)
{
    std::vector<RegistryNotice>& notices = pendingNotices();
    const bool waiting = std::any_of(notices.begin(), notices.end(),
        [](const RegistryNotice& n) { return n.kind == RegistryNotice::Kind::WriteFailed; });
    if (!waiting)
        notices.push_back({RegistryNotice::Kind::WriteFailed, file});
}

// The statuses of a change that could not be stored, as opposed to one refused.
bool isStorageFailure(LONG status)
{
    return status == ERROR_REGISTRY_IO_FAILED || status == ERROR_REGISTRY_CORRUPT;
}

// The text of the tree to be stored, or nothing when the file would be larger than
// it may be read back.
std::optional<QByteArray> storableText(const Tree& tree, const QString& file)
{
    QByteArray text = registry::serialize(tree);
    if (text.size() > registry::fileSizeLimit) {
        warn(QStringLiteral("Cannot store the change in \"%1\". The file would be larger than %2 bytes.")
                 .arg(file)
                 .arg(registry::fileSizeLimit));
        return std::nullopt;
    }
    return text;
}

// The tree behind read() may be replaced by the next read() or change(), so a caller copies what
// it needs to keep.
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
        if (result != ERROR_SUCCESS)
            return result;
        const std::optional<QByteArray> text = storableText(next, QString());
        if (text && *text == text_)
            return ERROR_SUCCESS;
        if (!text || writesFail) {
            noteWriteFailure(QString());
            return ERROR_REGISTRY_IO_FAILED;
        }
        tree_ = std::move(next);
        text_ = *text;
        return ERROR_SUCCESS;
    }

private:
    Tree tree_;
    QByteArray text_ = registry::serialize(tree_);
};

// What tells one version of the file from another: every write renames a new file
// over it, and an editor that saves in place changes its time or size.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    // Seconds alone would miss a second save within the same second, so the nanoseconds are kept
    // too.
    long long seconds = 0;
    long nanoseconds = 0;

    static FileStamp of(const struct stat& st)
    {
        return {st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
    }
    bool operator==(const FileStamp&) const = default;
};

// Holds an exclusive lock between programs for as long as the object lives. The lock needs a file
// of its own: the registry file is replaced by a rename, so a lock on it would stay with the old
// file while the next program locked the new one.
class FileLock {
public:
    explicit FileLock(const QByteArray& path)
        : fd_(::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
        if (fd_ < 0)
            return;
        // The call waits until the lock is free. A signal can break off the wait with EINTR, which
        // is no failure, so it is tried again.
        while (::flock(fd_, LOCK_EX) != 0) {
            if (errno != EINTR) {
                ::close(fd_);
                // Makes held() false and keeps the destructor from closing the descriptor a second
                // time.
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
    // A copy would close the same descriptor and so release the lock too early.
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
    // Works down from the root: for /home/user/.config/demo it tries /home, /home/user and so on.
    // EEXIST is expected for the folders already there, and also covers another program making one
    // at the same moment.
    for (const QString& name : folder.split(u'/', Qt::SkipEmptyParts)) {
        path += u'/' + name;
        if (::mkdir(QFile::encodeName(path).constData(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

// Renames the file without ever replacing another; false with errno set otherwise.
bool renameWithoutReplacing(const QByteArray& from, const QByteArray& to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the flag: a second link refuses an existing name too.
    if (::link(from.constData(), to.constData()) != 0)
        return false;
    ::unlink(from.constData());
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
        load(false);
        return tree_;
    }

    LONG change(const Edit& edit) override
    {
        const LONG status = store(edit);
        if (isStorageFailure(status))
            noteWriteFailure(path_);
        return status;
    }

private:
    LONG store(const Edit& edit)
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
        if (const LONG status = load(true); status != ERROR_SUCCESS)
            return status;
        Tree next = tree_;
        const LONG result = edit(next);
        if (result != ERROR_SUCCESS)
            return result;
        if (!text_)
            text_ = registry::serialize(tree_);
        const std::optional<QByteArray> text = storableText(next, path_);
        if (!text)
            return ERROR_REGISTRY_IO_FAILED;
        if (*text == *text_)
            return ERROR_SUCCESS;
        try {
            if (writesFail)
                throw text::Failure(QStringLiteral("Writes to \"%1\" are set to fail.").arg(path_));
            text::writeFileAtomic(path_, *text);
        } catch (const text::Failure& failure) {
            warn(failure.message());
            stamp_.reset(); // the file may have changed under a failed rename
            return ERROR_REGISTRY_IO_FAILED;
        }
        tree_ = std::move(next);
        text_ = *text;
        struct stat st {};
        if (::stat(name.constData(), &st) == 0)
            stamp_ = FileStamp::of(st);
        else
            stamp_.reset();
        return ERROR_SUCCESS;
    }

    // Brings tree_ up to date with the file. A file that cannot be read reads as empty
    // and refuses changes, so that nothing in it is written over. One that was read
    // and is not a registry (or is too large to be one) is moved aside, and the
    // registry starts empty; where it cannot be moved, it is left as one that cannot
    // be read.
    LONG load(bool locked)
    {
        const QByteArray name = QFile::encodeName(path_);
        // A file replaced between its read and its move is read again, a few times.
        for (int attempt = 0;; ++attempt) {
            struct stat st {};
            if (::stat(name.constData(), &st) != 0) {
                if (errno != ENOENT)
                    return failLoad(ERROR_REGISTRY_IO_FAILED, QString::fromLocal8Bit(std::strerror(errno)));
                setTree(Tree(), std::nullopt);
                return status_;
            }
            const FileStamp stamp = FileStamp::of(st);
            // A broken file left where it was is tried again when a change holds the lock.
            if (stamp_ && *stamp_ == stamp && !(locked && status_ == ERROR_REGISTRY_CORRUPT))
                return status_;
            QString error;
            std::optional<Tree> parsed;
            try {
                parsed = registry::parse(text::readFile(path_, registry::fileSizeLimit), &error);
            } catch (const text::Failure& failure) {
                if (!isOversized(name))
                    return failLoad(ERROR_REGISTRY_IO_FAILED, failure.message());
                error = failure.message();
            }
            if (parsed) {
                // Changed while it was read: read again next time.
                const bool changed = ::stat(name.constData(), &st) != 0 || FileStamp::of(st) != stamp;
                setTree(std::move(*parsed), changed ? std::nullopt : std::optional(stamp));
                return status_;
            }
            const Moved moved = moveAside(stamp, locked);
            if (moved.replaced && attempt < 3)
                continue;
            if (moved.kept.isEmpty()) {
                failLoad(ERROR_REGISTRY_CORRUPT, error + QStringLiteral(" It is left as it is."));
                if (!moved.replaced)
                    stamp_ = stamp; // not read again until it changes
                return status_;
            }
            warn(QStringLiteral("Cannot read \"%1\". %2 It was moved to \"%3\".").arg(path_, error, moved.kept));
            pendingNotices().push_back({RegistryNotice::Kind::BrokenFileKept, moved.kept});
            setTree(Tree(), std::nullopt);
            return status_;
        }
    }

    // A regular file above the bound: read as far as it goes, and not a registry.
    static bool isOversized(const QByteArray& name)
    {
        struct stat st {};
        return ::stat(name.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > registry::fileSizeLimit;
    }

    struct Moved {
        QString kept; // where the file went; "" when it stayed
        bool replaced = false; // it is no longer the file that was read
    };

    // Moves the file that was read to "<file>.broken-<date>-<time>" beside it (with
    // "-2", "-3"... when that name is taken), under the lock unless it is held.
    Moved moveAside(const FileStamp& stamp, bool locked)
    {
        const QByteArray name = QFile::encodeName(path_);
        std::optional<FileLock> lock;
        if (!locked) {
            lock.emplace(name + ".lock");
            if (!lock->held()) {
                warn(QStringLiteral("Cannot lock \"%1.lock\". %2").arg(path_, QString::fromLocal8Bit(std::strerror(errno))));
                return {};
            }
        }
        struct stat st {};
        if (::stat(name.constData(), &st) != 0 || FileStamp::of(st) != stamp)
            return {QString(), true};
        const QString base = path_ + QStringLiteral(".broken-")
            + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
        int error = EEXIST;
        for (int n = 1; n <= 100 && error == EEXIST; ++n) {
            const QString kept = n == 1 ? base : base + QStringLiteral("-%1").arg(n);
            if (renameWithoutReplacing(name, QFile::encodeName(kept)))
                return {kept, false};
            error = errno;
        }
        warn(QStringLiteral("Cannot move \"%1\" aside. %2").arg(path_, QString::fromLocal8Bit(std::strerror(error))));
        return {};
    }

    void setTree(Tree tree, std::optional<FileStamp> stamp)
    {
        tree_ = std::move(tree);
        text_.reset();
        stamp_ = stamp;
        status_ = ERROR_SUCCESS;
    }

    LONG failLoad(LONG status, const QString& reason)
    {
        warn(QStringLiteral("Cannot read \"%1\". %2").arg(path_, reason));
        setTree(Tree(), std::nullopt);
        status_ = status;
        return status_;
    }

    QString path_;
    Tree tree_;
    std::optional<QByteArray> text_; // tree_ serialized, once it was needed
    std::optional<FileStamp> stamp_; // of the file tree_ was read from
    LONG status_ = ERROR_SUCCESS;
};

std::unique_ptr<Store>& currentStore()
{
    static std::unique_ptr<Store> store;
    return store;
}

// The file path is worked out at first use, which leaves the program time to set its name or pick
// another store.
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

// True for HARDWARE and whatever is below it, whether or not such a key exists. The root alone has
// one name and does not count. The root is compared exactly because resolveHandle() fills it from
// the same constant.
bool isSystemKey(const KeyPath& path)
{
    return path.size() >= 2 && path[0] == registry::localMachine
        && path[1].compare(processorKey()[1], Qt::CaseInsensitive) == 0;
}

// A system key exists when its path is a leading part of the processor key. HARDWARE\Description
// passes, HARDWARE\Other fails on its third name counted from the root. The length test comes
// first because std::equal would otherwise run past the end of the six names.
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
    // The length is enough to recognise the processor key, since the caller has checked
    // systemKeyExists(). A clock of 0 counts as unknown, and the value is then absent instead of
    // 0.
    if (path.size() != processorKey().size() || name.compare(QLatin1String("~MHz"), Qt::CaseInsensitive) != 0 || megahertz == 0)
        return std::nullopt;
    return Value{QStringLiteral("~MHz"), REG_DWORD, QByteArray(reinterpret_cast<const char*>(&megahertz), 4)};
}

// Entries under HARDWARE in the file have no effect, because the tree is not asked about them.
bool keyExists(const Tree& tree, const KeyPath& path)
{
    return isSystemKey(path) ? systemKeyExists(path) : tree.contains(path);
}

// A path outlives a reload of the tree, which a pointer into it would not. If a key is deleted and
// created again, an older handle finds the new one.
struct OpenKey {
    KeyPath path; // from its root
    // Kept as it was asked for; the calls that create, query and set test their own bit in it.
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
    // The roots are constants outside the handle table: they need no opening and carry full
    // access.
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
    // Kept apart from the full path so that an edit can tell a deleted handle key,
    // ERROR_KEY_DELETED, from a subkey that is merely missing.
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

// Serves callers that first ask for the size and then come back with a buffer. The type is given
// even when the data does not fit: a buffer of 4 bytes for a value of 10 is left untouched, and
// the size becomes 10.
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
    // The size is not null here, as RegQueryValueExA refuses a buffer that comes without one.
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
        // The result is zeroed before the later steps can fail, so the caller is not left with an
        // old handle.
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
        // A buffer without a size cannot be checked for room. Leaving out both is allowed and asks
        // only whether the value exists and what type it has.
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
            // Copied because the pointer leads into the store's tree, which a later load may
            // replace.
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
        // A string may have no bytes at all, and only then may its data be null.
        if ((type != REG_SZ && type != REG_DWORD) || (type == REG_DWORD && size != 4) || (!data && size > 0))
            return ERROR_INVALID_PARAMETER;
        KeyPath path;
        REGSAM access = 0;
        if (const LONG status = resolveHandle(key, &path, &access); status != ERROR_SUCCESS)
            return status;
        if (!(access & KEY_SET_VALUE) || isSystemKey(path))
            return ERROR_ACCESS_DENIED;
        const QString name = valueName(valueNameText);
        // Takes exactly the given number of bytes, including NULs, because the length is passed
        // and not searched for.
        const QByteArray bytes(reinterpret_cast<const char*>(data), size);
        return store().change([&](Tree& tree) {
            // Tested inside the edit, on the tree just reloaded, so a key that another program has
            // deleted is not written back.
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
        // A path of one name is a root and cannot be deleted. The handle's access bits are not
        // tested here.
        if (target.path.size() == 1 || isSystemKey(target.path))
            return ERROR_ACCESS_DENIED;
        // The tests and the removal see one tree under one lock, so no program using that lock can
        // add a subkey in between. An empty subkey removes the handle's own key, and the handle
        // then gives ERROR_KEY_DELETED.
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
    // Closing only forgets the handle. Changes were stored by the calls that made them, so there
    // is nothing left to write.
    return openKeys().remove(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

void useFileRegistry(const QString& path)
{
    currentStore() = std::make_unique<FileStore>(path.isEmpty() ? registryFilePath() : path);
    pendingNotices().clear();
}

void useMemoryRegistry()
{
    currentStore() = std::make_unique<MemoryStore>();
    pendingNotices().clear();
}

std::vector<RegistryNotice> takeRegistryNotices()
{
    return std::exchange(pendingNotices(), {});
}

QString configHome()
{
    const QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    // The XDG rules say to ignore a relative one.
    return QDir::isAbsolutePath(base) ? base : QDir::homePath() + QStringLiteral("/.config");
}

QString registryFilePath()
{
    const QString configured = qEnvironmentVariable("WIN32_REGISTRY_FILE");
    if (!configured.isEmpty())
        return configured;
    const QString base = configHome();
    QString application = QCoreApplication::applicationName();
    if (application.isEmpty())
        application = QString::fromLocal8Bit(program_invocation_short_name);
    return base + u'/' + application + QStringLiteral("/registry.ini");
}

// Also holds for a store chosen later, since the switch does not belong to one store.
void failRegistryWrites(bool fail)
{
    writesFail = fail;
}

} // namespace win32
