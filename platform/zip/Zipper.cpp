/*
 * Writes listed files into a ZIP archive and extracts archives from a file or from memory, using
 * libzip. For writing, the files are opened first, then registered as sources, and the data moves
 * while zip_close runs: it pulls bytes through readListedFile and pushes the archive through
 * writeArchiveOutput. Errors inside those callbacks are parked in the state objects and turned
 * into exceptions once zip_close has returned. For extraction, the whole archive is planned and
 * its size checked before the first file is created, and a member appears under its final name
 * only after its size and checksum match.
 */
#include "platform/zip/Zipper.h"

#include "platform/text/Failure.h"
#include "platform/text/TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <exception>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

namespace archive {
namespace {

// Applies to the listed files; members kept from an old archive are copied in their compressed
// form and are not deflated again.
constexpr zip_uint32_t deflateLevel = 6;

// zip_discard drops the archive without writing changes, which suits archives opened for reading
// as well as a new one abandoned by an exception. After a successful zip_close the pointer must be
// released first, or the archive would be freed twice.
struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

// For a source that no archive owns yet. Once zip_open_from_source has succeeded the archive owns
// the source, and the holder has to release it.
struct SourceFreer {
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};
using Source = std::unique_ptr<zip_source_t, SourceFreer>;

// The result of zip_fclose is dropped, because extractMember compares size and checksum itself.
struct MemberCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using Member = std::unique_ptr<zip_file_t, MemberCloser>;

// The text belongs to the error object, so it is copied into a QString before that object changes
// or is finished.
QString errorText(zip_error_t* error)
{
    return QString::fromLocal8Bit(zip_error_strerror(error));
}

// For calls that report a bare code. The text has to be fetched before zip_error_fini, which may
// free it.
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

constexpr zip_uint64_t progressStep = 256 * 1024;
// Smaller writes are gathered up to this many bytes; a write of this size or more goes straight to
// the file.
constexpr size_t outputBufferSize = 256 * 1024;

// What the caller's progress function hears, and what it raised.
struct WriteProgress {
    // Must be set before the first tell, which dereferences it. The function it points to may be
    // empty, and then nothing is reported.
    const Zipper::Progress* report = nullptr;
    // Sum of the sizes of the listed files. Members kept from an old archive count neither here
    // nor in done.
    zip_uint64_t total = 0;
    zip_uint64_t done = 0;
    zip_uint64_t reported = 0;
    // Holds an exception from the caller's function until writeArchive can rethrow it, since it
    // must not unwind through libzip's C code.
    std::exception_ptr raised;

    // Returns false when the caller's function threw, which the read callback turns into a
    // cancelled write. With 262144 of 1048576 bytes done the function hears 0.25; with nothing but
    // empty files the total is 0 and it hears 1.0 instead of a division by zero.
    bool tell(const QString& member)
    {
        reported = done;
        if (!*report)
            return true;
        try {
            (*report)(Zipper::Work::Writing, member, total == 0 ? 1.0 : double(done) / double(total));
            return true;
        } catch (...) {
            raised = std::current_exception();
            return false;
        }
    }
};

// A listed file, opened before anything is written so that it cannot go missing half-way,
// and read by libzip through readListedFile as the member is deflated.
struct ListedFile {
    QString path;
    QString name;
    // Stays -1 if opening throws, so the destructor then has nothing to close.
    int fd = -1;
    // Size at the moment of opening. The member must deliver exactly this many bytes, whatever
    // happens to the file afterwards.
    zip_uint64_t size = 0;
    time_t modified = 0;
    // Bytes delivered since the last ZIP_SOURCE_OPEN.
    zip_uint64_t read = 0;
    // libzip fetches this with ZIP_SOURCE_ERROR after a callback has returned -1.
    zip_error_t error;
    QString failure; // what to say rather than libzip's code
    WriteProgress* progress = nullptr;

    ListedFile() { zip_error_init(&error); }
    ~ListedFile()
    {
        if (fd >= 0)
            ::close(fd);
        zip_error_fini(&error);
    }
    // A copy would close the descriptor twice. libzip also keeps the object's address, so it has
    // to stay in one place.
    ListedFile(const ListedFile&) = delete;
    ListedFile& operator=(const ListedFile&) = delete;

