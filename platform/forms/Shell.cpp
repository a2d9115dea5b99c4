#include "platform/forms/Shell.h"

#include "platform/forms/Errors.h"
#include "platform/win32/Shell.h"

#include <QStringList>

namespace forms {
namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// The program's name ends at the first blank, or at its closing quote; backslashes
// are a path's there.
QString takeProgram(const QString& line, qsizetype& at)
{
    QString program;
    const bool quoted = at < line.size() && line.at(at) == u'"';
    if (quoted)
        ++at;
    while (at < line.size() && (quoted ? line.at(at) != u'"' : !isBlank(line.at(at))))
        program += line.at(at++);
    if (quoted && at < line.size())
        ++at;
    return program;
}

// 2n backslashes before a quote give n and the quote opens or closes a group; 2n + 1
// give n and a quote of the argument's own. Backslashes before anything else stay.
QStringList splitArguments(const QString& line, qsizetype at)
{
    QStringList arguments;
    QString current;
    bool inArgument = false;
    bool inQuotes = false;
    while (at < line.size()) {
        const QChar c = line.at(at);
        if (isBlank(c) && !inQuotes) {
            if (inArgument)
                arguments.append(current);
            current.clear();
            inArgument = false;
            ++at;
            continue;
        }
        inArgument = true;
        if (c == u'\\') {
            qsizetype backslashes = 0;
            while (at < line.size() && line.at(at) == u'\\') {
                ++backslashes;
                ++at;
            }
            if (at < line.size() && line.at(at) == u'"') {
                current += QString(backslashes / 2, u'\\');
                if (backslashes % 2 == 1) {
                    current += u'"';
                    ++at;
                }
            } else {
                current += QString(backslashes, u'\\');
            }
            continue;
        }
        if (c == u'"')
            inQuotes = !inQuotes;
        else
            current += c;
        ++at;
    }
    if (inArgument)
        arguments.append(current);
    return arguments;
}

} // namespace

double Shell(const QString& PathName, int WindowStyle)
{
    (void)WindowStyle;
    qsizetype at = 0;
    while (at < PathName.size() && isBlank(PathName.at(at)))
        ++at;
    const QString program = takeProgram(PathName, at);
    if (program.isEmpty())
        raiseError(errInvalidProcedureCall);
    const std::optional<qint64> started = win32::startProgram(program, splitArguments(PathName, at));
    if (!started)
        raiseError(errFileNotFound);
    return static_cast<double>(*started);
}

} // namespace forms
