#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <variant>

namespace tavik {

// What the settings store and the processor description hand back: nothing, a text
// or a 32-bit number. Callers read it as text, so nothing reads as "".
class Variant {
public:
    Variant() = default;
    Variant(QString text)
        : value_(std::move(text))
    {
    }
    Variant(std::int32_t number)
        : value_(number)
    {
    }

    bool isEmpty() const { return std::holds_alternative<std::monostate>(value_); }
    bool isText() const { return std::holds_alternative<QString>(value_); }
    bool isNumber() const { return std::holds_alternative<std::int32_t>(value_); }

    // "" when empty, a number in decimal.
    QString toText() const;
    // 0 when empty; a text only when it holds a whole number in range, blanks around
    // it allowed.
    std::optional<std::int32_t> toNumber() const;

    friend bool operator==(const Variant&, const Variant&) = default;

private:
    std::variant<std::monostate, QString, std::int32_t> value_;
};

} // namespace tavik