    // Records the error and yields the -1 by which a source callback signals failure, so that
    // callers can return it directly.
    zip_int64_t fail(int code, int systemError)
    {
        zip_error_set(&error, code, systemError);
        return -1;
    }
    // The code alone would give a vague message, so writeArchive looks at the failure text first.
    zip_int64_t changed()
    {
        failure = QStringLiteral("The file \"%1\" changed while it was being stored.").arg(path);
        return fail(ZIP_ER_INCONS, 0);
    }
};

// Opens a listed file; raises Failure, as text::readFile does, when it is no readable
// regular file.
std::unique_ptr<ListedFile> openListedFile(const QString& path, const QString& name, WriteProgress* progress)
{
    auto file = std::make_unique<ListedFile>();
    file->path = path;
    file->name = name;
    file->progress = progress;
    struct stat st {};
    // The descriptor goes directly into the object that closes it, so nothing leaks if a later
    // step throws.
    file->fd = text::openRegularFile(path, st);
    file->size = static_cast<zip_uint64_t>(st.st_size);
    file->modified = st.st_mtim.tv_sec;
    return file;
}

// Repeats a read that a signal interrupted before it delivered data. It may return fewer bytes
// than asked for, which callers must allow for.
ssize_t readSome(int fd, void* data, size_t length)
{
    ssize_t n;
    do
        n = ::read(fd, data, length);
    while (n < 0 && errno == EINTR);
    return n;
}

// The member's data as libzip reads it: exactly the size the file had when it was
// opened, or a failure.
zip_int64_t readListedFile(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command)
{
    auto& file = *static_cast<ListedFile*>(state);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        // Opening starts from the beginning, so the position and the count of bytes read are reset
        // together.
        if (::lseek(file.fd, 0, SEEK_SET) != 0)
            return file.fail(ZIP_ER_READ, errno);
        file.read = 0;
        // Reporting at the start names the member even when it is empty or smaller than a progress
        // step.
        return file.progress->tell(file.name) ? 0 : file.fail(ZIP_ER_CANCELLED, 0);
    case ZIP_SOURCE_READ: {
        // Never asks for more than the recorded size: with size 100, 60 bytes read and room for
        // 64, it asks for 40.
        const zip_uint64_t wanted = std::min(length, file.size - file.read);
        // At the recorded end one more byte is tried. If it arrives, the file has grown since it
        // was opened, and storing a cut-off copy would go unnoticed.
        if (wanted == 0) {
            char more;
            const ssize_t n = readSome(file.fd, &more, 1);
            if (n < 0)
                return file.fail(ZIP_ER_READ, errno);
            return n > 0 ? file.changed() : 0;
        }
        const ssize_t n = readSome(file.fd, data, wanted);
        if (n < 0)
            return file.fail(ZIP_ER_READ, errno);
        // End of file before the recorded size means that the file was shortened.
        if (n == 0)
            return file.changed();
        file.read += static_cast<zip_uint64_t>(n);
        WriteProgress& progress = *file.progress;
        progress.done += static_cast<zip_uint64_t>(n);
        // Reports once at least 262144 bytes have come since the last report, so reads of 100000
        // bytes lead to a report after the third. An exception from the caller's function ends the
        // read here.
        if (progress.done - progress.reported >= progressStep && !progress.tell(file.name))
            return file.fail(ZIP_ER_CANCELLED, 0);
        return n;
    }
    // The descriptor belongs to the ListedFile, which outlives the source, so there is nothing to
    // release.
    case ZIP_SOURCE_CLOSE:
    case ZIP_SOURCE_FREE:
        return 0;
    case ZIP_SOURCE_STAT: {
        // The macro checks that the buffer can hold the structure and otherwise sets the error.
        auto* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &file.error);
        if (!st)
            return -1;
        zip_stat_init(st);
        st->size = file.size;
        st->mtime = file.modified;
        // Just these two fields are marked as known; libzip works out the checksum and compressed
        // size while it writes.
        st->valid = ZIP_STAT_SIZE | ZIP_STAT_MTIME;
        return sizeof(*st);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&file.error, data, length);
    // Seeking is not listed, so libzip has to read the data from front to back.
    case ZIP_SOURCE_SUPPORTS:
        return ZIP_SOURCE_MAKE_COMMAND_BITMASK(ZIP_SOURCE_OPEN) | ZIP_SOURCE_MAKE_COMMAND_BITMASK(ZIP_SOURCE_READ)
               | ZIP_SOURCE_MAKE_COMMAND_BITMASK(ZIP_SOURCE_CLOSE) | ZIP_SOURCE_MAKE_COMMAND_BITMASK(ZIP_SOURCE_STAT)
               | ZIP_SOURCE_MAKE_COMMAND_BITMASK(ZIP_SOURCE_ERROR) | ZIP_SOURCE_MAKE_COMMAND_BITMASK(ZIP_SOURCE_FREE);
    default:
        return file.fail(ZIP_ER_OPNOTSUPP, 0);
    }
}

