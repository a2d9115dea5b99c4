/*
 * Builds the exception that carries its message both as a QString and as UTF-8, and words file
 * errors from an errno value.
 */
#include "platform/text/Failure.h"

#include <cstring>

namespace text {

// what() returns a pointer into utf8_, so the bytes are stored with the exception. They are made
// from message_, which must stay declared before utf8_.
Failure::Failure(QString message)
    : message_(std::move(message))
    , utf8_(message_.toUtf8())
{
}

void throwFileError(const char* what, const QString& path, int errorNumber)
{
    // The three-argument arg() fills all places in one pass, so a path containing "%3" is not
    // expanded again.
    throw Failure(QStringLiteral("%1 \"%2\". %3")
                      .arg(QString::fromLatin1(what), path,
                           QString::fromLocal8Bit(std::strerror(errorNumber))));
}

} // namespace text
