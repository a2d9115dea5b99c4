#include "platform/zip/Zipper.h"

#include "platform/text/Failure.h"
#include "platform/text/TextFile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <zip.h>
#include <zlib.h>

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

namespace archive {
namespace {

constexpr zip_uint32_t deflateLevel = 6;

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

struct SourceFreer {
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};
using Source = std::unique_ptr<zip_source_t, SourceFreer>;

struct MemberCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using Member = std::unique_ptr<zip_file_t, MemberCloser>;

QString errorText(zip_error_t* error)
{
    return QString::fromLocal8Bit(zip_error_strerror(error));
}

QString errorText(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = errorText(&error);
    zip_error_fini(&error);
    return text;
}

[[noreturn]] void throwCannotRead(const QString& archiveName, const QString& reason)
{
    throw text::Failure(QStringLiteral("Cannot read the archive \"%1\". %2").arg(archiveName, reason));
}

[[noreturn]] void throwCannotWrite(const QString& archiveName, const QString& reason)
{
    throw text::Failure(QStringLiteral("Cannot write the archive \"%1\". %2").arg(archiveName, reason));
}

[[noreturn]] void throwDamaged(const QString& archiveName, const QString& member)
{
    throw text::Failure(QStringLiteral("The archive \"%1\" is damaged: its member \"%2\" does not "
                                       "match its size or checksum.")
                            .arg(archiveName, member));
}

// ---- Writing ----

struct NewMember {
    QString name;
    QByteArray data;
    time_t modified = 0;
};

// An archive with no members: only the end-of-central-directory record. libzip writes
// nothing at all for one, which other tools do not take for an archive.
QByteArray emptyArchive()
{
    QByteArray bytes(22, '\0');
    bytes[0] = 'P';
    bytes[1] = 'K';
    bytes[2] = 5;
    bytes[3] = 6;
    return bytes;
}

// Adds the members of the old archive whose names are not listed, as they are stored.
void keepOldMembers(zip_t* target, zip_t* old, const QSet<QString>& replaced, const QString& archiveName)
{
    const zip_int64_t count = zip_get_num_entries(old, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        const char* rawName = zip_get_name(old, index, ZIP_FL_ENC_GUESS);
        if (!rawName)
            throwCannotRead(archiveName, errorText(zip_get_error(old)));
        const QString name = QString::fromUtf8(rawName);
        if (replaced.contains(name))
            continue;
        zip_source_t* source = zip_source_zip(target, old, index, ZIP_FL_COMPRESSED, 0, 0);
        if (!source)
            throwCannotRead(archiveName, errorText(zip_get_error(target)));
        const zip_int64_t added = zip_file_add(target, rawName, source, ZIP_FL_ENC_UTF_8);
        if (added < 0) {
            zip_source_free(source);
            throwCannotWrite(archiveName, errorText(zip_get_error(target)));
        }
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(old, index, 0, &system, &attributes) == 0)
            zip_file_set_external_attributes(target, static_cast<zip_uint64_t>(added), 0, system, attributes);
    }
}

void addNewMember(zip_t* target, const NewMember& member, const QString& archiveName)
{
    zip_source_t* source = zip_source_buffer(target, member.data.constData(),
                                             static_cast<zip_uint64_t>(member.data.size()), 0);
    if (!source)
        throwCannotWrite(archiveName, errorText(zip_get_error(target)));
    const zip_int64_t added = zip_file_add(target, member.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
    if (added < 0) {
        zip_source_free(source);
        throwCannotWrite(archiveName, errorText(zip_get_error(target)));
    }
    const auto index = static_cast<zip_uint64_t>(added);
    if (zip_set_file_compression(target, index, ZIP_CM_DEFLATE, deflateLevel) != 0
        || zip_file_set_mtime(target, index, member.modified, 0) != 0)
        throwCannotWrite(archiveName, errorText(zip_get_error(target)));
}

// The bytes a buffer source holds once libzip has written an archive into it.
QByteArray sourceBytes(zip_source_t* source, const QString& archiveName)
{
    if (zip_source_is_deleted(source))
        return emptyArchive();
    if (zip_source_open(source) != 0)
        throwCannotWrite(archiveName, errorText(zip_source_error(source)));
    QByteArray bytes;
    char buffer[65536];
    for (;;) {
        const zip_int64_t n = zip_source_read(source, buffer, sizeof buffer);
        if (n < 0) {
            zip_source_close(source);
            throwCannotWrite(archiveName, errorText(zip_source_error(source)));
        }
        if (n == 0)
            break;
        bytes.append(buffer, static_cast<qsizetype>(n));
    }
    zip_source_close(source);
    return bytes.isEmpty() ? emptyArchive() : bytes;
}

// Builds the whole archive in memory; the caller writes it over the old file in one go.
// A fresh archive is built even in Replace mode: libzip ignores the compression level of
// a member replaced in place.
QByteArray buildArchive(const std::vector<NewMember>& members, zip_t* old, const QString& archiveName)
{
    zip_error_t error;
    zip_error_init(&error);
    Source buffer(zip_source_buffer_create(nullptr, 0, 0, &error));
    if (!buffer)
        throwCannotWrite(archiveName, errorText(&error));
    Archive target(zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error));
    if (!target)
        throwCannotWrite(archiveName, errorText(&error));
    // The archive now owns the buffer; keep it alive past zip_close to read the result.
    zip_source_keep(buffer.get());

    if (old) {
        QSet<QString> replaced;
        for (const NewMember& member : members)
            replaced.insert(member.name);
        keepOldMembers(target.get(), old, replaced, archiveName);
    }
    for (const NewMember& member : members)
        addNewMember(target.get(), member, archiveName);

    if (zip_close(target.get()) != 0)
        throwCannotWrite(archiveName, errorText(zip_get_error(target.get())));
    target.release();
    return sourceBytes(buffer.get(), archiveName);
}

Archive openArchiveFile(const QString& path)
{
    int code = 0;
    zip_t* opened = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!opened)
        throwCannotRead(path, errorText(code));
    return Archive(opened);
}

