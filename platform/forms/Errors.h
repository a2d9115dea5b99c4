#pragma once

// Numbered run-time errors and the four ways a procedure traps them.
//
// A failure is a text::Failure; a numbered one is a forms::Error with the number, the
// source (the program's name and a suffix such as ".cIconMenu") and the description,
// which is the standard text of the number unless the raiser gives its own.
//
// How a procedure treats a failure, written at the call site:
//  1. Skip the failing statement and go on with the next one:
//         forms::resumeNext([&] { cmdRefresh_Click(); });
//         forms::resumeNext([&] { InitMenu(); });
//     A procedure called inside such a statement stops at its own first failure, and
//     the caller goes on with its next statement.
//  2. Leave the procedure silently at the first failure:
//         forms::exitOnError([&] { ... the whole body ... });
//  3. Leave the procedure with a message (or other handling) at the first failure:
//         forms::onError([&] { ... }, [&](const forms::Error& failure) { ... });
//  4. No trapping: call it, and the failure goes on to the caller. Where no caller
//     traps it, it ends the program as a fatal run-time error (Program.h).
// Only failures are trapped; the end of the program (forms::End) always goes through.

#include "platform/text/Failure.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <utility>

namespace forms {

// The base of the numbers a component raises for its own errors.
constexpr std::int32_t vbObjectError = static_cast<std::int32_t>(0x80040000);

// Numbers the runtime raises itself.
constexpr std::int32_t errInvalidProcedureCall = 5;
constexpr std::int32_t errOverflow = 6;
constexpr std::int32_t errSubscriptOutOfRange = 9;
constexpr std::int32_t errTypeMismatch = 13;
constexpr std::int32_t errFileNotFound = 53;
constexpr std::int32_t errNoSuchArrayElement = 340;
constexpr std::int32_t errObjectNotAnArray = 343;
constexpr std::int32_t errInvalidPropertyValue = 380;
constexpr std::int32_t errInvalidPropertyArrayIndex = 381;
constexpr std::int32_t errFormAlreadyDisplayed = 400;
constexpr std::int32_t errInvalidPicture = 481;
constexpr std::int32_t errKeyInUse = 457;
constexpr std::int32_t errCancelSelected = 32755;
constexpr std::int32_t errIndexOutOfBounds = 35600;
constexpr std::int32_t errElementNotFound = 35601;
constexpr std::int32_t errKeyNotUnique = 35602;

class Error : public text::Failure {
public:
    Error(std::int32_t number, QString source, QString description);

    std::int32_t Number() const { return number_; }
    const QString& Source() const { return source_; }
    const QString& Description() const { return description_; }

private:
    std::int32_t number_;
    QString source_;
    QString description_;
};

// The standard description of a number; "Application-defined or object-defined error"
// for numbers the runtime does not know.
QString standardDescription(std::int32_t number);

// The program's name followed by the suffix, as a component names itself.
QString errorSource(const QString& suffix = {});

// Raises the numbered error; an empty description takes the standard one.
[[noreturn]] void raiseError(std::int32_t number, const QString& source = {}, const QString& description = {});

// A trapped failure as a numbered error; a failure without a number (one of another
// layer, such as a file that cannot be written) has the number 0 and its message as
// the description.
Error trappedError(const text::Failure& failure);

// Runs one statement and returns the failure it raised, if any.
template <typename Statement>
std::optional<Error> resumeNext(Statement&& statement)
{
    try {
        std::forward<Statement>(statement)();
        return std::nullopt;
    } catch (const text::Failure& failure) {
        return trappedError(failure);
    }
}

// Runs the body; at a failure it leaves the body and returns false.
template <typename Body>
bool exitOnError(Body&& body)
{
    return !resumeNext(std::forward<Body>(body));
}

// Runs the body; at a failure it leaves the body, runs the handler with the failure
// and returns false.
template <typename Body, typename Handler>
bool onError(Body&& body, Handler&& handler)
{
    const std::optional<Error> failure = resumeNext(std::forward<Body>(body));
    if (failure)
        std::forward<Handler>(handler)(*failure);
    return !failure;
}

} // namespace forms
