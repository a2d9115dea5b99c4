#include "platform/vcl/Resources.h"

#include "platform/text/Failure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QResource>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace vcl {
namespace {

QString& resourceFolder()
{
    static QString folder;
    return folder;
}

QString pathOf(const QString& name, const char* suffix)
{
    return resourceFolder() + u'/' + name + QLatin1String(suffix);
}

quint32 littleEndian(const uchar* p, int bytes)
{
    quint32 value = 0;
    // Goes from the last byte to the first, so the bytes 36 00 (hex) give 0x36, which is 54.
    for (int i = bytes - 1; i >= 0; --i)
        value = value << 8 | p[i];
    return value;
}

// A plain device-independent bitmap of 24 bits per pixel (blue, green, red) or 32
// (with alpha), copied row by row into a picture whose rows have the same layout:
// Format_BGR888 or Format_ARGB32. A null picture for any other kind of file.
QImage readBitmap(const uchar* data, qint64 size)
{
    // 54 bytes are the 14-byte file header and the 40-byte info header, so the fixed-offset reads
    // below stay inside the data.
    if (size < 54 || data[0] != 'B' || data[1] != 'M')
        return {};
    const quint32 offset = littleEndian(data + 10, 4);
    const quint32 headerSize = littleEndian(data + 14, 4);
    const auto width = static_cast<qint32>(littleEndian(data + 18, 4));
    const auto height = static_cast<qint32>(littleEndian(data + 22, 4));
    const quint32 depth = littleEndian(data + 28, 2);
    if (headerSize < 40 || littleEndian(data + 26, 2) != 1 || (depth != 24 && depth != 32)
        || littleEndian(data + 30, 4) != 0 || width <= 0 || width > 0x7FFF || height == 0 || height < -0x7FFF
        || height > 0x7FFF)
        return {};
    const int rows = height < 0 ? -height : height;
    const qint64 rowBytes = qint64(width) * (depth / 8);
    // Stored rows are padded to a multiple of four bytes: 5 pixels of 24 bits take 15 bytes and a
    // stride of 16.
    const qint64 stride = (rowBytes + 3) & ~qint64(3);
    if (offset < 14 + headerSize || offset + stride * rows > size)
        return {};
    QImage image(width, rows, depth == 24 ? QImage::Format_BGR888 : QImage::Format_ARGB32);
    if (image.isNull())
        return {};
    for (int y = 0; y < rows; ++y) {
        const int source = height < 0 ? y : rows - 1 - y; // rows are stored bottom-up unless the height is negative
        // Copies the pixels without the padding, because the picture's own row length need not
        // equal the file's stride.
        std::memcpy(image.scanLine(y), data + offset + source * stride, static_cast<size_t>(rowBytes));
    }
    return image;
}

// The resource system's own view of its tree: QDir and QFile would make a file engine
// and a file information object of every entry they touch.
class ResourceEntry : public QResource {
public:
    using QResource::children;
    using QResource::isDir;
    using QResource::QResource;
};

bool isResourcePath(const QString& path)
{
    return path.startsWith(u':');
}

enum class Kind { None, File, Folder };

Kind kindOf(const QString& path)
{
    if (isResourcePath(path)) {
        const ResourceEntry entry(path);
        return !entry.isValid() ? Kind::None : entry.isDir() ? Kind::Folder : Kind::File;
    }
    const QFileInfo file(path);
    return !file.exists() ? Kind::None : file.isDir() ? Kind::Folder : Kind::File;
}

} // namespace

QImage readBitmapFile(const QString& path)
{
    if (isResourcePath(path)) {
        // Stored as it is, it is read where it lies.
        const QResource resource(path);
        if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression)
            return readBitmap(resource.data(), resource.size());
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // An uncompressed resource or a file on disk maps without a copy.
    if (const uchar* mapped = file.map(0, file.size()))
        return readBitmap(mapped, file.size());
    const QByteArray bytes = file.readAll();
    return readBitmap(reinterpret_cast<const uchar*>(bytes.constData()), bytes.size());
}

void setBitmapResourceFolder(const QString& folder)
{
    resourceFolder() = folder;
}

void sortByteOrder(QStringList& names)
{
    // Pairs each name with its UTF-8 bytes, so that it is encoded once and not at every
    // comparison.
    std::vector<std::pair<QByteArray, QString>> keyed;
    keyed.reserve(static_cast<size_t>(names.size()));
    for (const QString& name : names)
        keyed.emplace_back(name.toUtf8(), name);
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (qsizetype i = 0; i < names.size(); ++i)
        names[i] = keyed[static_cast<size_t>(i)].second;
}

QStringList bitmapResourceNames()
{
    const QString& folder = resourceFolder();
    QStringList names;
    if (isResourcePath(folder)) {
        // Files only, as QDir lists them.
        for (const QString& entry : ResourceEntry(folder).children())
            if (kindOf(folder + u'/' + entry) == Kind::File)
                names.append(entry);
    } else {
        names = QDir(folder).entryList(QDir::Files, QDir::NoSort);
    }
    names.removeIf([](const QString& file) {
        return !file.endsWith(QLatin1String(".bmp")) && !file.endsWith(QLatin1String(".png"));
    });
    for (QString& name : names)
        name.chop(4);
    names.removeDuplicates();
    sortByteOrder(names);
    return names;
}

QImage loadBitmapResource(const QString& name)
{
    QString path = pathOf(name, ".bmp");
    QImage image;
    if (kindOf(path) != Kind::None) {
        image = readBitmapFile(path);
        if (image.isNull())
            image = QImage(path, "BMP"); // a bitmap of another depth or with compression
    } else {
        path = pathOf(name, ".png");
        if (kindOf(path) == Kind::None)
            throw text::Failure(QStringLiteral("Resource %1 not found").arg(name));
        image = QImage(path, "PNG");
    }
    if (image.isNull())
        throw text::Failure(QStringLiteral("Bitmap image is not valid (%1)").arg(name));
    return image;
}

} // namespace vcl