// The archive as libzip writes it, into the temporary file the caller made, with
// bigger writes than libzip's own. Nothing is read back: the archive is always new.
struct ArchiveOutput {
    // Borrowed from the caller; the destructor does not close it.
    int fd = -1;
    // Bytes accepted but not yet written. The logical position is the descriptor's offset plus the
    // size of this buffer.
    std::vector<char> buffer;
    zip_error_t error;
    int systemError = 0; // of a failed write, to say it as saving does
    bool removed = false; // libzip writes nothing for an archive without members

    explicit ArchiveOutput(int file)
        : fd(file)
    {
        buffer.reserve(outputBufferSize);
        zip_error_init(&error);
    }
    ~ArchiveOutput() { zip_error_fini(&error); }
    ArchiveOutput(const ArchiveOutput&) = delete;
    ArchiveOutput& operator=(const ArchiveOutput&) = delete;

    // Takes errno as it stands, so it must directly follow the failed call.
    zip_int64_t fail(int code)
    {
        systemError = errno;
        zip_error_set(&error, code, systemError);
        return -1;
    }
    // The buffer is emptied even when the write fails, so the same bytes are not written again.
    bool flush()
    {
        const bool ok = text::writeAll(fd, buffer.data(), buffer.size());
        buffer.clear();
        return ok;
    }
};