// ---- Extracting ----

struct PlannedMember {
    zip_uint64_t index = 0;
    QString name; // as stored, for messages
    QString bare;
    zip_uint64_t size = 0;
    zip_uint32_t crc = 0;
};

bool isFolderOrLink(zip_t* archive, zip_uint64_t index, const QString& name)
{
    if (name.endsWith(u'/') || name.endsWith(u'\\'))
        return true;
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0)
        return false;
    // Unix archivers keep the file mode in the upper half, DOS ones a folder bit in the lower.
    const zip_uint32_t type = (attributes >> 16) & S_IFMT;
    if (type == S_IFDIR || type == S_IFLNK)
        return true;
    return type == 0 && (attributes & 0x10) != 0;
}

std::vector<PlannedMember> planExtraction(zip_t* archive, const QString& archiveName)
{
    std::vector<PlannedMember> plan;
    QHash<QString, QString> taken; // memberKey of a bare name -> the member's stored name
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive, index, 0, &stat) != 0)
            throwCannotRead(archiveName, errorText(zip_get_error(archive)));
        constexpr zip_uint64_t needed = ZIP_STAT_NAME | ZIP_STAT_SIZE | ZIP_STAT_CRC;
        if ((stat.valid & needed) != needed)
            throwCannotRead(archiveName, errorText(ZIP_ER_INCONS));
        const QString name = QString::fromUtf8(stat.name);
        if (isFolderOrLink(archive, index, name))
            continue;
        const QString bare = bareName(name);
        if (bare.isEmpty() || bare == u"." || bare == u"..")
            throw text::Failure(QStringLiteral("The archive \"%1\" holds a member named \"%2\", "
                                               "which cannot be extracted.")
                                    .arg(archiveName, name));
        // "a/config.bfr" beside "config.bfr" would leave whichever came last, and an
        // importer matching names without regard to case could pick either.
        const QString key = memberKey(bare);
        if (const auto earlier = taken.constFind(key); earlier != taken.constEnd())
            throw text::Failure(QStringLiteral("The archive \"%1\" holds the members \"%2\" and \"%3\", "
                                               "which would be extracted to one file.")
                                    .arg(archiveName, earlier.value(), name));
        taken.insert(key, name);
        plan.push_back({index, name, bare, stat.size, stat.crc});
    }
    return plan;
}

