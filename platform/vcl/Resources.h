#pragma once

#include <QImage>
#include <QStringList>

namespace vcl {

// The program's bitmap resources: image files in one Qt resource folder, named by
// the resource name ("INT_CHECKED" is INT_CHECKED.bmp there). A resource is a
// device-independent bitmap (.bmp) or, failing that, a PNG file (.png).
void setBitmapResourceFolder(const QString& folder);

// Every bitmap resource's name, in ascending byte order ("2_BW_16_23_79" before
// "2_BW_3_31_2"), which is the order a resource enumeration gives.
QStringList bitmapResourceNames();

// Loads a bitmap resource; raises text::Failure when there is none of that name or
// it cannot be decoded. A 24-bit bitmap comes back as Format_BGR888.
QImage loadBitmapResource(const QString& name);

// Reads a plain (uncompressed) device-independent bitmap file of 24 or 32 bits per
// pixel straight into a picture with the same row layout, Format_BGR888 or
// Format_ARGB32 (the fourth byte as alpha), without the image plugins; a null
// picture for a file of another kind or one that cannot be read.
QImage readBitmapFile(const QString& path);

// Sorts names by their bytes, not by locale or QDir rules.
void sortByteOrder(QStringList& names);

} // namespace vcl