// The target side of the new archive. Writes are buffered, and the other commands must account for
// the buffered bytes to keep positions right.
zip_int64_t writeArchiveOutput(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command)
{
    auto& out = *static_cast<ArchiveOutput*>(state);
    switch (command) {
    // libzip reads ZIP_ER_READ with ENOENT as a file that does not exist, which ZIP_CREATE
    // permits; another error would make the open fail.
    case ZIP_SOURCE_STAT:
        // There is no archive yet: libzip starts a new one.
        zip_error_set(&out.error, ZIP_ER_READ, ENOENT);
        return -1;
    case ZIP_SOURCE_BEGIN_WRITE:
    case ZIP_SOURCE_FREE:
        return 0;
    case ZIP_SOURCE_WRITE: {
        const char* bytes = static_cast<const char*>(data);
        // Older bytes go out before the new ones are taken, so the order in the file is kept and
        // the buffer stays within its reserved capacity.
        if (out.buffer.size() + length > outputBufferSize && !out.flush())
            return out.fail(ZIP_ER_WRITE);
        // The buffer is empty here: either it was just flushed, or a write of exactly the limit
        // fitted because nothing was waiting.
        if (length >= outputBufferSize) {
            if (!text::writeAll(out.fd, bytes, length))
                return out.fail(ZIP_ER_WRITE);
        } else {
            out.buffer.insert(out.buffer.end(), bytes, bytes + length);
        }
        return static_cast<zip_int64_t>(length);
    }
    case ZIP_SOURCE_SEEK_WRITE: {
        auto* args = ZIP_SOURCE_GET_ARGS(zip_source_args_seek_t, data, length, &out.error);
        if (!args)
            return -1;
        // Waiting bytes belong at the old position and must be written before the descriptor
        // moves, as when libzip goes back to complete a member's header.
        if (!out.flush())
            return out.fail(ZIP_ER_WRITE);
        if (::lseek(out.fd, args->offset, args->whence) < 0)
            return out.fail(ZIP_ER_SEEK);
        return 0;
    }
    case ZIP_SOURCE_TELL_WRITE: {
        // With the descriptor at 262144 and 1000 bytes waiting, the position is 263144.
        const off_t at = ::lseek(out.fd, 0, SEEK_CUR);
        if (at < 0)
            return out.fail(ZIP_ER_TELL);
        return at + static_cast<off_t>(out.buffer.size());
    }
    // The last buffered bytes reach the descriptor here; without this flush the end of the archive
    // would be missing.
    case ZIP_SOURCE_COMMIT_WRITE:
        return out.flush() ? 0 : out.fail(ZIP_ER_WRITE);
    // Bytes already written stay in the file. The failure reaches the caller as an exception, so
    // that file is not committed.
    case ZIP_SOURCE_ROLLBACK_WRITE:
        out.buffer.clear();
        return 0;
    case ZIP_SOURCE_REMOVE:
        out.removed = true;
        return 0;
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&out.error, data, length);
    case ZIP_SOURCE_SUPPORTS:
        return ZIP_SOURCE_SUPPORTS_WRITABLE;
    default:
        zip_error_set(&out.error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

// An archive with no members: only the end-of-central-directory record. libzip writes
// nothing at all for one, which other tools do not take for an archive.
QByteArray emptyArchive()
{
    // Past the four signature bytes everything is zero: no entries, no directory and no archive
    // comment.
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
        // With this flag libzip returns the name as UTF-8 whatever encoding was stored, which the
        // conversion below relies on.
        const char* rawName = zip_get_name(old, index, ZIP_FL_ENC_GUESS);
        if (!rawName)
            throwCannotRead(archiveName, errorText(zip_get_error(old)));
        const QString name = QString::fromUtf8(rawName);
        // Full stored names are compared exactly, so a listed "x.txt" replaces "x.txt" but leaves
        // "a/x.txt" and "X.txt" in place.
        if (replaced.contains(name))
            continue;
        // ZIP_FL_COMPRESSED passes the stored bytes on without inflating them, and 0, 0 selects
        // the whole member. The bytes are read when the target is closed, so the old archive must
        // stay open until then.
        zip_source_t* source = zip_source_zip(target, old, index, ZIP_FL_COMPRESSED, 0, 0);
        if (!source)
            throwCannotRead(archiveName, errorText(zip_get_error(target)));
        const zip_int64_t added = zip_file_add(target, rawName, source, ZIP_FL_ENC_UTF_8);
        // The archive takes over the source only when the add succeeds; after a failure it must be
        // freed here.
        if (added < 0) {
            zip_source_free(source);
            throwCannotWrite(archiveName, errorText(zip_get_error(target)));
        }
        // The attributes are not part of the source's data and have to be copied separately.
        // Failure is tolerated, and the member then keeps libzip's defaults.
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(old, index, 0, &system, &attributes) == 0)
            zip_file_set_external_attributes(target, static_cast<zip_uint64_t>(added), 0, system, attributes);
    }
}

