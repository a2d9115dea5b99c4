#pragma once

// The base language's conversions and text functions whose rules the programs rely
// on, with its errors: a text that is no number is a type mismatch (13), a number
// outside the target's range an overflow (6), and conversions to whole numbers round
// halves to the even neighbour.

#include <QString>

#include <cstdint>
#include <optional>

namespace forms {

// The number a text holds: decimal with an optional sign, fraction and exponent, or
// "&H" / "&O" followed by hexadecimal or octal digits, with blanks around it.
std::optional<double> numberIn(const QString& text);
bool IsNumeric(const QString& text);

std::int16_t CInt(double value);
std::int16_t CInt(const QString& text);
std::int32_t CLng(double value);
std::int32_t CLng(const QString& text);

// A whole number that must fit 16 bits, as the result of 16-bit arithmetic.
std::int16_t checkedInteger(std::int64_t value);

// Only spaces are removed; tabs and other blanks stay.
QString LTrim(const QString& text);
QString RTrim(const QString& text);
QString Trim(const QString& text);
// The first length characters; error 5 for a negative length.
QString Left(const QString& text, std::int64_t length);

// The last part of a path, "/" and "\" both separating; "" for a path that ends
// with a separator.
QString GetFileName(const QString& path);

} // namespace forms
