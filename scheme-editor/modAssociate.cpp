#include "scheme-editor/modAssociate.h"

#include "scheme-editor/Module1.h"
#include "scheme-editor/modReg.h"

#include "platform/text/Failure.h"
#include "platform/text/TextFile.h"
#include "platform/win32/Registry.h"
#include "platform/win32/Shell.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <array>
#include <optional>

using namespace win32;

namespace tavik {
namespace {

// Creates or opens the key below HKEY_CLASSES_ROOT and sets the value ("" for its
// default value); each call stands alone, so one that fails leaves the others to do
// their part.
void setClassesValue(const QString& keyPath, const QString& name, const QString& value)
{
    const std::optional<QByteArray> path = registryText(keyPath);
    const std::optional<QByteArray> valueName = registryText(name);
    const std::optional<QByteArray> data = registryText(value);
    HKEY key = 0;
    if (!path || !valueName || !data
        || RegCreateKeyExA(HKEY_CLASSES_ROOT, path->constData(), 0, nullptr, REG_OPTION_NON_VOLATILE,
               KEY_ALL_ACCESS, nullptr, &key, nullptr)
            != ERROR_SUCCESS)
        return;
    setTextValue(key, valueName->constData(), *data);
    RegCloseKey(key);
}

void setDefaultValue(const QString& keyPath, const QString& value)
{
    setClassesValue(keyPath, QString(), value);
}

void deleteKey(const QString& keyPath)
{
    if (const std::optional<QByteArray> path = registryText(keyPath))
        RegDeleteKeyA(HKEY_CLASSES_ROOT, path->constData());
}

void tellTheShell()
{
    // The event concerns no single item, so both item pointers are null.
    SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
}

// Strips plain spaces only; tabs stay. For "  %1 " first stops at 2 and last at 4, which leaves
// "%1"; a text of blanks alone ends with first equal to last and gives an empty string.
QString trimBlanks(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == u' ')
        ++first;
    while (last > first && text.at(last - 1) == u' ')
        --last;
    return text.mid(first, last - first);
}

} // namespace

void CreateAssociation(const QString& ProgID, const QString& Extension, const QString& Description,
    const QString& IconPath, const QString& CommandArgs)
{
    if (ProgID.isEmpty())
        return;
    setDefaultValue(ProgID, Description);
    setDefaultValue(Extension, ProgID);
    setDefaultValue(ProgID + QStringLiteral("\\shell\\open\\command"), openCommand(runningProgram(), CommandArgs));
    if (!IconPath.isEmpty())
        setDefaultValue(ProgID + QStringLiteral("\\DefaultIcon"), IconPath);
    tellTheShell();
}

void RemoveAssociation(const QString& ProgID, const QString& Extension)
{
    deleteKey(Extension);
    // The Windows call refuses to delete a key that still has subkeys on NT systems, hence Command
    // before Open and Open before Shell.
    for (const char* below : {"\\DefaultIcon", "\\Shell\\Open\\Command", "\\Shell\\Open", "\\Shell", ""})
        deleteKey(ProgID + QLatin1String(below));
    tellTheShell();
}

ProgramFile runningProgram()
{
    const QFileInfo program(QCoreApplication::applicationFilePath());
    return {withTrailingSeparator(program.absolutePath()), program.fileName()};
}