// Registers the file without reading it. The reading happens inside zip_close, so the ListedFile
// and its progress object must live until then.
void addListedFile(zip_t* target, ListedFile& file, const QString& archiveName)
{
    zip_source_t* source = zip_source_function(target, readListedFile, &file);
    if (!source)
        throwCannotWrite(archiveName, errorText(zip_get_error(target)));
    const zip_int64_t added = zip_file_add(target, file.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
    if (added < 0) {
        zip_source_free(source);
        throwCannotWrite(archiveName, errorText(zip_get_error(target)));
    }
    const auto index = static_cast<zip_uint64_t>(added);
    if (zip_set_file_compression(target, index, ZIP_CM_DEFLATE, deflateLevel) != 0
        || zip_file_set_mtime(target, index, file.modified, 0) != 0)
        throwCannotWrite(archiveName, errorText(zip_get_error(target)));
}

// Writes the whole archive into fd. A fresh archive is built even in Replace mode:
// libzip ignores the compression level of a member replaced in place.
void writeArchive(int fd, const std::vector<std::unique_ptr<ListedFile>>& files, zip_t* old,
                  const QString& archiveName, WriteProgress& progress)
{
    // Declared before the archive and so destroyed after it: when an exception leaves this
    // function, zip_discard may still call back into this object.
    ArchiveOutput output(fd);
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_function_create(writeArchiveOutput, &output, &error);
    if (!source)
        throwCannotWrite(archiveName, errorText(&error));
    // On success the archive owns the source; on failure it is still ours to free.
    Archive target(zip_open_from_source(source, ZIP_CREATE | ZIP_TRUNCATE, &error));
    if (!target) {
        zip_source_free(source);
        throwCannotWrite(archiveName, errorText(&error));
    }

    if (old) {
        QSet<QString> replaced;
        for (const auto& file : files)
            replaced.insert(file->name);
        keepOldMembers(target.get(), old, replaced, archiveName);
    }
    for (const auto& file : files)
        addListedFile(target.get(), *file, archiveName);

    // The files are read, deflated and written during this call. On failure the archive stays
    // open, and its holder discards it.
    if (zip_close(target.get()) != 0) {
        // The causes are tried from the most specific to the most general. A caller's exception
        // comes first, since libzip knows it just as a cancelled operation; then a changed file,
        // then a failed write with its system error, and last libzip's own text.
        if (progress.raised)
            std::rethrow_exception(progress.raised);
        for (const auto& file : files)
            if (!file->failure.isEmpty())
                throw text::Failure(file->failure);
        if (output.systemError != 0)
            text::throwFileError("Cannot create file", archiveName, output.systemError);
        throwCannotWrite(archiveName, errorText(zip_get_error(target.get())));
    }
    // A successful zip_close has already freed the archive.
    target.release();
    // This happens with no listed files and no old members kept. The file is emptied and given the
    // bare end record.
    if (output.removed) {
        const QByteArray bytes = emptyArchive();
        if (::lseek(fd, 0, SEEK_SET) != 0 || ::ftruncate(fd, 0) != 0
            || !text::writeAll(fd, bytes.constData(), static_cast<size_t>(bytes.size())))
            text::throwFileError("Cannot create file", archiveName, errno);
    }
}

// Opens for reading with libzip's additional consistency checks, so an archive whose headers
// disagree is refused here. A missing file raises Failure too.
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
    // The name without folders, under which the member is created in the destination folder.
    QString bare;
    zip_uint64_t size = 0;
    zip_uint32_t crc = 0;
};

// Tells which members extraction skips. Attributes 0x41ED0010 have 0x41ED in the upper half, whose
// type bits 0x4000 mean a folder; 0x81A40000 gives 0x8000, a regular file, and is extracted.
bool isFolderOrLink(zip_t* archive, zip_uint64_t index, const QString& name)
{
    if (name.endsWith(u'/') || name.endsWith(u'\\'))
        return true;
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    // Without readable attributes the member counts as an ordinary file.
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0)
        return false;
    // Unix archivers keep the file mode in the upper half, DOS ones a folder bit in the lower.
    const zip_uint32_t type = (attributes >> 16) & S_IFMT;
    if (type == S_IFDIR || type == S_IFLNK)
        return true;
    // The DOS folder bit decides only when no Unix file type is present.
    return type == 0 && (attributes & 0x10) != 0;
}

