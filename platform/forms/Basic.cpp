/*
 * Converts text to numbers and numbers to 16 or 32-bit integers, and cuts strings, raising the
 * language's errors where a value doesn't fit. Text conversions first parse to a double, then
 * share the rounding and range check of the numeric ones. Only numberIn and IsNumeric report
 * unusable text without raising an error.
 */
#include "platform/forms/Basic.h"

#include "platform/forms/Errors.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace forms {
namespace {

std::optional<double> radixNumber(const QString& digits, int base)
{
    if (digits.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qulonglong value = digits.toULongLong(&ok, base);
    if (!ok || value > 0xFFFFFFFFull)
        return std::nullopt;
    // Like the language, hexadecimal and octal literals are 16 or 32-bit signed values.
    if (value <= 0xFFFF)
        return static_cast<double>(static_cast<std::int16_t>(value));
    // Examples: &HFFFF took the 16-bit branch and gave -1, &H10000 gives 65536 here, and
    // &HFFFFFFFF gives -1 again.
    return static_cast<double>(static_cast<std::int32_t>(value));
}

template <typename Whole>
Whole wholeNumber(double value)
{
    // Under the default rounding mode halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
    // Rounding comes before the range check, so for 16 bits 32767.4 fits while 32767.5 becomes
    // 32768 and overflows.
    const double rounded = std::nearbyint(value);
    if (!std::isfinite(rounded) || rounded < std::numeric_limits<Whole>::min() || rounded > std::numeric_limits<Whole>::max())
        raiseError(errOverflow);
    return static_cast<Whole>(rounded);
}

double numberOrMismatch(const QString& text)
{
    const std::optional<double> number = numberIn(text);
    if (!number)
        raiseError(errTypeMismatch);
    return *number;
}

} // namespace

std::optional<double> numberIn(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(QLatin1String("&H"), Qt::CaseInsensitive))
        return radixNumber(trimmed.mid(2), 16);
    if (trimmed.startsWith(QLatin1String("&O"), Qt::CaseInsensitive))
        return radixNumber(trimmed.mid(2), 8);
    if (trimmed.isEmpty() || trimmed.contains(u' '))
        return std::nullopt;
    bool ok = false;
    // The C locale keeps "." as the decimal point whatever the user's settings.
    const double value = QLocale::c().toDouble(trimmed, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool IsNumeric(const QString& text)
{
    return numberIn(text).has_value();
}

std::int16_t CInt(double value)
{
    return wholeNumber<std::int16_t>(value);
}

std::int16_t CInt(const QString& text)
{
    return CInt(numberOrMismatch(text));
}

std::int32_t CLng(double value)
{
    return wholeNumber<std::int32_t>(value);
}

std::int32_t CLng(const QString& text)
{
    return CLng(numberOrMismatch(text));
}

std::int16_t checkedInteger(std::int64_t value)
{
    if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max())
        raiseError(errOverflow);
    return static_cast<std::int16_t>(value);
}

QString LTrim(const QString& text)
{
    qsizetype start = 0;
    while (start < text.size() && text[start] == u' ')
        ++start;
    return text.mid(start);
}

QString RTrim(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ')
        --end;
    return text.left(end);
}

QString Trim(const QString& text)
{
    return LTrim(RTrim(text));
}

QString Left(const QString& text, std::int64_t length)
{
    if (length < 0)
        raiseError(errInvalidProcedureCall);
    // Clamped while still 64 bits wide, so a huge length can't be cut down by the cast.
    return text.left(static_cast<qsizetype>(std::min<std::int64_t>(length, text.size())));
}

QString GetFileName(const QString& path)
{
    // With no separator both searches give -1, and mid(0) returns the whole path.
    const qsizetype separator = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(separator + 1);
}

} // namespace forms
