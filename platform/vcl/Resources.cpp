#include "platform/vcl/Resources.h"

#include "platform/text/Failure.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace vcl {
namespace {

QString& resourceFolder()
{
    static QString folder;
    return folder;
}

QString pathOf(const QString& name)
{
    return resourceFolder() + u'/' + name + QStringLiteral(".png");
}

} // namespace

void setBitmapResourceFolder(const QString& folder)
{
    resourceFolder() = folder;
}

void sortByteOrder(QStringList& names)
{
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.toUtf8() < b.toUtf8(); });
}

QStringList bitmapResourceNames()
{
    QStringList names;
    const QFileInfoList entries = QDir(resourceFolder()).entryInfoList(QDir::Files, QDir::NoSort);
    for (const QFileInfo& entry : entries)
        if (entry.suffix() == QLatin1String("png"))
            names << entry.completeBaseName();
    sortByteOrder(names);
    return names;
}

QImage loadBitmapResource(const QString& name)
{
    const QString path = pathOf(name);
    if (!QFileInfo::exists(path))
        throw text::Failure(QStringLiteral("Resource %1 not found").arg(name));
    QImage image(path);
    if (image.isNull())
        throw text::Failure(QStringLiteral("Bitmap image is not valid (%1)").arg(name));
    return image;
}

} // namespace vcl
