/*
 * Holds a file as plain lines and answers each section query by scanning them from the top. Both
 * ways of building the object go through fromText(), so they split lines alike.
 */
#include "platform/vcl/IniFile.h"

#include "platform/text/CodePage.h"
#include "platform/text/Failure.h"
#include "platform/text/TextFile.h"

#include <optional>

namespace vcl {
namespace {

// The name of the section a line opens, if it opens one.
std::optional<QString> sectionName(const QString& line)
{
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(u'['))
        return std::nullopt;
    const qsizetype end = trimmed.indexOf(u']');
    // "[ Main ] x" gives "Main"; without a closing bracket, "[Main" gives the rest of the line.
    return trimmed.mid(1, end < 0 ? -1 : end - 1).trimmed();
}

} // namespace

IniFile::IniFile(const QString& fileName, qint64 maxBytes, const QByteArray& fallbackCodePage)
{
    try {
        *this = fromText(text::decodeDocument(text::readFile(fileName, maxBytes), fallbackCodePage));
    } catch (const text::Failure&) {
        lines_.clear();
    }
    // Set last, because the assignment above replaces the whole object, file name included; a
    // failed read keeps the name too.
    fileName_ = fileName;
}

IniFile IniFile::fromText(const QString& text)
{
    IniFile file;
    file.lines_ = text::splitLines(text);
    // A byte-order mark some editors put first would hide the first section.
    if (!file.lines_.isEmpty() && file.lines_.first().startsWith(QChar(0xfeff)))
        file.lines_.first().remove(0, 1);
    return file;
}

QStringList IniFile::readSectionValues(const QString& section) const
{
    QStringList entries;
    bool inside = false;
    for (const QString& line : lines_) {
        if (const std::optional<QString> name = sectionName(line)) {
            // The next header ends the search, so a second section of the same name is not merged
            // in.
            if (inside)
                break;
            inside = name->compare(section.trimmed(), Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inside)
            continue;
        const QString start = line.trimmed();
        if (start.isEmpty() || start.startsWith(u';'))
            continue;
        // Cut from the untrimmed line, so "a = b=c" becomes "a= b=c" with the value's blanks kept.
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            entries.append(start + u'=');
        else
            entries.append(line.left(equals).trimmed() + u'=' + line.mid(equals + 1));
    }
    return entries;
}

} // namespace vcl
