// Extraction of an archive held in memory: whatever the bytes, nothing but regular files
// may appear, and only inside the destination folder.
#include "platform/text/Failure.h"
#include "platform/zip/Zipper.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir root;
    const QString folder = root.filePath("out");
    QDir().mkpath(folder);

    archive::Zipper zipper;
    zipper.setDestination(folder);
    try {
        zipper.unzip(QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    } catch (const text::Failure&) {
    }

    const QDir::Filters everything = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    if (QDir(root.path()).entryList(everything) != QStringList{"out"})
        std::abort();
    for (const QFileInfo& entry : QDir(folder).entryInfoList(everything)) {
        if (!entry.isFile() || entry.isSymLink())
            std::abort();
        QFile::remove(entry.filePath());
    }
    return 0;
}
