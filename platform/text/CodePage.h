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

// Whether the bytes are well-formed UTF-8: no overlong forms, no halves of surrogate
// pairs, nothing past U+10FFFF, no sequence cut short.
bool isValidUtf8(const QByteArray& bytes);

// The text of a document the programs write in the ANSI code page, which may come
// from a Windows machine: in the code page ANSI_CODEPAGE names when it is set; else as
// UTF-8 when the bytes are valid UTF-8; else in fallbackCodePage, the Windows code page
// the program's users write in. Only bytes the chosen code page leaves undefined become
// U+FFFD. A UTF-8 byte-order mark stays as U+FEFF for the reader to judge. Raises
// Failure when iconv does not know the code page.
QString decodeDocument(const QByteArray& bytes, const QByteArray& fallbackCodePage);

} // namespace text
