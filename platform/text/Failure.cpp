/*
 * Holds the message as QString for message() and as UTF-8 for what(), and builds the texts for
 * failed file operations.
 */
#include "platform/text/Failure.h"

#include <cstring>

namespace text {

// utf8_ is made from message_, as the parameter has been moved from; this relies on message_ being
// declared first.
Failure::Failure(QString message)
    : message_(std::move(message))
    , utf8_(message_.toUtf8())
{
}

QString fileErrorText(const char* what, const QString& path, int errorNumber)
{
    return QStringLiteral("%1 \"%2\". %3")
        .arg(QString::fromLatin1(what), path, QString::fromLocal8Bit(std::strerror(errorNumber)));
}

void throwFileError(const char* what, const QString& path, int errorNumber)
{
    throw Failure(fileErrorText(what, path, errorNumber));
}

} // namespace text
