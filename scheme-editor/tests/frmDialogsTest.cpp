/*
 * Drives the program's dialogs by menu command, button, key and click, and checks their texts,
 * window flags and what they hand to the desktop. The fixture replaces the URL opener and the
 * program starter with recorders, so the tests read the outcome from its lists. Tests of texts
 * load a dialog directly for one language word after another. Tests of modal behaviour first
 * register what is to happen once the dialog appears and then send the command, since the dialog
 * must be closed from within.
 */
#include "scheme-editor/tests/TavikFixture.h"

#include "scheme-editor/Module1.h"
#include "scheme-editor/frmAbout.h"
#include "scheme-editor/frmAssociation.h"
#include "scheme-editor/frmFlash.h"
#include "scheme-editor/frmLanguage.h"
#include "scheme-editor/frmLinks.h"
#include "scheme-editor/frmMain.h"
#include "scheme-editor/frmSecure.h"

#include "platform/forms/Program.h"
#include "platform/win32/Messages.h"
#include "platform/win32/Shell.h"
#include "platform/win32/Window.h"

#include <QMainWindow>
#include <QUrl>

#include <vector>

namespace tavik::testing {
namespace {

// Records the addresses and programs handed to the desktop instead of opening them.
class Dialogs : public TavikTest {
protected:
    // Each setter returns the function it replaces, which is kept for the destructor. The
    // recorders write to opened, started and startsPrograms; these are declared before the two
    // saved functions and so are already constructed when the recorders are installed. Keep that
    // order.
    Dialogs()
        : previousOpener_(win32::setUrlOpener([this](const QUrl& url) {
            opened.push_back(url.toString());
            return true;
        }))
        , previousStarter_(win32::setProgramStarter([this](const QString& program, const QStringList& arguments) {
            // The attempt is recorded before the answer is chosen, so a refused start counts in
            // the list too. Program and arguments form one list, the program first; nullopt stands
            // for a program that could not be started.
            started.push_back(QStringList{program} + arguments);
            return startsPrograms ? std::optional<qint64>(4711) : std::nullopt;
        }))
    {
    }
    ~Dialogs() override
    {
        // The recorders hold a pointer to this fixture, so they must be gone before it is
        // destroyed.
        win32::setUrlOpener(previousOpener_);
        win32::setProgramStarter(previousStarter_);
    }

    // The dialog as the language word loads it, handed to the check and then closed.
    template <class Dialog>
    static void withDialog(const QString& word, const std::function<void(Dialog&)>& check)
    {
        // The word is set before the dialog is fetched, because the texts are chosen as it loads.
        Language = word;
        Dialog& dialog = forms::form<Dialog>();
        dialog.Show();
        check(dialog);
        // The dialog is unloaded by this click, so the reference must not be used afterwards. The
        // last check matters to callers that loop: a dialog still loaded would show the next word
        // with the texts of this one.
        dialog.cmdOK.Click();
        forms::testing::settle();
        EXPECT_FALSE(forms::isLoaded<Dialog>());
    }

    // Closes the dialog by its OK button once it is shown, modally.
    template <class Dialog>
    std::function<void()> closedByOk()
    {
        // Nothing is registered yet: the caller gets a function and runs it just before its
        // command, so that a table of cases can be built without the handlers of several dialogs
        // waiting at once.
        return [this] {
            whenShown<Dialog>([](Dialog& dialog) {
                EXPECT_TRUE(dialog.window()->isModal());
                dialog.cmdOK.Click();
            });
        };
    }

    // Presses the key in the dialog once it is shown, modally, with the focus on the
    // control that focus() names, or where the dialog put it.
    template <class Dialog>
    std::function<void(Qt::Key)> pressedIn(std::function<QWidget*(Dialog&)> focus = {})
    {
        // The focus function is copied into both lambdas, as they run after this call has
        // returned. An empty one leaves the focus where the dialog put it.
        return [this, focus](Qt::Key key) {
            whenShown<Dialog>([focus, key](Dialog& dialog) {
                EXPECT_TRUE(dialog.window()->isModal());
                if (focus)
                    focus(dialog)->setFocus();
                press(dialog, key);
                // A dialog the key left open must not hold the test for ever.
                forms::testing::later([] {
                    // Runs after the key has had its chance. If the dialog is gone there is
                    // nothing to do; if not, the failure is noted and the dialog unloaded, so the
                    // remaining cases still run.
                    if (forms::isLoaded<Dialog>()) {
                        ADD_FAILURE() << "the key left the dialog open";
                        forms::form<Dialog>().Unload();
                    }
                });
            });
        };
    }

