#include "platform/forms/Errors.h"
#include "platform/forms/Program.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace forms {
namespace {

TEST(Errors, numberedErrorsCarryNumberSourceAndDescription)
{
    struct Case {
        std::int32_t number;
        QString source;
        QString description;
        QString expectedDescription;
    };
    const Case cases[] = {
        {9, errorSource(".cIconMenu"), {}, "Subscript out of range"},
        {457, errorSource(".cIconMenu"), {}, "This key is already associated with an element of this collection"},
        {vbObjectError + 13081, errorSource(".WindowProc"), "Can't subclass window", "Can't subclass window"},
        {6, {}, {}, "Overflow"},
        {13, {}, {}, "Type mismatch"},
        {12345, {}, {}, "Application-defined or object-defined error"},
    };
    for (const Case& c : cases) {
        try {
            raiseError(c.number, c.source, c.description);
            FAIL() << c.number;
        } catch (const Error& error) {
            EXPECT_EQ(error.Number(), c.number);
            EXPECT_EQ(error.Source(), c.source);
            EXPECT_EQ(error.Description(), c.expectedDescription);
            EXPECT_EQ(error.message(), c.expectedDescription);
        }
    }
    EXPECT_EQ(vbObjectError + 13081, static_cast<std::int32_t>(0x80043319));
}

// The four ways of trapping, as procedures would use them.
std::vector<std::string> steps;

void failingCallee()
{
    // Noted before the error is raised, so a test can tell a callee that started from one never
    // called.
    steps.push_back("callee starts");
    raiseError(errSubscriptOutOfRange);
}

TEST(Errors, resumeNextSkipsOnlyTheFailingStatement)
{
    // The list is shared by the tests, so each one that compares it empties it first.
    steps.clear();
    resumeNext([] { steps.push_back("one"); });
    // The whole lambda counts as one statement: its remainder is skipped and the error is handed
    // back as the result.
    const std::optional<Error> failure = resumeNext([] {
        failingCallee();
        steps.push_back("rest of the callee");
    });
    resumeNext([] { steps.push_back("three"); });
    EXPECT_EQ(steps, (std::vector<std::string>{"one", "callee starts", "three"}));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Number(), errSubscriptOutOfRange);
}

TEST(Errors, exitOnErrorLeavesSilently)
{
    steps.clear();
    const bool ran = exitOnError([] {
        steps.push_back("first");
        failingCallee();
        steps.push_back("not reached");
    });
    EXPECT_FALSE(ran);
    EXPECT_EQ(steps, (std::vector<std::string>{"first", "callee starts"}));
    EXPECT_TRUE(exitOnError([] {}));
}

TEST(Errors, onErrorLeavesWithTheHandler)
{
    steps.clear();
    // The thrown type is text::Failure, yet the handler receives an Error with the same
    // description.
    onError([] { throw text::Failure("Cannot create file"); },
            [](const Error& failure) { steps.push_back("handled " + failure.Description().toStdString()); });
    EXPECT_EQ(steps, (std::vector<std::string>{"handled Cannot create file"}));
}

TEST(Errors, noTrappingPassesTheFailureOnAndTheEndAlwaysGoesThrough)
{
    EXPECT_THROW(failingCallee(), Error);
    // EndProgram must pass through resumeNext, or a trapped statement could keep the program from
    // ending.
    EXPECT_THROW(resumeNext([] { throw detail::EndProgram{}; }), detail::EndProgram);
    EXPECT_EQ(trappedError(text::Failure("plain")).Number(), 0);
}

} // namespace
} // namespace forms