// Checks all members before extraction creates a file, so one unacceptable name leaves the
// destination untouched.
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
        // extractMember compares the data with the size and checksum, so a member that does not
        // state them is refused.
        if ((stat.valid & needed) != needed)
            throwCannotRead(archiveName, errorText(ZIP_ER_INCONS));
        const QString name = QString::fromUtf8(stat.name);
        if (isFolderOrLink(archive, index, name))
            continue;
        const QString bare = bareName(name);
        // Folders are already stripped, so "a/.." arrives here as ".." and "C:" as an empty name;
        // neither can name a file in the folder.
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
        // mkostemp replaces the X characters in path_ itself, so path_ afterwards holds the real
        // name. The file lies in the destination folder so that the later rename stays within one
        // file system.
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
        // Giving up the member first keeps the destructor from closing the descriptor a second
        // time, whichever way this ends.
        const int fd = fd_;
        fd_ = -1;
        // The data must be on disk before the name points to it, or a crash could leave an
        // incomplete file under the final name.
        if (::fsync(fd) != 0) {
            const int error = errno;
            ::close(fd);
            // close may change errno, and the caller builds its message from it.
            errno = error;
            return false;
        }
        // On failure renamed_ stays false, and the destructor removes the temporary file.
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
    if (error == ENOSPC || error == EDQUOT || error == EFBIG)
        throw DiskFull(text::fileErrorText("Cannot create file", path, error));
    text::throwFileError("Cannot create file", path, error);
}

// The caller's progress function while an archive is extracted.
struct ExtractProgress {
    const Zipper::Progress& report;
    zip_uint64_t total = 0;
    zip_uint64_t done = 0;
    zip_uint64_t reported = 0;

    // Unlike the writing side, this is called directly from our own loop, so an exception from the
    // caller's function simply passes through and the unfinished temporary file is removed.
    void tell(const QString& member)
    {
        reported = done;
        if (report)
            report(Zipper::Work::Extracting, member, total == 0 ? 1.0 : double(done) / double(total));
    }
};

// Copies one member into a temporary file, counting and checksumming as it goes, and renames it at
// the end. An exception before the rename leaves an existing target file as it was.
void extractMember(zip_t* archive, const PlannedMember& member, const QString& folder,
                   const QString& archiveName, ExtractProgress& progress)
{
    progress.tell(member.bare);
    const QString targetPath = folder + u'/' + member.bare;
    const QByteArray target = QFile::encodeName(targetPath);
    TemporaryFile temp(QFile::encodeName(folder));
    // mkostemp creates a file for its owner alone, so the usual mode for new files is set
    // explicitly.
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
            // Checksum and consistency errors are reported as damage to the member, other codes
            // with libzip's own text.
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
        progress.done += static_cast<zip_uint64_t>(n);
        if (progress.done - progress.reported >= progressStep)
            progress.tell(member.bare);
    }
    // Catches data that ended early as well as data of the right length with different content.
    if (total != member.size || crc != member.crc)
        throwDamaged(archiveName, member.name);
    if (!temp.commit(target))
        throwCannotCreate(targetPath, errno);
}

// Stops at the largest value instead of wrapping. With a total of UINT64_MAX - 5, a member of 10
// bytes gives UINT64_MAX; a wrapped sum of 4 would pass both size checks.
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
    // A total equal to the limit is still accepted.
    if (needed > limit)
        throw text::Failure(QStringLiteral("The archive \"%1\" holds %2 bytes, more than the %3 bytes an extraction "
                                           "takes.")
                                .arg(archiveName)
                                .arg(needed)
                                .arg(limit));
}

// An early check that spares a half-finished extraction. The disk can still fill up afterwards,
// and extractMember then raises DiskFull from the failed write.
void checkRoomFor(zip_uint64_t needed, const QString& folder, const QString& archiveName)
{
    struct statvfs disk;
    if (::statvfs(QFile::encodeName(folder).constData(), &disk) != 0)
        return; // the writes themselves report what is wrong with the folder
    // Counts the blocks open to unprivileged users: 1000 blocks of 4096 bytes give 4096000 bytes.
    const auto available = static_cast<zip_uint64_t>(disk.f_bavail) * disk.f_frsize;
    if (needed > available)
        throw DiskFull(QStringLiteral("The archive \"%1\" holds %2 bytes, more than the %3 bytes left in \"%4\".")
                           .arg(archiveName)
                           .arg(needed)
                           .arg(available)
                           .arg(folder));
}