QString withTrailingSeparator(const QString& folder)
{
    // The root folder "/" already ends in the separator and is not doubled.
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

// The quotes keep a path with blanks together as one word. Folder "/opt/my apps/" and name "tavik"
// without arguments give "/opt/my apps/tavik" in quotes, then a space and %1.
QString openCommand(const ProgramFile& program, const QString& CommandArgs)
{
    const QString arguments = CommandArgs.isEmpty() ? QStringLiteral("%1") : trimBlanks(CommandArgs);
    return u'"' + program.folder + program.name + QStringLiteral("\" ") + arguments;
}

QString programIcon(const ProgramFile& program)
{
    return program.folder + program.name + QStringLiteral(",0");
}

namespace {

bool installed(const QString& desktopEntry)
{
    return !QStandardPaths::locate(QStandardPaths::ApplicationsLocation, desktopEntry).isEmpty();
}

// A desktop entry's id as xdg-mime takes one; anything else read back counts as none.
bool isDesktopEntryId(const QString& id)
{
    return id.endsWith(QLatin1String(".desktop")) && id.size() > 8 && !id.contains(u'/')
        && std::none_of(id.begin(), id.end(), [](QChar c) { return c.isSpace() || c.unicode() < 0x20; });
}

// The desktop's default for the type: "" for none; nothing when xdg-mime cannot run.
std::optional<QString> desktopDefault()
{
    const std::optional<win32::ProgramRun> run
        = runProgram(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), SchemeMimeType});
    if (!run)
        return std::nullopt;
    const QString id = QString::fromUtf8(run->output).trimmed();
    return run->exitCode == 0 && isDesktopEntryId(id) ? id : QString();
}

bool makeDesktopDefault(const QString& desktopEntry)
{
    const std::optional<win32::ProgramRun> run
        = runProgram(QStringLiteral("xdg-mime"), {QStringLiteral("default"), desktopEntry, SchemeMimeType});
    return run && run->exitCode == 0;
}

void keepPreviousDefault(const QString& previous)
{
    setClassesValue(SchemeProgID, DesktopDefaultValue, previous);
}

DesktopFailure removeTavikDefault()
{
    const QString path = mimeAppsListPath();
    if (!QFileInfo::exists(path))
        return DesktopFailure::None;
    try {
        // Far beyond any list a desktop writes.
        const QByteArray list = text::readFile(path, 16 << 20);
        const QByteArray without = withoutTavikDefault(list);
        if (without != list)
            text::writeFileAtomic(path, without);
        return DesktopFailure::None;
    } catch (const text::Failure&) {
        return DesktopFailure::ListNotWritten;
    }
}

QByteArray trimmed(QByteArrayView text)
{
    return text.trimmed().toByteArray();
}

} // namespace

DesktopFailure setDesktopDefault()
{
    if (!installed(DesktopEntry))
        return DesktopFailure::NotInstalled;
    const std::optional<QString> previous = desktopDefault();
    if (!previous)
        return DesktopFailure::XdgMime;
    if (!previous->isEmpty() && *previous != DesktopEntry)
        keepPreviousDefault(*previous);
    return makeDesktopDefault(DesktopEntry) ? DesktopFailure::None : DesktopFailure::XdgMime;
}

QString previousDesktopDefault()
{
    return GetClassesRootValue(SchemeProgID, DesktopDefaultValue, ValueKind::Text).toText();
}

DesktopFailure restoreDesktopDefault(const QString& previous)
{
    if (!isDesktopEntryId(previous) || previous == DesktopEntry || !installed(previous))
        return removeTavikDefault();
    const std::optional<QString> current = desktopDefault();
    if (current && *current != DesktopEntry)
        return DesktopFailure::None;
    if (current && makeDesktopDefault(previous))
        return DesktopFailure::None;
    // Kept for the next untick, once xdg-mime works.
    keepPreviousDefault(previous);
    return DesktopFailure::XdgMime;
}

QString mimeAppsListPath()
{
    return win32::configHome() + QStringLiteral("/mimeapps.list");
}