// A temporary file in the destination folder that is removed unless it was renamed.
class TemporaryFile {
public:
    explicit TemporaryFile(const QByteArray& folder)
        : path_(folder + "/.unzip-XXXXXX")
    {
        fd_ = ::mkostemp(path_.data(), O_CLOEXEC);
    }
    ~TemporaryFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
        if (!renamed_)
            ::unlink(path_.constData());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int fd() const { return fd_; }
    // Syncs, closes and renames the file to target, replacing what was there (a link
    // included, which is replaced and not followed).
    bool commit(const QByteArray& target)
    {
        const int fd = fd_;
        fd_ = -1;
        if (::fsync(fd) != 0) {
            const int error = errno;
            ::close(fd);
            errno = error;
            return false;
        }
        if (::close(fd) != 0 || ::rename(path_.constData(), target.constData()) != 0)
            return false;
        renamed_ = true;
        return true;
    }

private:
    QByteArray path_;
    int fd_ = -1;
    bool renamed_ = false;
};

// A failed write: DiskFull when the disk, the quota or the file size limit has no room.
[[noreturn]] void throwCannotCreate(const QString& path, int error)
{
    try {
        text::throwFileError("Cannot create file", path, error);
    } catch (const text::Failure& failure) {
        if (error == ENOSPC || error == EDQUOT || error == EFBIG)
            throw DiskFull(failure.message());
        throw;
    }
}

void extractMember(zip_t* archive, const PlannedMember& member, const QString& folder,
                   const QString& archiveName)
{
    const QString targetPath = folder + u'/' + member.bare;
    const QByteArray target = QFile::encodeName(targetPath);
    TemporaryFile temp(QFile::encodeName(folder));
    if (temp.fd() < 0 || ::fchmod(temp.fd(), text::newFileMode()) != 0)
        throwCannotCreate(targetPath, errno);

    Member file(zip_fopen_index(archive, member.index, 0));
    if (!file)
        throwCannotRead(archiveName, errorText(zip_get_error(archive)));
    zip_uint64_t total = 0;
    uLong crc = crc32(0L, Z_NULL, 0);
    char buffer[65536];
    for (;;) {
        const zip_int64_t n = zip_fread(file.get(), buffer, sizeof buffer);
        if (n < 0) {
            const int code = zip_error_code_zip(zip_file_get_error(file.get()));
            if (code == ZIP_ER_CRC || code == ZIP_ER_INCONS)
                throwDamaged(archiveName, member.name);
            throwCannotRead(archiveName, errorText(zip_file_get_error(file.get())));
        }
        if (n == 0)
            break;
        total += static_cast<zip_uint64_t>(n);
        // Stop at once when the data runs past the stated size, before it fills the disk.
        if (total > member.size)
            throwDamaged(archiveName, member.name);
        crc = crc32(crc, reinterpret_cast<const Bytef*>(buffer), static_cast<uInt>(n));
        if (!text::writeAll(temp.fd(), buffer, static_cast<size_t>(n)))
            throwCannotCreate(targetPath, errno);
    }
    if (total != member.size || crc != member.crc)
        throwDamaged(archiveName, member.name);
    if (!temp.commit(target))
        throwCannotCreate(targetPath, errno);
}

zip_uint64_t statedSize(const std::vector<PlannedMember>& plan)
{
    zip_uint64_t total = 0;
    for (const PlannedMember& member : plan)
        total = member.size > UINT64_MAX - total ? UINT64_MAX : total + member.size;
    return total;
}

