// The build installed into a temporary prefix, looked at as the desktop looks at it:
// the desktop entries, the MIME type of ".col" files, the databases and the icons.

#include "scheme-editor/modAssociate.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <optional>

namespace {

struct Finished {
    int exitCode = -1;
    QString output; // standard output and errors
};

Finished run(const QString& program, const QStringList& arguments,
    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAll())};
}

QString textOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The entry's lines that start with the key and "=".
QStringList linesOf(const QString& entry, const QString& key)
{
    QStringList found;
    for (const QString& line : textOf(entry).split(u'\n'))
        if (line.startsWith(key + u'='))
            found << line;
    return found;
}

// A tool of the desktop, where this system has it.
std::optional<QString> tool(const char* name)
{
    const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
    return path.isEmpty() ? std::nullopt : std::optional(path);
}

void expectValidEntry(const QString& entry)
{
    if (const std::optional<QString> validate = tool("desktop-file-validate")) {
        const Finished checked = run(*validate, {entry});
        EXPECT_EQ(checked.exitCode, 0) << checked.output.toStdString();
        EXPECT_EQ(checked.output.toStdString(), "") << entry.toStdString();
    }
}

class Install : public ::testing::Test {
protected:
    // The build installed under the prefix, and under DESTDIR when one is given.
    static void install(const QString& prefix, const QString& destdir = QString())
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DESTDIR"));
        if (!destdir.isEmpty())
            environment.insert(QStringLiteral("DESTDIR"), destdir);
        const Finished installed = run(QStringLiteral(CMAKE_COMMAND),
            {QStringLiteral("--install"), QStringLiteral(BUILD_FOLDER), QStringLiteral("--prefix"), prefix}, environment);
        ASSERT_EQ(installed.exitCode, 0) << installed.output.toStdString();
        EXPECT_FALSE(installed.output.contains(QLatin1String("Warning"))) << installed.output.toStdString();
    }

    QString path(const QString& name) const { return folder_.filePath(name); }

private:
    QTemporaryDir folder_;
};

// Exec names the program by the path it was installed to, whether or not that bin is
// on PATH, and both entries are valid desktop entries.
TEST_F(Install, EachEntryStartsTheProgramWhereItWasInstalled)
{
    const QString prefix = path(QStringLiteral("prefix"));
    install(prefix);
    const struct {
        const char* program;
        const char* arguments;
    } cases[] = {{"tavik", " %f"}, {"lumarq", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        const QString program = prefix + QStringLiteral("/bin/") + QString::fromLatin1(c.program);
        const QString entry
            = prefix + QStringLiteral("/share/applications/") + QString::fromLatin1(c.program) + QStringLiteral(".desktop");
        EXPECT_EQ(linesOf(entry, QStringLiteral("Exec")),
            QStringList{QStringLiteral("Exec=") + program + QString::fromLatin1(c.arguments)});
        EXPECT_TRUE(QFileInfo(program).isExecutable());
        expectValidEntry(entry);
    }
    // Lumarq's sound module, where the program looks for it.
    EXPECT_TRUE(QFileInfo(prefix + QStringLiteral("/bin/" SOUND_MODULE_FROM_BIN)).isFile());
    // The entry the association makes the default, for the type it names.
    const QString tavik = prefix + QStringLiteral("/share/applications/") + tavik::DesktopEntry;
    EXPECT_EQ(linesOf(tavik, QStringLiteral("MimeType")),
        QStringList{QStringLiteral("MimeType=") + tavik::SchemeMimeType + u';'});
}

// A package built into DESTDIR: the files land below it, the entry names the program
// where the package puts it (quoted as the key's rules ask), and the databases are the
// package's to update.
TEST_F(Install, UnderDestdirTheEntryNamesTheFinalPlace)
{
    const QString prefix = QString::fromUtf8("/opt/Jan Novák's 100% $tools");
    const QString stage = path(QStringLiteral("stage"));
    install(prefix, stage);
    const QString entry = stage + prefix + QStringLiteral("/share/applications/tavik.desktop");
    EXPECT_EQ(linesOf(entry, QStringLiteral("Exec")),
        QStringList{QString::fromUtf8("Exec=\"/opt/Jan Novák's 100%% \\\\$tools/bin/tavik\" %f")});
    EXPECT_TRUE(QFileInfo(stage + prefix + QStringLiteral("/bin/tavik")).isExecutable());
    expectValidEntry(entry);
    EXPECT_FALSE(QFileInfo::exists(stage + prefix + QStringLiteral("/share/mime/mime.cache")));
    EXPECT_FALSE(QFileInfo::exists(stage + prefix + QStringLiteral("/share/applications/mimeinfo.cache")));
}

// The globs of the MIME type named so in a shared-mime-info package file.
QStringList globsOf(const QString& file, const QString& type)
{
    QFile xml(file);
    if (!xml.open(QIODevice::ReadOnly))
        return {QStringLiteral("(no file)")};
    QXmlStreamReader reader(&xml);
    QStringList globs;
    bool inType = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("mime-type"))
            inType = reader.attributes().value(QLatin1String("type")) == type;
        else if (reader.isStartElement() && reader.name() == QLatin1String("glob") && inType)
            globs << reader.attributes().value(QLatin1String("pattern")).toString();
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return globs;
}