    // The command goes in as a window message with the menu's id, so the way from the message to
    // the handler is tested along with the dialog.
    static void choose(frmMain& window, const forms::Menu& menu)
    {
        forms::dispatch([&] { win32::SendMessageA(window.hwnd(), win32::WM_COMMAND, menu.commandId(), 0); });
    }

    // What the recorders caught, in order of arrival: the address as text, and for a program its
    // name followed by its arguments.
    std::vector<QString> opened;
    std::vector<QStringList> started;
    // Set to false, it makes the starter refuse as if the program did not exist.
    bool startsPrograms = true;

private:
    win32::UrlOpener previousOpener_;
    win32::ProgramStarter previousStarter_;
};

// Each command shows its dialog modally over the main window; once it is closed, the
// window's activation leaves a change before it marked unsaved.
TEST_F(Dialogs, TheCommandsShowTheirDialogsModally)
{
    frmMain& window = showMainWindow();
    // The safe scheme and the flash dialog appear twice, since a menu command and a help button on
    // the main window both lead to them.
    const struct {
        const char* name;
        std::function<void()> command;
        std::function<void()> closeWhenShown;
    } cases[] = {
        {"About", [&] { choose(window, window.mnuAboutIco); }, closedByOk<frmAbout>()},
        {"Safe scheme", [&] { choose(window, window.mnuSecureIco); }, closedByOk<frmSecure>()},
        {"Safe scheme's help button", [&] { forms::dispatch([&] { window.cmdSecure.Click(); }); },
            closedByOk<frmSecure>()},
        {"Flash on select", [&] { choose(window, window.mnuFlashIco); }, closedByOk<frmFlash>()},
        {"Flash on select's help button", [&] { forms::dispatch([&] { window.cmdFlash.Click(); }); },
            closedByOk<frmFlash>()},
        {"Links", [&] { choose(window, window.mnuLinksIco); }, closedByOk<frmLinks>()},
        // Closed by its close box, which changes nothing.
        {"File association", [&] { choose(window, window.mnuAsoIco); },
            [&] {
                whenShown<frmAssociation>([](frmAssociation& dialog) {
                    EXPECT_TRUE(dialog.window()->isModal());
                    dialog.window()->close();
                });
            }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both flags are set anew for every case. A DialogShown left true by the case before would
        // pass without a dialog, and Modified must be true at the start for its survival to mean
        // anything.
        DialogShown = false;
        window.Modified = true;
        // Registered before the command: the modal dialog waits for this handler to close it.
        c.closeWhenShown();
        c.command();
        forms::testing::settle();
        EXPECT_TRUE(DialogShown);
        EXPECT_TRUE(window.Modified);
        EXPECT_TRUE(window.Visible());
    }
    EXPECT_FALSE(forms::isLoaded<frmAbout>());
    EXPECT_FALSE(forms::isLoaded<frmAssociation>());
    // Opening and closing the dialogs must not by itself open an address, start a program or bring
    // up a message.
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(started.empty());
    EXPECT_TRUE(dialogs.messages().empty());
}

// A window of fixed size offers no maximise button, a small dialog no minimise either.
TEST_F(Dialogs, FixedWindowsOfferNoMaximiseAndDialogsNoMinimise)
{
    // Equal minimum and maximum sizes are how Qt holds a window at one size. The close button is
    // checked as well, because setting window flags by hand can lose it.
    const auto check = [](forms::Form& form, bool minimise) {
        const QMainWindow* window = form.window();
        EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "fixed size";
        EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
        EXPECT_EQ(bool(window->windowFlags() & Qt::WindowMinimizeButtonHint), minimise);
        EXPECT_TRUE(window->windowFlags() & Qt::WindowCloseButtonHint);
    };
    {
        // The block ends the trace here, so "main window" does not appear in failures of the
        // dialogs below.
        SCOPED_TRACE("main window");
        check(showMainWindow(), true);
    }
    // The table holds functions and not forms, so a dialog is fetched when its turn comes. None of
    // them needs to be shown for its flags to be read.
    const struct {
        const char* name;
        std::function<forms::Form&()> form;
    } dialogsOfTheProgram[] = {
        {"About", [] () -> forms::Form& { return forms::form<frmAbout>(); }},
        {"Safe scheme", [] () -> forms::Form& { return forms::form<frmSecure>(); }},
        {"Flash on select", [] () -> forms::Form& { return forms::form<frmFlash>(); }},
        {"Links", [] () -> forms::Form& { return forms::form<frmLinks>(); }},
        {"File association", [] () -> forms::Form& { return forms::form<frmAssociation>(); }},
        {"Language", [] () -> forms::Form& { return forms::form<frmLanguage>(); }},
    };
    for (const auto& d : dialogsOfTheProgram) {
        SCOPED_TRACE(d.name);
        check(d.form(), false);
    }
}

// Return and Escape close each dialog as its OK button does, wherever the focus stands:
// where Qt puts it first, or on a list of the dialog.
TEST_F(Dialogs, ReturnAndEscapeCloseTheDialogsAsTheirOkButtonDoes)
{
    frmMain& window = showMainWindow();
    // The dialogs are of different types, so the table keeps a plain function pointer to ask
    // whether the right one is still loaded. The two list cases repeat a dialog with the focus on
    // its list, which could otherwise take the key for itself.
    const struct {
        const char* name;
        const forms::Menu& command;
        bool (*loaded)();
        std::function<void(Qt::Key)> pressWhenShown;
    } cases[] = {
        {"About", window.mnuAboutIco, &forms::isLoaded<frmAbout>, pressedIn<frmAbout>()},
        {"Safe scheme", window.mnuSecureIco, &forms::isLoaded<frmSecure>, pressedIn<frmSecure>()},
        {"Safe scheme's list", window.mnuSecureIco, &forms::isLoaded<frmSecure>,
            pressedIn<frmSecure>([](frmSecure& d) { return d.lstSecure.widget(); })},
        {"Flash on select", window.mnuFlashIco, &forms::isLoaded<frmFlash>, pressedIn<frmFlash>()},
        {"Links", window.mnuLinksIco, &forms::isLoaded<frmLinks>, pressedIn<frmLinks>()},
        {"File association", window.mnuAsoIco, &forms::isLoaded<frmAssociation>, pressedIn<frmAssociation>()},
        {"File association's list", window.mnuAsoIco, &forms::isLoaded<frmAssociation>,
            pressedIn<frmAssociation>([](frmAssociation& d) { return d.lwType.widget(); })},
    };
    Language = QStringLiteral("English");
    for (const auto& c : cases) {
        // Seven cases with two keys make fourteen openings, and each needs its own handler,
        // registered anew.
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
            SCOPED_TRACE(std::string(c.name) + (key == Qt::Key_Return ? ", Return" : ", Escape"));
            window.Modified = true;
            c.pressWhenShown(key);
            choose(window, c.command);
            forms::testing::settle();
            EXPECT_FALSE(c.loaded());
            EXPECT_TRUE(window.Visible());
            EXPECT_TRUE(window.Modified) << "the key reaches the dialog alone";
        }
    }
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(dialogs.messages().empty());
}

// The design's texts are the Czech ones, under the caption "O programu".
TEST_F(Dialogs, AboutFollowsTheLanguageAndItsNoticeOpensTheHomePage)
{
    // The word is matched exactly: "English" gives the English texts, while "english" counts as
    // unknown and keeps the design's caption, "O programu". The known word "Czech" sets a longer
    // one, "O programu (Tavik)", so the two can be told apart.
    const struct {
        const char* word;
        const char* caption;
        const char* title;
        const char* apology;
    } cases[] = {
        {"Czech", "O programu (Tavik)", "Tavik", ""},
        {"English", "About (Tavik - Colour Scheme Editor)", "Tavik - Colour Scheme Editor",
            "Behind language discrepancy I'm sorry."},
        {"Deutsch", "Applikation (Tavik - Editor farbig Schema)", "Tavik - Editor farbig Schema",
            "Zu Sprach Unregelmäßigkeiten sich Entschuldigungen."},
        {"english", "O programu", "Tavik", ""},
        {"", "O programu", "Tavik", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        withDialog<frmAbout>(QString::fromUtf8(c.word), [&](frmAbout& dialog) {
            EXPECT_EQ(dialog.Caption(), QString::fromUtf8(c.caption));
            EXPECT_EQ(dialog.lblTitle.Caption(), QString::fromUtf8(c.title));
            EXPECT_EQ(dialog.lblOmluva.Caption(), QString::fromUtf8(c.apology));
            EXPECT_FALSE(dialog.lblDescription.Caption().isEmpty());
            EXPECT_TRUE(dialog.lblCopy.Caption().contains(HomePageAddress));
            EXPECT_EQ(dialog.lblCopy.ToolTipText(), HomePageAddress);
            EXPECT_FALSE(dialog.Picture1.Picture().isNull());
            EXPECT_FALSE(dialog.Picture2.Picture().isNull());
            // Clicked once for every word, so that the notice is shown to work whatever the
            // language.
            dialog.lblCopy.Click();
        });
    }
    // The whole list is compared: five cases must give five equal addresses, with none missing and
    // nothing else opened.
    EXPECT_EQ(opened, std::vector<QString>(std::size(cases), HomePageAddress));
}

TEST_F(Dialogs, TheSafeSchemeListsThe20ExemptElementsAsTheElementListNamesThem)
{
    frmMain& window = forms::form<frmMain>();
    // Changed before the dialog loads, to show that it takes its names from the main window's list
    // and not from a copy of its own.
    window.lstItem.setList(3, QStringLiteral("Renamed fourth element"));
    for (const char* word : {"English", "Czech", "other"}) {
        SCOPED_TRACE(word);
        withDialog<frmSecure>(QString::fromUtf8(word), [&](frmSecure& dialog) {
            // A failed ASSERT leaves just this lambda, so withDialog still closes the dialog and
            // the next word starts afresh.
            ASSERT_EQ(dialog.lstSecure.ListCount(), 20);
            // The exempt items count from 1 and the list rows from 0, hence the 1 taken off. The
            // renamed element sits in row 3 and is expected in the dialog's row 1, so the second
            // exempt item is number 4: 4 - 1 = 3.
            for (int row = 0; row < 20; ++row)
                EXPECT_EQ(dialog.lstSecure.List(row), window.lstItem.List(frmMain::SafeExemptItems[row] - 1)) << row;
            EXPECT_EQ(dialog.lstSecure.List(1), "Renamed fourth element");
        });
    }
    withDialog<frmSecure>(QStringLiteral("Deutsch"), [](frmSecure& dialog) {
        EXPECT_EQ(dialog.Caption(), "Sicher Schema");
        EXPECT_EQ(dialog.lblPrvky.Caption(), "Zugelassen Elemente zu Transparenz:");
    });
    withDialog<frmSecure>(QStringLiteral("other"), [](frmSecure& dialog) {
        EXPECT_EQ(dialog.Caption(), QString::fromUtf8("Bezpečné schéma"));
        EXPECT_EQ(dialog.lblOmluva.Caption(), "");
    });
}

// A clock that is no number, or one beyond 4 GHz, leaves the gauge empty and the rest
// of the dialog as it should be.
TEST_F(Dialogs, FlashShowsTheClockOnAGaugeUpTo4GHz)
{
    // The label repeats the stored text whatever it is, while the gauge takes numbers up to 4000
    // inclusive: "4000" fills it, "4500" and "x" leave it at 0.
    const struct {
        const char* speed;
        const char* label;
        double gauge;
    } cases[] = {
        {"2400", "2400 MHz", 2400},
        {"4000", "4000 MHz", 4000},
        {"0", "0 MHz", 0},
        {"x", "x MHz", 0},
        {"4500", "4500 MHz", 0},
        {"", " MHz", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        CpuSpeed = QString::fromLatin1(c.speed);
        withDialog<frmFlash>(QStringLiteral("English"), [&](frmFlash& dialog) {
            EXPECT_EQ(dialog.lblSpeed.Caption(), c.label);
            EXPECT_EQ(dialog.pb1.Value(), c.gauge);
            EXPECT_EQ(dialog.Caption(), "Flash on Select");
            EXPECT_EQ(dialog.lblPC.Caption(), "This Computer:");
        });
    }
    // The value of 2400 must stand at 0.6 of the gauge, which puts its maximum at 4000 and agrees
    // with the mark of 4 GHz at its end. Set again here because the loop left another speed
    // behind.
    CpuSpeed = QStringLiteral("2400");
    withDialog<frmFlash>(QStringLiteral("Czech"), [](frmFlash& dialog) {
        EXPECT_DOUBLE_EQ(dialog.pb1.Value() / dialog.pb1.Max(), 0.6);
        EXPECT_EQ(dialog.Label3.Caption(), "75 MHz");
        EXPECT_EQ(dialog.Label5.Caption(), "2 GHz");
        EXPECT_EQ(dialog.Label4.Caption(), "4 GHz");
        EXPECT_EQ(dialog.lblOmluva.Caption(), "");
    });
}

// The address follows its label, whatever the label's length; the two links open the
// home page and a new mail.
TEST_F(Dialogs, LinksPlaceTheAddressAfterItsLabelAndOpenIt)
{
    // "Czech" and an unknown word give the same caption but differ in one accent of the label,
    // "Domácí" against "Domací", so this row tells the design's text from the one set for the
    // word.
    const struct {
        const char* word;
        const char* caption;
        const char* home;
    } cases[] = {
        {"Czech", "Odkazy", "Domácí stránka:"},
        {"English", "Links", "Homepage:"},
        {"Deutsch", "WWW", "Hausseite:"},
        {"other", "Odkazy", "Domací stránka:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        withDialog<frmLinks>(QString::fromUtf8(c.word), [&](frmLinks& dialog) {
            EXPECT_EQ(dialog.Caption(), QString::fromUtf8(c.caption));
            EXPECT_EQ(dialog.lblHome.Caption(), QString::fromUtf8(c.home));
            // With a width of 0 the next check would hold for an address at a fixed place. A label
            // 1200 wide must put the address at 1454, give or take half a pixel.
            EXPECT_GT(dialog.lblHome.Width(), 0);
            // Positions fall on whole pixels.
            EXPECT_NEAR(dialog.lblWeb.Left(), dialog.lblHome.Width() + 254, forms::Screen::TwipsPerPixelX() / 2);
            EXPECT_EQ(dialog.lblWeb.Caption(), HomePageAddress);
            EXPECT_EQ(dialog.lblEmail.Caption(), "E-mail:");
            EXPECT_EQ(dialog.lblPosta.Caption(), MailAddress);
            // The order of the two clicks fixes the order in the list: home page first, mail
            // second, for each word.
            dialog.lblWeb.Click();
            dialog.lblPosta.Click();
        });
    }
    // Two addresses for each of four words make eight. The ASSERT also protects the indexing
    // below, which looks at the first pair.
    ASSERT_EQ(opened.size(), 2 * std::size(cases));
    EXPECT_EQ(opened[0], HomePageAddress);
    EXPECT_EQ(opened[1], QStringLiteral("mailto:") + MailAddress);
}

// Windows Explorer is started on the PC suite's folder when there is one; where there
// is none, the user is told so in the interface language, in Czech for a word other
// than the three.
TEST_F(Dialogs, Y44ExplorerStartsExplorerOnThePhoneSuiteFolderOrSaysItCannot)
{
    frmMain& window = showMainWindow();
    // Written in the form the recorder stores: the program first, then the folder as a single
    // argument.
    const QStringList command{QStringLiteral("explorer.exe"),
        QStringLiteral("::{20D04FE0-3AEA-1069-A2D8-08002B30309D}\\::") + PhoneSuiteFolderId};
    Language = QStringLiteral("English");
    choose(window, window.mnuMobilExplorerIco);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], command);
    EXPECT_TRUE(dialogs.messages().empty());

