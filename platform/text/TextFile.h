#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <limits>
#include <sys/stat.h>
#include <sys/types.h>

namespace text {

// Splits text into lines; a line ends at CR LF, at a lone CR or at a lone LF.
// A terminator at the very end does not start another, empty line.
QStringList splitLines(const QString& text);

// The lines with CR LF after every one, the last included.
QString joinLines(const QStringList& lines);

// For files whose size the user chose and that are read only to be passed on (the
// resources packed into a theme); every document a program reads names its own bound.
constexpr qint64 unbounded = std::numeric_limits<qint64>::max();

// Opens a file for reading, without blocking, and fills st: the descriptor, which the
// caller closes. Raises Failure ("Cannot open file ...") when it cannot be opened or is
// not a regular file.
int openRegularFile(const QString& path, struct stat& st);

// The whole file. Only a regular file is read, and it is opened without blocking, so a
// FIFO or a device chosen by mistake fails at once instead of waiting for a writer.
// Raises Failure ("Cannot open file ...") when it cannot be read, is not a regular
// file, or holds more than maxBytes (refused before it is read whole).
QByteArray readFile(const QString& path, qint64 maxBytes);

// The file as ANSI text, split into lines.
QStringList readLines(const QString& path, qint64 maxBytes);

// Whether a written file is synced to the disk before it replaces the old one: files
// the user keeps are; scratch files, which the command that writes them deletes again
// (the parts of an archive being built), need not pay for it.
enum class Sync { Durable, Scratch };

// Replaces the file whole: the data goes to a temporary file beside the target,
// every write's count is checked, the data is synced (unless it is scratch), and only
// then is the temporary file renamed over the target. A symbolic link is written
// through to the file it names; an existing file keeps its permission bits. On any
// failure the temporary file is removed, the old file stays as it was, and Failure
// ("Cannot create file ...") is raised.
// An existing file whose owner has no write permission (mode 0444), or that this user
// cannot write, is refused before anything is written, root included. One the user
// may write in a folder where no temporary file can be made is rewritten in place,
// synced, and its old bytes are written back when that fails.
void writeFileAtomic(const QString& path, const QByteArray& data, Sync sync = Sync::Durable);

// writeFileAtomic for a writer that streams its data (an archive too large to hold in
// memory): the same checks, made when it is constructed and before anything is
// written, raising Failure; the data goes to fd() (seeks allowed) and commit() puts it
// in place. A file that the user may write in a folder where no temporary file can be
// made gets the temporary file in the system's temporary folder and is overwritten in
// place by commit(), its old bytes kept aside meanwhile and written back on failure.
// Dropped without commit(), the temporary file goes and the target stays as it was.
class ReplacementFile {
public:
    explicit ReplacementFile(const QString& path);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    int fd() const { return fd_; }
    // Raises Failure ("Cannot create file ...") and leaves the target as it was.
    void commit(Sync sync = Sync::Durable);

private:
    QString path_;
    QByteArray target_;
    QByteArray folder_;
    QByteArray temp_;
    int fd_ = -1;
    bool inPlace_ = false;
};

// The lines as ANSI text with CR LF after every line, written with writeFileAtomic.
void writeLines(const QString& path, const QStringList& lines, Sync sync = Sync::Durable);

// The same in a given code page (files whose readers expect one, such as UTF-8).
void writeLines(const QString& path, const QStringList& lines, const QByteArray& codePage,
                Sync sync = Sync::Durable);

// For other layers that write files themselves: the permission bits a new file gets
// (0666 less the umask), and a write of every byte that retries after interruptions
// (false with errno set on failure, ENOSPC for a write that made no progress).
mode_t newFileMode();
bool writeAll(int fd, const char* data, size_t size);

} // namespace text
