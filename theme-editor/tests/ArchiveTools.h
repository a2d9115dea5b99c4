#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace lumarq {

// What Python's zipfile, a reader no one here wrote, finds in an archive.
struct ArchiveMember {
    QString name;
    int method = -1; // 8: deflated, 0: stored
    QByteArray data;
};
std::vector<ArchiveMember> readArchive(const QString& archivePath);
QStringList memberNames(const QString& archivePath);
QByteArray memberData(const QString& archivePath, const QString& member);

// Info-ZIP's "unzip -t" finds no error in the archive.
bool unzipTestPasses(const QString& archivePath);

// Runs a program; its exit code (-1 when it did not end normally) and its output.
struct ToolResult {
    int exitCode = -1;
    QString output;
};
ToolResult runTool(const QString& program, const QStringList& arguments, const QString& folder = {});

} // namespace lumarq
