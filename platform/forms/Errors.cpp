/*
 * Throws numbered errors and turns caught failures back into them. Raising fills in number, source
 * and text, and trapping recovers them by a dynamic cast, so the number survives being caught as
 * the base class.
 */
#include "platform/forms/Errors.h"

#include "platform/forms/Program.h"

namespace forms {

// The base is initialised first and still sees the whole description; the last initialiser then
// moves it away.
Error::Error(std::int32_t number, QString source, QString description)
    : text::Failure(description)
    , number_(number)
    , source_(std::move(source))
    , description_(std::move(description))
{
}

QString standardDescription(std::int32_t number)
{
    switch (number) {
    case errInvalidProcedureCall:
        return QStringLiteral("Invalid procedure call or argument");
    case errOverflow:
        return QStringLiteral("Overflow");
    case errSubscriptOutOfRange:
        return QStringLiteral("Subscript out of range");
    case errTypeMismatch:
        return QStringLiteral("Type mismatch");
    case errFileNotFound:
        return QStringLiteral("File not found");
    case errNoSuchArrayElement:
        return QStringLiteral("Control array element doesn't exist");
    case errObjectNotAnArray:
        return QStringLiteral("Object not an array");
    case errInvalidPropertyValue:
        return QStringLiteral("Invalid property value");
    case errInvalidPropertyArrayIndex:
        return QStringLiteral("Invalid property array index");
    case errFormAlreadyDisplayed:
        return QStringLiteral("Form already displayed; can't show modally");
    case errInvalidPicture:
        return QStringLiteral("Invalid picture");
    case errKeyInUse:
        return QStringLiteral("This key is already associated with an element of this collection");
    case errCancelSelected:
        return QStringLiteral("Cancel was selected.");
    case errIndexOutOfBounds:
        return QStringLiteral("Index out of bounds");
    case errElementNotFound:
        return QStringLiteral("Element not found");
    case errKeyNotUnique:
        return QStringLiteral("Key is not unique in collection");
    // Numbers a component derives from vbObjectError end up here, as does 0.
    default:
        return QStringLiteral("Application-defined or object-defined error");
    }
}

QString errorSource(const QString& suffix)
{
    return App::EXEName() + suffix;
}

void raiseError(std::int32_t number, const QString& source, const QString& description)
{
    // Error 340 without a text reads "Control array element doesn't exist", while ControlArray
    // passes its own text naming the index.
    throw Error(number, source, description.isEmpty() ? standardDescription(number) : description);
}

Error trappedError(const text::Failure& failure)
{
    // Returned by value, so the result outlives the caught exception.
    if (const auto* numbered = dynamic_cast<const Error*>(&failure))
        return *numbered;
    // Built directly instead of through raiseError(), so an empty message stays empty and does not
    // become a standard text.
    return Error(0, {}, failure.message());
}

} // namespace forms
