#pragma once

#include <QRect>
#include <QString>

namespace lumarq {

// The code page Lumarq's users write in on Windows (its interface is Russian): its
// project files, colour schemes and theme configurations that are not valid UTF-8, and
// that have no code page set for them, are read in this one.
constexpr char WindowsCodePage[] = "CP1251";

// The rectangle grown by N pixels on every side; a negative N shrinks it.
QRect InflateRectBy(const QRect& Rect, int N);

// Whether the path names an existing regular file: a folder does not count.
bool FileExists(const QString& Path);

// One character of a temporary folder's name: a digit or a capital letter, each kind
// drawn with even odds.
QChar RandomNameChar();

// Makes a new folder of 8 random characters inside Base, which is made first when it
// is missing, and returns its path with a trailing "/". The folder is made with one
// mkdir, drawing another name while one exists, so it is never shared with anyone.
// Raises text::Failure when it cannot be made.
QString MakeUniqueTempDir(const QString& Base);

// A folder from MakeUniqueTempDir that is removed, with whatever it holds, when it
// goes out of scope, however the command ends. It is made in Base, or in the system's
// temporary folder when Base cannot take it (a read-only or full folder); raises
// text::Failure with both reasons, one a line, when neither can.
class TemporaryFolder {
public:
    explicit TemporaryFolder(const QString& Base);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const QString& path() const { return path_; }
    QString filePath(const QString& name) const { return path_ + name; }
    // Removes it now; raises text::Failure when it cannot.
    void remove();

private:
    QString path_;
};

// Copies the file From to To, replacing a file of that name, without holding it in
// memory and without syncing it (a scratch copy). Raises text::Failure ("Cannot open
// file ..." or "Cannot create file ...", with the system's reason).
void CopyScratchFile(const QString& From, const QString& To);

// A file name made from a title: the characters that cannot stand in a file name
// ("/", "\" and control characters) become "_", then the extension follows.
QString FileNameFromTitle(const QString& Title, const QString& Extension);

// The file name of a path cut before its last extension: "Blue.ykm" gives "Blue",
// "a.ykm.ykm" gives "a.ykm"; a name without an extension stays whole.
QString NameBeforeExtension(const QString& Path);

// The folder beside an archive that an import extracts it into: the archive's name
// cut before its extension, or, for a name without one, the name followed by "_files"
// so that it never is the archive's own folder.
QString ExtractionFolder(const QString& ArchivePath);

// The text with every control character (line breaks and tabs included) replaced by a
// blank, so that it stays one line in the files it is written to.
QString SingleLine(const QString& Text);

} // namespace lumarq
