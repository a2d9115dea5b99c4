#pragma once

#include "platform/text/Failure.h"
#include "platform/text/TextFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace archive {

// The file-name part of an archive member's name, or of a path read from a file or an
// archive: the text after the last "/" or "\", a drive prefix ("C:") dropped. Names of
// archives made on Windows use "\", so both separate here.
QString bareName(const QString& name);

// The form in which two member names count as one: archives are packed where letter
// case does not count, so "OFF.jpg" and "off.jpg" name one file. Extraction refuses two
// members of one form, and whoever looks a member up by name compares these.
QString memberKey(const QString& name);

// What unzip() takes in all by default, counted from the members' stated sizes: a theme
// holds a few megabytes, while a few kilobytes of archive can state gigabytes.
constexpr quint64 ExtractionSizeLimit = quint64(1) << 30;

// Raised by unzip() when the destination's disk has no room for the members: a write
// failed with ENOSPC, EDQUOT or EFBIG, or the members state more than the disk has left.
class DiskFull : public text::Failure {
public:
    using Failure::Failure;
};

// The ZIP component: writes an archive from a list of files, and extracts every member of
// an archive into one folder. Failures are raised as text::Failure.
class Zipper {
public:
    enum class Mode {
        Replace, // an existing archive keeps its members whose names are not listed
        Create,  // the archive holds exactly the listed files
    };

    void setArchiveName(const QString& path) { archiveName_ = path; }
    const QString& archiveName() const { return archiveName_; }

    // Writing.
    void setFiles(const QStringList& paths) { files_ = paths; }
    const QStringList& files() const { return files_; }
    void setMode(Mode mode) { mode_ = mode; }
    Mode mode() const { return mode_; }
    // Scratch for an archive that is only a part of another one being built.
    void setSync(text::Sync sync) { sync_ = sync; }
    text::Sync sync() const { return sync_; }

    // Writes the archive: each listed file becomes a member under its bare name, deflated
    // at level 6, in list order (after the members a replaced archive keeps). The archive
    // goes to a temporary file beside it, each listed file read as it is deflated, so
    // memory stays small whatever the sizes; it is renamed over the old one once whole,
    // so a failure leaves the old one as it was. The rules of text::ReplacementFile (an
    // archive its owner or this user may not write is refused) are checked before
    // anything is written. Returns the number of listed files stored. A listed file that
    // is no readable regular file, or whose bare name an earlier listed file has already
    // taken (one would silently replace the other), cannot be stored: then nothing is
    // written, the result is the number that could be, below files().size(), and
    // problem() says why. Raises Failure when the archive cannot be written, in Replace
    // mode when the existing one cannot be read, or when a listed file changes size
    // while it is read.
    int zip();

    // Why the last zip() stored fewer files than listed: the first listed file that
    // could not be stored, and why. Empty when it stored them all.
    const QString& problem() const { return problem_; }

    // Called while zip() writes and unzip() extracts, on the caller's thread: what is
    // done, the bare name of the member whose data is being read or written and the part
    // of all the bytes done so far (0 to 1), at each member's start and every 256 KiB.
    // An exception it raises ends zip() with nothing written, and unzip() with the
    // members extracted before it, and comes out of them.
    enum class Work { Writing, Extracting };
    using Progress = std::function<void(Work work, const QString& member, double done)>;
    void setProgress(Progress progress) { progress_ = std::move(progress); }

    // Extracting.
    void setDestination(const QString& folder) { destination_ = folder; }
    const QString& destination() const { return destination_; }

    // At most this many bytes in all, by the members' stated sizes.
    void setSizeLimit(quint64 bytes) { sizeLimit_ = bytes; }
    quint64 sizeLimit() const { return sizeLimit_; }

    // Extracts every member of the archive into the destination folder, which must exist.
    // Each member is reduced to its bare name (no sub-folders are made); folder entries and
    // symbolic links are skipped. The whole archive is refused before anything is written
    // when a member's name reduces to "", "." or "..", when two members reduce to names
    // of one memberKey() (one would silently replace the other), when the members state
    // more than sizeLimit() in all, or, as DiskFull, more than the disk has left. A file
    // of the same name is replaced: the member goes to a temporary file first and is
    // renamed over it only once its size and checksum have been verified, so no link in
    // the folder is followed.
    // Returns the number of files extracted. A write that fails for want of room raises
    // DiskFull; the members extracted before it stay.
    int unzip();
    // The same for an archive held in memory.
    int unzip(const QByteArray& archiveData);

    // The bare names the last unzip() extracted, in archive order.
    const QStringList& extractedNames() const { return extracted_; }

private:
    QString archiveName_;
    QStringList files_;
    Mode mode_ = Mode::Replace;
    text::Sync sync_ = text::Sync::Durable;
    QString problem_;
    Progress progress_;
    QString destination_;
    quint64 sizeLimit_ = ExtractionSizeLimit;
    QStringList extracted_;
};

} // namespace archive
