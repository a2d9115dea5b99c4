#include "platform/text/TextFile.h"

#include "platform/text/CodePage.h"
#include "platform/text/Failure.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <utility>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace text {
namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    ~FileDescriptor() { reset(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }
    void reset()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }
    // Closes and reports close()'s own failure, which can be a delayed write error.
    int close()
    {
        const int r = ::close(fd_);
        fd_ = -1;
        return r;
    }

private:
    int fd_;
};

// Follows a chain of symbolic links to the file that is to be replaced.
QByteArray resolveLinks(const QByteArray& path)
{
    // "/a/link" pointing to "real" becomes "/a/real", as a relative target counts from the link's
    // own folder. readlink() fails on a plain file or a missing one, which ends the walk; the
    // limit of 40 steps ends a loop of links.
    QByteArray current = path;
    for (int depth = 0; depth < 40; ++depth) {
        char target[PATH_MAX];
        const ssize_t n = ::readlink(current.constData(), target, sizeof target - 1);
        if (n < 0)
            return current;
        QByteArray next(target, n);
        if (!next.startsWith('/')) {
            const qsizetype slash = current.lastIndexOf('/');
            if (slash >= 0)
                next = current.left(slash + 1) + next;
        }
        current = next;
    }
    return current;
}

// A file is replaced only when the user may change it: its owner must have write
// permission (what the read-only attribute was, binding administrators too) and so
// must this user. Checked before anything is written.
void checkWritable(const QString& path, const QByteArray& target, const struct stat& st)
{
    if (S_ISDIR(st.st_mode))
        throwFileError("Cannot create file", path, EISDIR);
    if ((st.st_mode & S_IWUSR) == 0)
        throwFileError("Cannot create file", path, EACCES);
    if (::access(target.constData(), W_OK) != 0)
        throwFileError("Cannot create file", path, errno);
}

// What replacing a file starts from: the file a link names, split into its folder
// (with its "/", or empty for the current one) and its name, and what is there now.
// Made only once the rules allow the replacement.
struct Target {
    QByteArray file;
    QByteArray folder;
    QByteArray base;
    bool exists = false;
    struct stat old {};

    // The bits the new file gets: the old file's, or those of any new file.
    mode_t mode() const { return exists ? (old.st_mode & 07777) : newFileMode(); }
    // Whether a temporary file that failed so leaves writing the file where it stands.
    bool mayWriteInPlace(int error) const { return (error == EACCES || error == EPERM) && exists && S_ISREG(old.st_mode); }
};

Target prepareTarget(const QString& path)
{
    Target target;
    target.file = resolveLinks(QFile::encodeName(path));
    const qsizetype slash = target.file.lastIndexOf('/');
    target.folder = slash >= 0 ? target.file.left(slash + 1) : QByteArray();
    target.base = slash >= 0 ? target.file.mid(slash + 1) : target.file;
    if (target.base.isEmpty())
        throwFileError("Cannot create file", path, EISDIR);
    // Found out before anything is written rather than at the rename.
    if (target.base.size() > NAME_MAX)
        throwFileError("Cannot create file", path, ENAMETOOLONG);
    target.exists = ::stat(target.file.constData(), &target.old) == 0;
    if (target.exists)
        checkWritable(path, target.file, target.old);
    return target;
}

// A new temporary file in the folder, named after the target: "." + name + ".XXXXXX",
// the name cut (between UTF-8 characters) so that a target of the longest name a
// folder takes still gets one. The descriptor, or -1 with errno.
int makeTemporary(const QByteArray& folder, const QByteArray& base, QByteArray& temp)
{
    constexpr qsizetype room = NAME_MAX - 8;
    qsizetype length = std::min(base.size(), room);
    while (length > 0 && length < base.size() && (static_cast<uchar>(base.at(length)) & 0xC0) == 0x80)
        --length;
    temp = folder + '.' + base.left(length) + ".XXXXXX";
    return ::mkostemp(temp.data(), O_CLOEXEC);
}

