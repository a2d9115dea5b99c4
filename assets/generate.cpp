// asset_generator <program> <folder>: draws the program's pictures into the folder
// and writes the Qt resource file that lists them.
#include "assets/Generator.h"
#include "assets/TavikDrawing.h"
#include "platform/text/Process.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>

namespace assets {

namespace {

// Ends the whole process with status 1, so code after a failed write check needs no return path.
// The usage errors in main return 2 instead.
[[noreturn]] void cannotWrite(const QString& file)
{
    std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
    std::exit(1);
}

// Writes the lowest byte first whatever the host's byte order: 54 in 4 bytes becomes 36 00 00 00
// in hex. More than 4 bytes would shift a 32-bit value past its width.
void putLittleEndian(QByteArray& out, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(static_cast<char>(value >> (8 * i) & 0xFF));
}

// A bottom-up device-independent bitmap with a 40-byte info header: 24 bits per
// pixel, or 32 with the alpha in the fourth byte for a picture that has one.
QByteArray bitmapFile(const QImage& picture)
{
    const bool alpha = picture.hasAlphaChannel();
    // BGR888 holds blue first, the order a 24-bit bitmap wants, so those rows can be copied out
    // whole further down.
    const QImage image = picture.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_BGR888);
    const int bytes = alpha ? 4 : 3;
    // Bitmap rows are padded to a multiple of 4 bytes: 5 pixels of 3 bytes make 15, rounded up to
    // 16. Rows with alpha need no padding.
    const int stride = (image.width() * bytes + 3) & ~3;
    const quint32 headers = 14 + 40;
    const quint32 size = headers + static_cast<quint32>(stride * image.height());
    QByteArray out;
    out.append("BM");
    putLittleEndian(out, size, 4);
    putLittleEndian(out, 0, 4);
    putLittleEndian(out, headers, 4);
    putLittleEndian(out, 40, 4);
    putLittleEndian(out, static_cast<quint32>(image.width()), 4);
    putLittleEndian(out, static_cast<quint32>(image.height()), 4);
    putLittleEndian(out, 1, 2); // planes
    putLittleEndian(out, static_cast<quint32>(bytes * 8), 2);
    putLittleEndian(out, 0, 4); // no compression
    putLittleEndian(out, static_cast<quint32>(stride * image.height()), 4);
    putLittleEndian(out, 2835, 4); // 72 dots per inch
    putLittleEndian(out, 2835, 4);
    putLittleEndian(out, 0, 4);
    putLittleEndian(out, 0, 4);
    // The positive height in the header means bottom-up, so the last row must be written first.
    for (int y = image.height() - 1; y >= 0; --y) {
        const uchar* row = image.constScanLine(y);
        if (alpha)
            for (int x = 0; x < image.width(); ++x)
                putLittleEndian(out, reinterpret_cast<const QRgb*>(row)[x], 4); // blue, green, red, alpha
        else
            out.append(reinterpret_cast<const char*>(row), image.width() * 3);
        out.append(QByteArray(stride - image.width() * bytes, '\0'));
    }
    return out;
}

} // namespace

// The name goes into the list relative to the folder, which is how main writes it to the resource
// file. No subfolder is made here, so one contained in the name must exist already.
void Output::add(const QString& name, const QImage& image)
{
    const QString file = name + QStringLiteral(".png");
    if (!image.save(QDir(folder).filePath(file), "PNG"))
        cannotWrite(file);
    files << file;
}

// Makes the subfolders it needs and leaves the file out of the list, so an install picture never
// becomes a program resource.
void Output::addInstallFile(const QString& name, const QImage& image)
{
    const QString file = QStringLiteral("install/") + name + QStringLiteral(".png");
    QDir(folder).mkpath(QFileInfo(file).path());
    if (!image.save(QDir(folder).filePath(file), "PNG"))
        cannotWrite(file);
}

void Output::addDesktopIcons(const QString& program, const std::function<QImage(int size)>& draw)
{
    for (const int size : DesktopIconSizes) {
        const QImage icon = draw(size);
        // The size is part of the icon's path, so an icon drawn at another size would be filed
        // under a wrong one.
        if (icon.size() != QSize(size, size)) {
            std::fprintf(stderr, "the %s icon of %d pixels is drawn at another size\n", qPrintable(program), size);
            std::exit(1);
        }
        // The first arg fills both %1 places: size 48 for tavik gives
        // icons/hicolor/48x48/apps/tavik.
        addInstallFile(QStringLiteral("icons/hicolor/%1x%1/apps/%2").arg(size).arg(program), icon);
    }
}

void Output::addBitmap(const QString& name, const QImage& image)
{
    const QString file = name + QStringLiteral(".bmp");
    QFile out(QDir(folder).filePath(file));
    const QByteArray bytes = bitmapFile(image);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size())
        cannotWrite(file);
    files << file;
}

} // namespace assets

int main(int argc, char** argv)
{
    text::prepareProcess();
    if (argc != 3) {
        std::fprintf(stderr, "usage: asset_generator <program> <folder>\n");
        return 2;
    }
    const QString program = QString::fromLocal8Bit(argv[1]);
    assets::Output out;
    out.folder = QString::fromLocal8Bit(argv[2]);
    // Must come before the drawing, because saving a picture does not create the folder.
    QDir().mkpath(out.folder);
    if (program == QLatin1String("lumarq")) {
        assets::drawLumarq(out);
    } else if (program == QLatin1String("tavik")) {
        assets::drawTavik(out);
    } else {
        std::fprintf(stderr, "unknown program %s\n", argv[1]);
        return 2;
    }
    // Lies in the same folder as the pictures because its file entries are relative to its own
    // place.
    QFile qrc(QDir(out.folder).filePath(program + QStringLiteral(".qrc")));
    if (!qrc.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    QTextStream stream(&qrc);
    stream << "<RCC>\n  <qresource prefix=\"/" << program << "\">\n";
    // Bitmaps go into the resource uncompressed, so reading them needs no unpacking.
    for (const QString& file : out.files)
        stream << (file.endsWith(QLatin1String(".bmp")) ? "    <file compression-algorithm=\"none\">" : "    <file>")
               << file << "</file>\n";
    stream << "  </qresource>\n</RCC>\n";
    return 0;
}
