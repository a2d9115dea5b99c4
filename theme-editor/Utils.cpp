/*
 * Supplies small path, file name and rectangle helpers, and scratch storage on disk. A
 * TemporaryFolder gets its folder through makeTemporaryFolder, which tries MakeUniqueTempDir in
 * the wanted place and then in the system's; its destructor or remove() deletes it. Failures to
 * make, copy or remove reach the caller as text::Failure, except in the destructor, which ignores
 * them. The name helpers only compute strings and create nothing.
 */
#include "theme-editor/Utils.h"

#include "platform/text/Failure.h"
#include "platform/text/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumarq {
namespace {

constexpr int TempNameLength = 8;
// Each draw has 36^8 names to choose from; this many clashes in a row means the
// folder answers "exists" to everything.
constexpr int TempNameAttempts = 100;

bool isControl(QChar c)
{
    return c.category() == QChar::Other_Control;
}

} // namespace

QRect InflateRectBy(const QRect& Rect, int N)
{
    return Rect.adjusted(-N, -N, N, N);
}

bool FileExists(const QString& Path)
{
    return !Path.isEmpty() && QFileInfo(Path).isFile();
}

QChar RandomNameChar()
{
    QRandomGenerator& random = *QRandomGenerator::global();
    if (random.bounded(2) == 0)
        return QChar(u'0' + random.bounded(10));
    return QChar(u'A' + random.bounded(26));
}

QString MakeUniqueTempDir(const QString& Base)
{
    if (Base.isEmpty() || !QDir().mkpath(Base))
        text::throwFileError("Cannot create folder", Base, Base.isEmpty() ? ENOENT : errno);
    QString base = Base;
    if (!base.endsWith(u'/'))
        base += u'/';
    // Starting at EEXIST lets the loop begin; a clash keeps it going, while another error, such as
    // a read-only folder's, ends it at once and is the one reported.
    int error = EEXIST;
    for (int attempt = 0; attempt < TempNameAttempts && error == EEXIST; ++attempt) {
        QString name;
        for (int i = 0; i < TempNameLength; ++i)
            name += RandomNameChar();
        if (::mkdir(QFile::encodeName(base + name).constData(), 0700) == 0)
            return base + name + u'/';
        error = errno;
    }
    text::throwFileError("Cannot create folder", base, error);
}

namespace {

QString makeTemporaryFolder(const QString& Base)
{
    try {
        return MakeUniqueTempDir(Base);
    } catch (const text::Failure& inBase) {
        const QString system = QDir::tempPath();
        // When Base already is the system's folder a second try would meet the same trouble, so
        // the first failure goes on alone. An empty Base is kept out of the comparison because
        // QDir takes it for the current folder.
        if (!Base.isEmpty() && QDir(Base).absolutePath() == QDir(system).absolutePath())
            throw;
        try {
            return MakeUniqueTempDir(system);
        } catch (const text::Failure& inSystem) {
            throw text::Failure(inBase.message() + QStringLiteral("\r\n") + inSystem.message());
        }
    }
}

// Owns one open descriptor, so a throw in CopyScratchFile closes it; a copy would close the same
// number twice.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    int release()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

} // namespace

TemporaryFolder::TemporaryFolder(const QString& Base)
    : path_(makeTemporaryFolder(Base))
{
}

void CopyScratchFile(const QString& From, const QString& To)
{
    // O_NONBLOCK keeps the open from waiting for a writer when From is a FIFO; the regular-file
    // test below then refuses it.
    Descriptor from(::open(QFile::encodeName(From).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat st {};
    if (from.get() < 0 || ::fstat(from.get(), &st) != 0)
        text::throwFileError("Cannot open file", From, errno);
    if (!S_ISREG(st.st_mode))
        text::throwFileError("Cannot open file", From, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    // Opened only after From has passed its checks, because O_TRUNC empties an existing file.
    Descriptor to(::open(QFile::encodeName(To).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC,
                         0666));
    if (to.get() < 0)
        text::throwFileError("Cannot create file", To, errno);
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(from.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            text::throwFileError("Cannot open file", From, errno);
        if (n == 0)
            break;
        if (!text::writeAll(to.get(), buffer, static_cast<size_t>(n)))
            text::throwFileError("Cannot create file", To, errno);
    }
    // Some file systems report a failed write only on close. release() comes first so that the
    // destructor does not close the number again.
    if (::close(to.release()) != 0)
        text::throwFileError("Cannot create file", To, errno);
}

TemporaryFolder::~TemporaryFolder()
{
    // remove() leaves the path empty, and QDir would take an empty path for the current folder.
    if (!path_.isEmpty())
        QDir(path_).removeRecursively();
}

void TemporaryFolder::remove()
{
    // The path is forgotten before the attempt, so the destructor does not try again even when
    // this fails.
    const QString folder = path_;
    path_.clear();
    if (!QDir(folder).removeRecursively())
        text::throwFileError("Cannot remove folder", folder, EIO);
}

QString FileNameFromTitle(const QString& Title, const QString& Extension)
{
    QString name = Title;
    for (QChar& c : name)
        if (c == u'/' || c == u'\\' || isControl(c))
            c = u'_';
    return name + Extension;
}

QString NameBeforeExtension(const QString& Path)
{
    return QFileInfo(Path).completeBaseName();
}

QString ExtractionFolder(const QString& ArchivePath)
{
    const QFileInfo archive(ArchivePath);
    // "Blue.ykm" gives "Blue" and "Blue" gives "Blue_files"; ".ykm" has a suffix but nothing
    // before it, so it gives ".ykm_files".
    const QString name = archive.suffix().isEmpty() || archive.completeBaseName().isEmpty()
        ? archive.fileName() + QStringLiteral("_files")
        : archive.completeBaseName();
    return QDir(archive.absolutePath()).filePath(name);
}

QString SingleLine(const QString& Text)
{
    QString line = Text;
    for (QChar& c : line)
        if (isControl(c))
            c = u' ';
    return line;
}

} // namespace lumarq