    // From here on the starter refuses, and the same command must end in a message instead.
    startsPrograms = false;
    const struct {
        const char* word;
        const char* title;
    } cases[] = {{"Czech", "Chyba"}, {"English", "Error"}, {"Deutsch", "Fehler"}, {"other", "Chyba"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        // Cleared so that entry 0 belongs to this word. The answer has to be queued before the
        // command, which brings up the message box while it runs.
        dialogs.clear();
        dialogs.answer(dialogs::Answer::Ok);
        Language = QString::fromUtf8(c.word);
        choose(window, window.mnuMobilExplorerIco);
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0].title, c.title);
        EXPECT_EQ(dialogs.messages()[0].icon, dialogs::Icon::Error);
        EXPECT_EQ(dialogs.messages()[0].buttons, dialogs::Buttons::Ok);
        EXPECT_TRUE(dialogs.messages()[0].text.contains(QStringLiteral("Y44 Explorer")));
    }
    // The list still holds the message of the last case, "other", so this is the full text for an
    // unknown word.
    EXPECT_EQ(dialogs.messages()[0].text,
              QString::fromUtf8("Y44 Explorer otevírá složku PC sady výrobce telefonu v Průzkumníku Windows, "
                                "který v tomto systému není."));
    // One start that succeeded and four that were refused: the recorder notes the attempt in
    // either case.
    EXPECT_EQ(started.size(), 5u);
    // The message box does not count as one of the program's dialogs, so the flag stays false.
    EXPECT_FALSE(DialogShown);
    EXPECT_EQ(dialogs.unexpected(), 0);
}

} // namespace
} // namespace tavik::testing