int extractAll(zip_t* archive, const QString& folder, quint64 sizeLimit, const QString& archiveName,
               const Zipper::Progress& report, QStringList& extracted)
{
    // An empty name would put the members into the root folder.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        throw text::Failure(QStringLiteral("Cannot extract the archive \"%1\" into \"%2\": there is no such folder.")
                                .arg(archiveName, folder));
    const std::vector<PlannedMember> plan = planExtraction(archive, archiveName);
    const zip_uint64_t needed = statedSize(plan);
    checkSize(needed, sizeLimit, archiveName);
    checkRoomFor(needed, folder, archiveName);
    ExtractProgress progress{report, needed};
    for (const PlannedMember& member : plan) {
        extractMember(archive, member, folder, archiveName, progress);
        // Added after the member has its final name, so when a later member throws, the list tells
        // which files were completed.
        extracted.append(member.bare);
    }
    return static_cast<int>(plan.size());
}

} // namespace

// Cuts at the last slash or backslash, then drops a drive prefix. "C:\docs\a.txt" and "C:a.txt"
// both give "a.txt", and "docs/" gives an empty name. Without a separator lastIndexOf yields -1,
// and mid(0) keeps the whole name.
QString bareName(const QString& name)
{
    const qsizetype separator = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    QString bare = name.mid(separator + 1);
    if (bare.size() >= 2 && bare.at(1) == u':' && bare.at(0).isLetter() && bare.at(0).unicode() < 128)
        bare.remove(0, 2);
    return bare;
}

// Names that differ only in case share a key, as "A.txt" and "a.TXT" do. Extraction uses it to
// find clashes, while zip compares names exactly.
QString memberKey(const QString& name)
{
    return name.toCaseFolded();
}

// Returns how many listed files could be opened under distinct names. A result below the number of
// listed files means that no archive was written and problem_ holds the first reason.
int Zipper::zip()
{
    problem_.clear();
    WriteProgress progress;
    progress.report = &progress_;
    std::vector<std::unique_ptr<ListedFile>> files;
    QHash<QString, QString> taken; // bare name -> the listed file that has it
    for (const QString& path : files_) {
        const QString name = bareName(path);
        QString problem;
        if (const auto earlier = taken.constFind(name); earlier != taken.cend()) {
            problem = QStringLiteral("The files \"%1\" and \"%2\" have the same name.").arg(*earlier, path);
        } else {
            try {
                auto file = openListedFile(path, name, &progress);
                if (name.isEmpty())
                    problem = QStringLiteral("Cannot open file \"%1\". It names no file.").arg(path);
                else {
                    progress.total += file->size;
                    taken.insert(name, path);
                    files.push_back(std::move(file));
                    continue;
                }
            } catch (const text::Failure& failure) {
                problem = failure.message();
            }
        }
        // Later problems are not kept, but the loop goes on so that the returned count covers the
        // whole list.
        if (problem_.isEmpty())
            problem_ = problem;
    }
    const int stored = static_cast<int>(files.size());
    // With three files listed and one unreadable, this returns 2 and leaves an existing archive
    // alone.
    if (stored < files_.size())
        return stored;

    Archive old;
    // In Replace mode without an existing archive, old stays null and a new archive is made from
    // the listed files alone.
    if (mode_ == Mode::Replace && QFileInfo(archiveName_).isFile())
        old = openArchiveFile(archiveName_);
    text::ReplacementFile target(archiveName_);
    writeArchive(target.fd(), files, old.get(), archiveName_, progress);
    // Reached only when writeArchive has returned normally; a failure there leaves the replacement
    // uncommitted.
    target.commit(sync_);
    return stored;
}

int Zipper::unzip()
{
    // Cleared before opening, so a failed open does not leave names from an earlier run.
    extracted_.clear();
    Archive archive = openArchiveFile(archiveName_);
    return extractAll(archive.get(), destination_, sizeLimit_, archiveName_, progress_, extracted_);
}

// Does the same from memory. The bytes are not copied, and the 0 for freeData leaves them with the
// caller, so archiveData must stay unchanged while the archive is open.
int Zipper::unzip(const QByteArray& archiveData)
{
    extracted_.clear();
    // Stands in for the file name in error messages.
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
    // Released only after the open has succeeded; if it fails, the holder still frees the source.
    source.release(); // owned by the archive now
    return extractAll(archive.get(), destination_, sizeLimit_, label, progress_, extracted_);
}

} // namespace archive
