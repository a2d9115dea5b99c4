/*
 * Checks how Tavik is taken out of the user's list of default programs, and where that list is
 * found. The first test is a pure comparison of bytes before and after withoutTavikDefault, with
 * no file involved. The second changes XDG_CONFIG_HOME, which the whole process shares, and puts
 * it back at the end.
 */
#include "scheme-editor/modAssociate.h"

#include "scheme-editor/tests/Printers.h"

#include <QDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

using namespace tavik;

namespace {

// Only Tavik's program leaves the type's defaults; every other line, group and
// comment stays byte for byte.
TEST(DesktopDefaults, AnUntickTakesOnlyTavikOutOfTheUsersList)
{
    // If Tavik is the only program in an entry, the whole line goes; among others, its name goes
    // and the rest of the list keeps its order. In "a.desktop;tavik.desktop" the semicolon before
    // the name stays, giving "a.desktop;". The key and the program must match in full, so
    // "tavik-old.desktop" and the type ending in "-old" are left alone, and so is a commented
    // line.
    const struct {
        const char* name;
        const char* before;
        const char* after; // nullptr: the same bytes
    } cases[] = {
        {"TheOnlyLine",
            "[Default Applications]\napplication/x-orvalin-color-scheme=tavik.desktop\ntext/plain=gedit.desktop\n",
            "[Default Applications]\ntext/plain=gedit.desktop\n"},
        {"AmongOthersInTheList",
            "[Default Applications]\napplication/x-orvalin-color-scheme=other.desktop;tavik.desktop;third.desktop;\n",
            "[Default Applications]\napplication/x-orvalin-color-scheme=other.desktop;third.desktop;\n"},
        {"WithBlanks", "[Default Applications]\n  application/x-orvalin-color-scheme = tavik.desktop ; \n# kept\n",
            "[Default Applications]\n# kept\n"},
        {"EveryGroupOfDefaults",
            "[Default Applications]\napplication/x-orvalin-color-scheme=tavik.desktop\n[Added Associations]\n"
            "application/x-orvalin-color-scheme=tavik.desktop;\n[Default Applications]\n"
            "application/x-orvalin-color-scheme=tavik.desktop",
            "[Default Applications]\n[Added Associations]\napplication/x-orvalin-color-scheme=tavik.desktop;\n"
            "[Default Applications]\n"},
        {"LineEndingsKept",
            "[Default Applications]\r\ntext/plain=gedit.desktop\r\napplication/x-orvalin-color-scheme=a.desktop;tavik.desktop\r\n",
            "[Default Applications]\r\ntext/plain=gedit.desktop\r\napplication/x-orvalin-color-scheme=a.desktop;\r\n"},
        {"AddedAssociationsAreTheUsers",
            "[Added Associations]\napplication/x-orvalin-color-scheme=tavik.desktop;\n", nullptr},
        {"OtherTypes",
            "[Default Applications]\ntext/plain=tavik.desktop\napplication/x-orvalin-color-scheme-old=tavik.desktop\n"
            "#application/x-orvalin-color-scheme=tavik.desktop\n",
            nullptr},
        {"OtherProgramsOnly", "[Default Applications]\napplication/x-orvalin-color-scheme=tavik-old.desktop;\n", nullptr},
        {"Empty", "", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray before(c.before);
        // A null after means the result must equal the input, which is how the untouched cases are
        // written without repeating their text.
        EXPECT_EQ(withoutTavikDefault(before), c.after ? QByteArray(c.after) : before);
    }
}

TEST(DesktopDefaults, TheUsersListIsInTheConfigurationFolder)
{
    // The optional keeps "not set" apart from "set to an empty text", so that the end of the test
    // can restore either state.
    const std::optional<QByteArray> saved
        = qEnvironmentVariableIsSet("XDG_CONFIG_HOME") ? std::optional(qgetenv("XDG_CONFIG_HOME")) : std::nullopt;
    const QString home = QDir::homePath();
    // The blank in the folder's name must come through as it is. The folder is not created here;
    // the path is only put together.
    qputenv("XDG_CONFIG_HOME", "/tmp/config home");
    EXPECT_EQ(mimeAppsListPath(), "/tmp/config home/mimeapps.list");
    // A relative folder counts as none, as for every XDG base directory.
    qputenv("XDG_CONFIG_HOME", "config");
    EXPECT_EQ(mimeAppsListPath(), home + QStringLiteral("/.config/mimeapps.list"));
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(mimeAppsListPath(), home + QStringLiteral("/.config/mimeapps.list"));
    // If the variable was not set at first, the unsetenv above has already restored that state.
    // The checks before this are EXPECTs, which do not leave the test early, so the restore is
    // reached even when one fails.
    if (saved)
        qputenv("XDG_CONFIG_HOME", *saved);
}

} // namespace
