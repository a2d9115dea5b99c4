/*
 * Gathers the editor's small helpers for rectangles, files, folders and names. A temporary folder
 * starts in MakeUniqueTempDir, which draws names until mkdir succeeds; TemporaryFolder then owns
 * the path until remove or the destructor deletes it. The text helpers replace characters one for
 * one, judging control characters by their Unicode category.
 */
#include "theme-editor/Utils.h"

#include "platform/text/Failure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <sys/stat.h>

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
    // Single characters are therefore not equally likely: a given digit comes up 1 time in 20, a
    // given letter 1 in 52.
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
    // Starting at EEXIST lets the loop begin; any other error ends it at once, as a new name would
    // not help.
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

TemporaryFolder::TemporaryFolder(const QString& Base)
    : path_(MakeUniqueTempDir(Base))
{
}

TemporaryFolder::~TemporaryFolder()
{
    // An empty path means remove has already run; QDir would take it for the working directory and
    // delete that.
    if (!path_.isEmpty())
        QDir(path_).removeRecursively();
}

void TemporaryFolder::remove()
{
    const QString folder = path_;
    // Cleared before the attempt, so the destructor does not try a failed removal again.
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
    // "theme.ykm" goes into "theme", "theme" into "theme_files", and ".ykm", with nothing before
    // its extension, into ".ykm_files".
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
