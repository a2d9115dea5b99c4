/*
 * Lets GoogleTest print a QString in quotes and a QStringList as a braced, comma-separated list,
 * through PrintTo overloads found by argument-dependent lookup.
 */
#pragma once

// Readable texts in the tests' failure messages.

#include <QString>
#include <QStringList>

#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& list, std::ostream* out)
{
    *out << '{';
    for (qsizetype i = 0; i < list.size(); ++i) {
        *out << (i ? ", " : "");
        PrintTo(list.at(i), out);
    }
    *out << '}';
}
QT_END_NAMESPACE