// Lines are compared as the desktop's key files have them: blanks around the key, the
// "=" and each program of the list do not count; groups and comments stay as they are.
QByteArray withoutTavikDefault(const QByteArray& list)
{
    const QByteArray key = SchemeMimeType.toUtf8();
    const QByteArray entry = DesktopEntry.toUtf8();
    QByteArray out;
    bool inDefaults = false;
    bool changed = false;
    qsizetype start = 0;
    while (start < list.size()) {
        qsizetype end = list.indexOf('\n', start);
        end = end < 0 ? list.size() : end + 1;
        const QByteArrayView line = QByteArrayView(list).sliced(start, end - start);
        start = end;
        const QByteArray content = trimmed(line);
        if (content.startsWith('[')) {
            inDefaults = content == "[Default Applications]";
        } else if (inDefaults && !content.startsWith('#')) {
            const qsizetype equals = content.indexOf('=');
            if (equals > 0 && trimmed(QByteArrayView(content).first(equals)) == key) {
                QList<QByteArray> kept;
                bool found = false;
                for (const QByteArray& program : content.sliced(equals + 1).split(';')) {
                    const QByteArray name = program.trimmed();
                    if (name == entry)
                        found = true;
                    else if (!name.isEmpty())
                        kept << name;
                }
                if (found) {
                    changed = true;
                    if (!kept.isEmpty()) {
                        const QByteArray ending = line.endsWith('\n') ? (line.endsWith("\r\n") ? "\r\n" : "\n") : "";
                        out += key + '=' + kept.join(';') + ';' + ending;
                    }
                    continue;
                }
            }
        }
        out += line;
    }
    return changed ? out : list;
}

namespace {

struct DesktopTexts {
    const char* ticked; // before the reason
    const char* tickedEnd;
    const char* unticked;
    const char* notInstalled;
    const char* xdgMime;
    const char* listNotWritten; // before the file's name
    const char* title;
};

// In the order of InterfaceLanguage.
constexpr std::array<DesktopTexts, 3> DesktopNotices{{
    {"Plochu nelze nastavit, aby soubory *.col otevírala programem Tavik:",
        "Asociace je uložena jen v nastavení programu.",
        "Na ploše nelze vrátit předchozí program pro soubory *.col:",
        "Soubor plochy tavik.desktop programu Tavik není nainstalován.",
        "Program xdg-mime (balík xdg-utils) chybí nebo selhal.", "Soubor nelze uložit:", "Chyba"},
    {"The desktop cannot be set to open *.col files with Tavik:",
        "The association is kept in the program's settings only.",
        "The desktop's previous program for *.col files cannot be put back:",
        "Tavik's desktop entry tavik.desktop is not installed.",
        "The program xdg-mime (package xdg-utils) is missing or failed.", "The file cannot be saved:", "Error"},
    {"Der Desktop kann nicht eingestellt werden, *.col-Dateien mit Tavik zu öffnen:",
        "Die Assoziation bleibt nur in den Einstellungen des Programms.",
        "Das vorherige Programm des Desktops für *.col-Dateien kann nicht wiederhergestellt werden:",
        "Der Desktop-Eintrag tavik.desktop von Tavik ist nicht installiert.",
        "Das Programm xdg-mime (Paket xdg-utils) fehlt oder ist fehlgeschlagen.",
        "Die Datei kann nicht gespeichert werden:", "Fehler"},
}};

} // namespace

SettingsNotice desktopNotice(const QString& language, bool ticked, DesktopFailure failure)
{
    const DesktopTexts& texts = textsOrCzech(language, DesktopNotices);
    QString reason;
    switch (failure) {
    case DesktopFailure::None:
        return {};
    case DesktopFailure::NotInstalled:
        reason = QString::fromUtf8(texts.notInstalled);
        break;
    case DesktopFailure::XdgMime:
        reason = QString::fromUtf8(texts.xdgMime);
        break;
    case DesktopFailure::ListNotWritten:
        reason = QString::fromUtf8(texts.listNotWritten) + QStringLiteral("\r\n") + mimeAppsListPath();
        break;
    }
    QString text = QString::fromUtf8(ticked ? texts.ticked : texts.unticked) + QStringLiteral("\r\n") + reason;
    if (ticked)
        text += QStringLiteral("\r\n\r\n") + QString::fromUtf8(texts.tickedEnd);
    return {text, QString::fromUtf8(texts.title)};
}

} // namespace tavik
