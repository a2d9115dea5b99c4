/*
 * Converts a Variant to text or to a number by asking which alternative it holds; the empty state
 * gives "" or 0.
 */
#include "scheme-editor/Variant.h"

namespace tavik {

QString Variant::toText() const
{
    if (const auto* text = std::get_if<QString>(&value_))
        return *text;
    if (const auto* number = std::get_if<std::int32_t>(&value_))
        return QString::number(*number);
    return QString();
}

std::optional<std::int32_t> Variant::toNumber() const
{
    if (const auto* number = std::get_if<std::int32_t>(&value_))
        return *number;
    // An empty text fails toInt and gives nullopt, while an empty Variant gives 0.
    if (const auto* text = std::get_if<QString>(&value_)) {
        bool ok = false;
        const int number = text->trimmed().toInt(&ok, 10);
        return ok ? std::optional<std::int32_t>(number) : std::nullopt;
    }
    return 0;
}

} // namespace tavik
