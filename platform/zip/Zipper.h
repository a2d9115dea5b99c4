#pragma once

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

    // Called while zip() writes, on the caller's thread: the bare name of the member
    // whose data is being read and the part of all listed files' bytes read so far
    // (0 to 1), at each member's start and every 256 KiB. An exception it raises ends
    // zip() with nothing written and comes out of zip().
    using Progress = std::function<void(const QString& member, double done)>;
    void setProgress(Progress progress) { progress_ = std::move(progress); }

    // Extracting.
    void setDestination(const QString& folder) { destination_ = folder; }
    const QString& destination() const { return destination_; }

    // Extracts every member of the archive into the destination folder, which must exist.
    // Each member is reduced to its bare name (no sub-folders are made); folder entries and
    // symbolic links are skipped; a member whose name reduces to "", "." or ".." makes the
    // whole archive refused before anything is written. A file of the same name is
    // replaced: the member goes to a temporary file first and is renamed over it only once
    // its size and checksum have been verified, so no link in the folder is followed.
    // Returns the number of files extracted.
    int unzip();
    // The same for an archive held in memory.
    int unzip(const QByteArray& archiveData);

    // The bare names the last unzip() extracted, in archive order, each once.
    const QStringList& extractedNames() const { return extracted_; }

private:
    QString archiveName_;
    QStringList files_;
    Mode mode_ = Mode::Replace;
    text::Sync sync_ = text::Sync::Durable;
    QString problem_;
    Progress progress_;
    QString destination_;
    QStringList extracted_;
};

} // namespace archive
