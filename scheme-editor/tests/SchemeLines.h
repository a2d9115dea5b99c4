#pragma once

// Scheme files for the tests, as lines: Tavik's own and Lumarq's, with every element
// different.

#include "scheme-editor/SchemeFile.h"

#include "platform/text/CodePage.h"
#include "platform/text/TextFile.h"

#include <QByteArray>
#include <QStringList>

namespace tavik::testing {

// Element k as "k 2k 255-k 100": every element different, every channel in range.
inline QStringList colourLines()
{
    QStringList lines;
    for (int k = 1; k <= ElementCount; ++k)
        lines << QStringLiteral("%1 %2 %3 100").arg(k).arg(2 * k).arg(255 - k);
    return lines;
}

inline ColorValue colourOf(int k)
{
    return win32::RGB(static_cast<win32::BYTE>(k), static_cast<win32::BYTE>(2 * k), static_cast<win32::BYTE>(255 - k));
}

inline QStringList tavikLines(const QString& name = QStringLiteral("Blue Tavik"))
{
    return QStringList {QStringLiteral("ColourScheme"), name, QStringLiteral("Data")} + colourLines();
}

// Lumarq's dialect: the name on the keyword's line, ID and Version, three-digit
// numbers, element 11 transparent.
inline QStringList lumarqLines(const QString& version)
{
    QStringList lines {QStringLiteral("ColourScheme Summer"), QStringLiteral("ID 0"),
        QStringLiteral("Version ") + version, QStringLiteral("Data")};
    for (int k = 1; k <= ElementCount; ++k)
        lines << QStringLiteral("%1 %2 %3 %4")
                     .arg(k, 3, 10, QLatin1Char('0'))
                     .arg(2 * k, 3, 10, QLatin1Char('0'))
                     .arg(255 - k, 3, 10, QLatin1Char('0'))
                     .arg(k == 11 ? QStringLiteral("000") : QStringLiteral("100"));
    return lines;
}

inline QByteArray fileOf(const QStringList& lines)
{
    return text::toAnsi(text::joinLines(lines));
}

inline QStringList replaced(QStringList lines, int index, const QString& line)
{
    lines[index] = line;
    return lines;
}

inline QStringList inserted(QStringList lines, int index, const QString& line)
{
    lines.insert(index, line);
    return lines;
}

// Line 3 + k - 1 of a Tavik file holds element k.
constexpr int lineOf(int element)
{
    return 2 + element;
}

} // namespace tavik::testing
