#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace assets {

// Collects the generated pictures; a name may hold a folder ("bitmaps/INT_CHECKED").
struct Output {
    QString folder;
    QStringList files;
    // A PNG file, compressed in the resources.
    void add(const QString& name, const QImage& image);
    // A bitmap file (.bmp: 24-bit rows of blue, green, red, or 32-bit with alpha for
    // a picture that has it), stored uncompressed in the resources so the program
    // reads its rows in place.
    void addBitmap(const QString& name, const QImage& image);
    // A PNG file for installing beside the program, under install/ and not in the
    // resources; the name may hold folders.
    void addInstallFile(const QString& name, const QImage& image);
    // The program's desktop icon, drawn at each hicolor size the desktop looks for, as
    // install/icons/hicolor/<N>x<N>/apps/<program>.png.
    void addDesktopIcons(const QString& program, const std::function<QImage(int size)>& draw);
};

inline constexpr std::array<int, 8> DesktopIconSizes{16, 22, 24, 32, 48, 64, 128, 256};

void drawLumarq(Output& out);
// The preview's layer pictures under bitmaps/ (LumarqScenes.cpp).
void drawLumarqScenes(Output& out);

} // namespace assets