// Makes a rename in the folder durable; a failure here loses nothing already written.
void syncFolder(const QByteArray& folder)
{
    FileDescriptor dir(::open(folder.isEmpty() ? "." : folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0)
        ::fsync(dir.get());
}

// Copies everything from the start of one file to the start of another and cuts the
// second to that length; false with errno on failure.
bool copyWhole(int from, int to)
{
    if (::lseek(from, 0, SEEK_SET) != 0 || ::lseek(to, 0, SEEK_SET) != 0)
        return false;
    off_t copied = 0;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(from, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        if (!writeAll(to, buffer, static_cast<size_t>(n)))
            return false;
        copied += n;
    }
    return ::ftruncate(to, copied) == 0;
}

// For a file the user may write in a folder the user may not, where no temporary file
// can be made beside it: the new bytes are copied over the file where it stands while
// its old bytes wait in an unnamed file of the system's temporary folder, and are
// written back should the copy fail. Always synced, so that a late write error is seen
// while the old bytes can still be restored.
void overwriteInPlace(const QString& path, const QByteArray& target, int data)
{
    FileDescriptor fd(::open(target.constData(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC));
    if (fd.get() < 0)
        throwFileError("Cannot create file", path, errno);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        throwFileError("Cannot create file", path, errno);
    if (!S_ISREG(st.st_mode))
        throwFileError("Cannot create file", path, EACCES);

    QByteArray name;
    FileDescriptor old(makeTemporary(QFile::encodeName(QDir::tempPath()) + '/', "old", name));
    if (old.get() < 0)
        throwFileError("Cannot create file", path, errno);
    ::unlink(name.constData());
    if (!copyWhole(fd.get(), old.get()))
        throwFileError("Cannot create file", path, errno);

    if (copyWhole(data, fd.get()) && ::fsync(fd.get()) == 0)
        return;
    const int error = errno;
    if (copyWhole(old.get(), fd.get()))
        ::fsync(fd.get());
    throwFileError("Cannot create file", path, error);
}

} // namespace

mode_t newFileMode()
{
    // umask() hands out the old mask only while setting a new one, so a second call puts it back.
    // A mask of 022 gives 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool writeAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        // write() may take only part of the data; data and size then move on by the count it
        // returned.
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

QStringList splitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        // CR LF counts as one end. In "a\r\nb" the CR at 1 closes "a", the LF is stepped over and
        // the next line starts at 3. For LF CR nothing is skipped, so an empty line appears
        // between them.
        if (c == u'\r' && i + 1 < size && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines.append(text.mid(start));
    return lines;
}

QString joinLines(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines) {
        text += line;
        text += QLatin1String("\r\n");
    }
    return text;
}

int openRegularFile(const QString& path, struct stat& st)
{
    FileDescriptor fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0)
        throwFileError("Cannot open file", path, errno);
    if (::fstat(fd.get(), &st) != 0)
        throwFileError("Cannot open file", path, errno);
    if (S_ISDIR(st.st_mode))
        throwFileError("Cannot open file", path, EISDIR);
    if (!S_ISREG(st.st_mode))
        throw Failure(QStringLiteral("Cannot open file \"%1\". It is not a regular file.").arg(path));
    return fd.release();
}

QByteArray readFile(const QString& path, qint64 maxBytes)
{
    struct stat st {};
    FileDescriptor fd(openRegularFile(path, st));
    const auto tooLarge = [&] {
        throw Failure(QStringLiteral("Cannot open file \"%1\". It is larger than %2 bytes.").arg(path).arg(maxBytes));
    };
    if (st.st_size > maxBytes)
        tooLarge();
    QByteArray data;
    data.reserve(static_cast<qsizetype>(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throwFileError("Cannot open file", path, errno);
        if (n == 0)
            break;
        // The file may grow while it is read.
        if (n > maxBytes - data.size())
            tooLarge();
        data.append(buffer, n);
    }
    return data;
}

QStringList readLines(const QString& path, qint64 maxBytes)
{
    return splitLines(fromAnsi(readFile(path, maxBytes)));
}

void writeFileAtomic(const QString& path, const QByteArray& data, Sync sync)
{
    ReplacementFile file(path);
    if (!writeAll(file.fd(), data.constData(), static_cast<size_t>(data.size())))
        throwFileError("Cannot create file", path, errno);
    file.commit(sync);
}

ReplacementFile::ReplacementFile(const QString& path)
    : path_(path)
{
    const Target target = prepareTarget(path);
    target_ = target.file;
    folder_ = target.folder;
    fd_ = makeTemporary(target.folder, target.base, temp_);
    if (fd_ < 0) {
        const int error = errno;
        if (!target.mayWriteInPlace(error))
            throwFileError("Cannot create file", path, error);
        // The data waits in the system's temporary folder, under no name, until
        // commit() copies it over the target.
        inPlace_ = true;
        fd_ = makeTemporary(QFile::encodeName(QDir::tempPath()) + '/', target.base, temp_);
        if (fd_ < 0)
            throwFileError("Cannot create file", path, errno);
        ::unlink(temp_.constData());
        temp_.clear();
        return;
    }
    if (::fchmod(fd_, target.mode()) != 0) {
        const int error = errno;
        ::close(fd_);
        fd_ = -1;
        ::unlink(temp_.constData());
        throwFileError("Cannot create file", path, error);
    }
}

ReplacementFile::~ReplacementFile()
{
    if (fd_ >= 0)
        ::close(fd_);
    if (!temp_.isEmpty())
        ::unlink(temp_.constData());
}

void ReplacementFile::commit(Sync sync)
{
    if (fd_ < 0)
        throwFileError("Cannot create file", path_, EBADF);
    if (inPlace_) {
        overwriteInPlace(path_, target_, fd_);
        ::close(fd_);
        fd_ = -1;
        return;
    }
    const int fd = fd_;
    fd_ = -1;
    bool ok = sync == Sync::Scratch || ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temp_.constData(), target_.constData()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok)
        throwFileError("Cannot create file", path_, error);
    temp_.clear();
    if (sync == Sync::Durable)
        syncFolder(folder_);
}

void writeLines(const QString& path, const QStringList& lines, Sync sync)
{
    // The text is converted before the call, so an unknown code page throws while the target is
    // still untouched.
    writeFileAtomic(path, toAnsi(joinLines(lines)), sync);
}

void writeLines(const QString& path, const QStringList& lines, const QByteArray& codePage, Sync sync)
{
    writeFileAtomic(path, encode(joinLines(lines), codePage), sync);
}

} // namespace text
