#pragma once

#include <QByteArray>
#include <QString>

namespace text {

// The "ANSI code page" of the programs' text files. It is the locale's character set
// (UTF-8 on a usual system; the plain C locale counts as UTF-8 too), unless the
// environment variable ANSI_CODEPAGE names another one for iconv, such as CP1250
// for files shared with Windows users.
QByteArray ansiCodePage();

// Conversions through iconv. A character the code page cannot hold becomes "?";
// bytes that are not valid in it become U+FFFD.
QByteArray toAnsi(const QString& text);
QString fromAnsi(const QByteArray& bytes);

QByteArray encode(const QString& text, const QByteArray& codePage);
QString decode(const QByteArray& bytes, const QByteArray& codePage);

} // namespace text
