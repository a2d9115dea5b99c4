// asset_generator <program> <folder>: draws the program's pictures into the folder
// and writes the Qt resource file that lists them.
#include "assets/Generator.h"
#include "assets/TavikDrawing.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>

namespace assets {

void Output::add(const QString& name, const QImage& image)
{
    const QString file = name + QStringLiteral(".png");
    if (!image.save(QDir(folder).filePath(file), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        std::exit(1);
    }
    files << file;
}

} // namespace assets

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: asset_generator <program> <folder>\n");
        return 2;
    }
    const QString program = QString::fromLocal8Bit(argv[1]);
    assets::Output out;
    out.folder = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(out.folder);
    if (program == QLatin1String("lumarq")) {
        assets::drawLumarq(out);
    } else if (program == QLatin1String("tavik")) {
        assets::drawTavik(out);
    } else {
        std::fprintf(stderr, "unknown program %s\n", argv[1]);
        return 2;
    }
    QFile qrc(QDir(out.folder).filePath(program + QStringLiteral(".qrc")));
    if (!qrc.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    QTextStream stream(&qrc);
    stream << "<RCC>\n  <qresource prefix=\"/" << program << "\">\n";
    for (const QString& file : out.files)
        stream << "    <file>" << file << "</file>\n";
    stream << "  </qresource>\n</RCC>\n";
    return 0;
}