// Matched as shared-mime-info matches a glob without case-sensitive="true".
bool anyMatches(const QStringList& globs, const QString& fileName)
{
    for (const QString& glob : globs)
        if (QRegularExpression(QRegularExpression::wildcardToRegularExpression(glob),
                QRegularExpression::CaseInsensitiveOption)
                .match(fileName)
                .hasMatch())
            return true;
    return false;
}

// The MIME type of ".col" files is the one the association makes Tavik the default
// for, and once installed the prefix's databases know it and Tavik's entry for it, so
// that the desktop opens a double-clicked scheme with Tavik.
TEST_F(Install, TheDesktopKnowsColFilesAndThatTavikOpensThem)
{
    const QString prefix = path(QStringLiteral("prefix"));
    install(prefix);
    const QString share = prefix + QStringLiteral("/share");
    const QStringList globs = globsOf(share + QStringLiteral("/mime/packages/tavik-mime.xml"), tavik::SchemeMimeType);
    EXPECT_TRUE(anyMatches(globs, QStringLiteral("blue.col"))) << globs.join(u' ').toStdString();
    EXPECT_TRUE(anyMatches(globs, QStringLiteral("BLUE.COL")));
    EXPECT_FALSE(anyMatches(globs, QStringLiteral("blue.colx")));
    EXPECT_FALSE(anyMatches(globs, QStringLiteral("blue.col.txt")));

    if (tool("update-mime-database")) {
        EXPECT_TRUE(textOf(share + QStringLiteral("/mime/globs2"))
                        .contains(u':' + tavik::SchemeMimeType + QStringLiteral(":*.col\n")));
    }
    if (tool("update-desktop-database")) {
        EXPECT_TRUE(textOf(share + QStringLiteral("/applications/mimeinfo.cache"))
                        .contains(tavik::SchemeMimeType + u'=' + tavik::DesktopEntry + u';'));
    }
    // The desktop's own answer, for a user whose data folder is the prefix's.
    if (const std::optional<QString> gio = tool("gio")) {
        QProcessEnvironment user = QProcessEnvironment::systemEnvironment();
        user.insert(QStringLiteral("XDG_DATA_HOME"), share);
        user.insert(QStringLiteral("XDG_DATA_DIRS"), path(QStringLiteral("system")));
        user.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("config")));
        const Finished answer = run(*gio, {QStringLiteral("mime"), tavik::SchemeMimeType}, user);
        EXPECT_EQ(answer.exitCode, 0) << answer.output.toStdString();
        EXPECT_TRUE(answer.output.contains(tavik::DesktopEntry)) << answer.output.toStdString();
        QFile scheme(path(QStringLiteral("blue.col")));
        ASSERT_TRUE(scheme.open(QIODevice::WriteOnly));
        scheme.write("0 0 255 100\n");
        scheme.close();
        const Finished type = run(*gio, {QStringLiteral("info"), QStringLiteral("-a"), QStringLiteral("standard::content-type"),
                                       scheme.fileName()}, user);
        EXPECT_TRUE(type.output.contains(tavik::SchemeMimeType)) << type.output.toStdString();
    }
}

// Each program's icon at every size the desktop looks for in hicolor, drawn at that
// size.
TEST_F(Install, IconsAtEveryHicolorSize)
{
    const QString prefix = path(QStringLiteral("prefix"));
    install(prefix);
    for (const char* program : {"tavik", "lumarq"})
        for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
            SCOPED_TRACE(::testing::Message() << program << " at " << size);
            const QImage icon(prefix + QStringLiteral("/share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(program));
            ASSERT_EQ(icon.size(), QSize(size, size));
            int opaque = 0;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x)
                    opaque += qAlpha(icon.pixel(x, y)) == 255;
            // The phone covers a good part of it at every size.
            EXPECT_GT(opaque, size * size / 8);
        }
}

} // namespace
