#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

namespace assets {

// Collects the generated pictures; a name may hold a folder ("bitmaps/INT_CHECKED").
struct Output {
    QString folder;
    QStringList files;
    void add(const QString& name, const QImage& image);
};

void drawLumarq(Output& out);
// The preview's layer pictures under bitmaps/ (LumarqScenes.cpp).
void drawLumarqScenes(Output& out);

} // namespace assets
