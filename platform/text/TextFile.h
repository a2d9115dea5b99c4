#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <sys/types.h>

namespace text {

// Splits text into lines; a line ends at CR LF, at a lone CR or at a lone LF.
// A terminator at the very end does not start another, empty line.
QStringList splitLines(const QString& text);

// The lines with CR LF after every one, the last included.
QString joinLines(const QStringList& lines);

// The whole file. Raises Failure ("Cannot open file ...") when it cannot be read.
QByteArray readFile(const QString& path);

// The file as ANSI text, split into lines.
QStringList readLines(const QString& path);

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
void writeFileAtomic(const QString& path, const QByteArray& data, Sync sync = Sync::Durable);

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