// A few kilobytes of archive can truly hold gigabytes of well-compressed data, far more
// than any archive this extracts; refused before anything is written.
void checkSize(zip_uint64_t needed, quint64 limit, const QString& archiveName)
{
    if (needed > limit)
        throw text::Failure(QStringLiteral("The archive \"%1\" holds %2 bytes, more than the %3 bytes an extraction "
                                           "takes.")
                                .arg(archiveName)
                                .arg(needed)
                                .arg(limit));
}

void checkRoomFor(zip_uint64_t needed, const QString& folder, const QString& archiveName)
{
    struct statvfs disk;
    if (::statvfs(QFile::encodeName(folder).constData(), &disk) != 0)
        return; // the writes themselves report what is wrong with the folder
    const auto available = static_cast<zip_uint64_t>(disk.f_bavail) * disk.f_frsize;
    if (needed > available)
        throw DiskFull(QStringLiteral("The archive \"%1\" holds %2 bytes, more than the %3 bytes left in \"%4\".")
                           .arg(archiveName)
                           .arg(needed)
                           .arg(available)
                           .arg(folder));
}

int extractAll(zip_t* archive, const QString& folder, quint64 sizeLimit, const QString& archiveName,
               QStringList& extracted)
{
    // An empty name would put the members into the root folder.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        throw text::Failure(QStringLiteral("Cannot extract the archive \"%1\" into \"%2\": there is no such folder.")
                                .arg(archiveName, folder));
    const std::vector<PlannedMember> plan = planExtraction(archive, archiveName);
    const zip_uint64_t needed = statedSize(plan);
    checkSize(needed, sizeLimit, archiveName);
    checkRoomFor(needed, folder, archiveName);
    for (const PlannedMember& member : plan) {
        extractMember(archive, member, folder, archiveName);
        extracted.append(member.bare);
    }
    return static_cast<int>(plan.size());
}

} // namespace

QString bareName(const QString& name)
{
    const qsizetype separator = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    QString bare = name.mid(separator + 1);
    if (bare.size() >= 2 && bare.at(1) == u':' && bare.at(0).isLetter() && bare.at(0).unicode() < 128)
        bare.remove(0, 2);
    return bare;
}

QString memberKey(const QString& name)
{
    return name.toCaseFolded();
}

int Zipper::zip()
{
    std::vector<NewMember> members;
    QSet<QString> names;
    for (const QString& path : files_) {
        const QFileInfo info(path);
        const QString name = bareName(path);
        if (!info.isFile() || name.isEmpty() || names.contains(name))
            continue;
        NewMember member;
        try {
            member.data = text::readFile(path, text::unbounded);
        } catch (const text::Failure&) {
            continue;
        }
        member.name = name;
        member.modified = static_cast<time_t>(info.lastModified().toSecsSinceEpoch());
        names.insert(name);
        members.push_back(std::move(member));
    }
    const int stored = static_cast<int>(members.size());
    if (stored < files_.size())
        return stored;

    Archive old;
    if (mode_ == Mode::Replace && QFileInfo(archiveName_).isFile())
        old = openArchiveFile(archiveName_);
    const QByteArray bytes = members.empty() && !old ? emptyArchive() : buildArchive(members, old.get(), archiveName_);
    text::writeFileAtomic(archiveName_, bytes, sync_);
    return stored;
}

int Zipper::unzip()
{
    extracted_.clear();
    Archive archive = openArchiveFile(archiveName_);
    return extractAll(archive.get(), destination_, sizeLimit_, archiveName_, extracted_);
}

int Zipper::unzip(const QByteArray& archiveData)
{
    extracted_.clear();
    const QString label = archiveName_.isEmpty() ? QStringLiteral("(in memory)") : archiveName_;
    zip_error_t error;
    zip_error_init(&error);
    Source source(zip_source_buffer_create(archiveData.constData(), static_cast<zip_uint64_t>(archiveData.size()),
                                           0, &error));
    if (!source)
        throwCannotRead(label, errorText(&error));
    Archive archive(zip_open_from_source(source.get(), ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!archive)
        throwCannotRead(label, errorText(&error));
    source.release(); // owned by the archive now
    return extractAll(archive.get(), destination_, sizeLimit_, label, extracted_);
}

} // namespace archive
