/*
 * Checks how a Shell command line becomes a program name and an argument list, and which error a
 * line that cannot be started raises. The fixture replaces the process starter of the win32 layer,
 * so a call to Shell ends in a recorded entry instead of a running program. The first test
 * compares those entries with the expected split; the second looks at the error numbers.
 */
#include "platform/forms/Shell.h"

#include "platform/forms/Errors.h"
#include "platform/win32/Shell.h"

#include <gtest/gtest.h>

namespace forms {
namespace {

// One request to start a program, after the line has been split.
struct Started {
    QString program;
    QStringList arguments;
};

// Records the starts instead of running programs; a program named "missing" is not found.
class ShellCommand : public ::testing::Test {
protected:
    // The starter keeps a pointer to this fixture, so it must not stay installed once the fixture
    // is gone. The starter it replaces is kept in previous_ and put back by the destructor.
    ShellCommand()
        : previous_(win32::setProgramStarter([this](const QString& program, const QStringList& arguments) {
            started_.push_back({program, arguments});
            // An empty optional reports that the program was not found. Otherwise 4711 serves as
            // the process id, which Shell must hand back to its caller.
            return program == QLatin1String("missing") ? std::nullopt : std::optional<qint64>(4711);
        }))
    {
    }
    ~ShellCommand() override { win32::setProgramStarter(previous_); }

    win32::ProgramStarter previous_;
    std::vector<Started> started_;
};

// Quotes group blanks and vanish, even in mid-word: c"d e"f becomes cd ef, and "" gives an empty
// argument. Backslashes matter only before a quote, where each pair gives one and an odd one left
// over makes the quote literal: \\\"c becomes \"c. In the program name they stay as they are. No
// shell reads the line, so characters such as ; and | are passed on as text.
TEST_F(ShellCommand, TheLineIsSplitAsWindowsSplitsIt)
{
    const struct {
        const char* name;
        QString line;
        QString program;
        QStringList arguments;
    } cases[] = {
        {"ShellFolder", QStringLiteral("explorer.exe ::{20D04FE0-3AEA-1069-A2D8-08002B30309D}\\::{5D3C8A61-2F4B-4E7A-9C0D-7B1E6F2A9C34}"),
            QStringLiteral("explorer.exe"),
            {QStringLiteral("::{20D04FE0-3AEA-1069-A2D8-08002B30309D}\\::{5D3C8A61-2F4B-4E7A-9C0D-7B1E6F2A9C34}")}},
        {"NoArguments", QStringLiteral("  program  "), QStringLiteral("program"), {}},
        {"QuotedProgram", QStringLiteral("\"/opt/my tools\\bin\\prog\" a"), QStringLiteral("/opt/my tools\\bin\\prog"),
            {QStringLiteral("a")}},
        {"BlanksAndTabs", QStringLiteral("p a\t b   c"), QStringLiteral("p"),
            {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
        {"QuotesGroup", QStringLiteral("p \"a b\" c\"d e\"f \"\""), QStringLiteral("p"),
            {QStringLiteral("a b"), QStringLiteral("cd ef"), QString()}},
        {"EscapedQuote", QStringLiteral("p a\\\"b \\\\\\\"c"), QStringLiteral("p"),
            {QStringLiteral("a\"b"), QStringLiteral("\\\"c")}},
        {"BackslashesBeforeAClosingQuote", QStringLiteral("p \"c:\\\\\" x"), QStringLiteral("p"),
            {QStringLiteral("c:\\"), QStringLiteral("x")}},
        {"BackslashesElsewhereStay", QStringLiteral("p a\\\\b\\"), QStringLiteral("p"), {QStringLiteral("a\\\\b\\")}},
        {"ShellCharactersAreData", QStringLiteral("p ;rm -rf ~ $(id) `id`|cat"), QStringLiteral("p"),
            {QStringLiteral(";rm"), QStringLiteral("-rf"), QStringLiteral("~"), QStringLiteral("$(id)"),
                QStringLiteral("`id`|cat")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The entries of the previous case are dropped, so exactly one start must be found for
        // this line.
        started_.clear();
        EXPECT_EQ(Shell(c.line, vbMinimizedFocus), 4711);
        ASSERT_EQ(started_.size(), 1u);
        EXPECT_EQ(started_[0].program, c.program);
        EXPECT_EQ(started_[0].arguments, c.arguments);
    }
}

// Two kinds of failure are told apart. A named program that the starter does not find gives
// errFileNotFound, while a line that names no program, being empty, blank or starting with empty
// quotes, gives errInvalidProcedureCall.
TEST_F(ShellCommand, AProgramThatCannotStartIsFileNotFound)
{
    const struct {
        const char* name;
        QString line;
        std::int32_t number;
    } cases[] = {
        {"NotFound", QStringLiteral("missing ::{x}"), errFileNotFound},
        {"Empty", QString(), errInvalidProcedureCall},
        {"Blanks", QStringLiteral("   "), errInvalidProcedureCall},
        {"EmptyQuotes", QStringLiteral("\"\" a"), errInvalidProcedureCall},
    };
    for (const auto& c : cases) {
        try {
            Shell(c.line);
            // Reached only when Shell returns normally, which is a failure for each of these
            // lines.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const Error& error) {
            EXPECT_EQ(error.Number(), c.number) << c.name;
        }
    }
}

} // namespace
} // namespace forms
