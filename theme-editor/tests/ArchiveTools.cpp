/*
 * Looks into archives with outside programs, so that the tests do not judge an archive with the
 * editor's own code. Each check starts a process, waits for it and works on its output; the lookup
 * by name and the list of names both go through the Python reader. A tool that fails is recorded
 * as a test failure without stopping the test, so callers go on with whatever was decoded,
 * possibly nothing.
 */
#include "ArchiveTools.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

namespace lumarq {

ToolResult runTool(const QString& program, const QStringList& arguments, const QString& folder)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.start(program, arguments);
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAll())};
}

std::vector<ArchiveMember> readArchive(const QString& archivePath)
{
    // Base64 carries any bytes through the JSON text. On a bad checksum sys.exit with a text ends
    // Python with code 1, which the exit code check below reports.
    static const char* script = R"(
import base64, json, sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
    if z.testzip() is not None:
        sys.exit('bad checksum')
    print(json.dumps([[i.filename, i.compress_type, base64.b64encode(z.read(i)).decode()] for i in z.infolist()]))
)";
    const ToolResult result = runTool(QStringLiteral("python3"), {QStringLiteral("-c"), QLatin1String(script), archivePath});
    EXPECT_EQ(result.exitCode, 0) << result.output.toStdString();
    std::vector<ArchiveMember> members;
    // Output that is not JSON parses to a null document, whose array is empty, so the loop adds no
    // members.
    for (const QJsonValue& entry : QJsonDocument::fromJson(result.output.toUtf8()).array()) {
        const QJsonArray fields = entry.toArray();
        members.push_back({fields.at(0).toString(), fields.at(1).toInt(),
                           QByteArray::fromBase64(fields.at(2).toString().toLatin1())});
    }
    return members;
}

QStringList memberNames(const QString& archivePath)
{
    QStringList names;
    for (const ArchiveMember& member : readArchive(archivePath))
        names << member.name;
    return names;
}

QByteArray memberData(const QString& archivePath, const QString& member)
{
    for (const ArchiveMember& m : readArchive(archivePath))
        if (m.name == member)
            return m.data;
    ADD_FAILURE() << "no member " << member.toStdString();
    return {};
}

bool unzipTestPasses(const QString& archivePath)
{
    const ToolResult result = runTool(QStringLiteral("unzip"), {QStringLiteral("-t"), archivePath});
    EXPECT_EQ(result.exitCode, 0) << result.output.toStdString();
    return result.exitCode == 0 && result.output.contains(QLatin1String("No errors detected"));
}

} // namespace lumarq
