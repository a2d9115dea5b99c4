/*
 * Prints QString and Variant values for GoogleTest, which finds PrintTo by argument-dependent
 * lookup, so each overload stands in the namespace of its type.
 */
#pragma once

// Readable values in the tests' failure messages.

#include "scheme-editor/Variant.h"

#include <QString>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace tavik {

inline void PrintTo(const Variant& value, std::ostream* out)
{
    // Tested first, so that an empty value differs from an empty text, printed as "".
    if (value.isEmpty())
        *out << "(empty)";
    else if (value.isNumber())
        *out << value.toText().toStdString();
    else
        ::PrintTo(value.toText(), out);
}

} // namespace tavik
