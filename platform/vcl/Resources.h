#pragma once

#include <QImage>
#include <QStringList>

namespace vcl {

// The program's bitmap resources: image files in one Qt resource folder, named by
// the resource name ("INT_CHECKED" is INT_CHECKED.png there).
void setBitmapResourceFolder(const QString& folder);

// Every bitmap resource's name, in ascending byte order ("2_BW_16_23_79" before
// "2_BW_3_31_2"), which is the order a resource enumeration gives.
QStringList bitmapResourceNames();

// Loads a bitmap resource; raises text::Failure when there is none of that name or
// it cannot be decoded.
QImage loadBitmapResource(const QString& name);

// Sorts names by their bytes, not by locale or QDir rules.
void sortByteOrder(QStringList& names);

} // namespace vcl
