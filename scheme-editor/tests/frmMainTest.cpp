/*
 * Checks the main window as a whole: its menu bar and design texts, its size, the ways to close it
 * and what its first activation does. Tests load the window through forms::form or bring it up
 * with showMainWindow, and those that need several fresh windows call forms::resetProgram between
 * rounds. Language and CpuSpeed are shared globals read by the window, so a test sets them before
 * the window comes up. The exit tests queue dialog answers, close the window and then look at
 * whether the form is still loaded, since that tells a refused close from a finished one.
 */
#include "scheme-editor/tests/TavikFixture.h"

#include "scheme-editor/Module1.h"
#include "scheme-editor/frmMain.h"

#include "platform/forms/Program.h"
#include "platform/win32/Messages.h"
#include "platform/win32/Window.h"

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QTest>
#include <QTimer>

#include <functional>

#include <vector>

namespace tavik::testing {
namespace {

using MainWindow = TavikTest;

// One expected menu item. The texts are UTF-8, so captions go through QString::fromUtf8 before
// they are compared.
struct MenuRow {
    const char* name;
    const char* parent; // "" for the menu bar
    const char* caption;
    const char* shortcut;
};

// The menu bar in menu order, as the window is created.
const MenuRow MenuBar[] = {
    {"mnuSouborTOP", "", "Soubor", ""},
    {"mnuNovyIco", "mnuSouborTOP", "Nový", ""},
    {"mnuBlueIco", "mnuNovyIco", "Modrá", "Ctrl+N"},
    {"mnuRedIco", "mnuNovyIco", "Červená", ""},
    {"mnuGreenIco", "mnuNovyIco", "Zelená", ""},
    {"mnuOtevritIco", "mnuSouborTOP", "Otevřít", "Ctrl+O"},
    {"mnuOtevritPosledniIco", "mnuSouborTOP", "Otevřít poslední", ""},
    {"mnuRecent1Ico", "mnuOtevritPosledniIco", "(žádný)", ""},
    {"mnuRecent2Ico", "mnuOtevritPosledniIco", "(žádný)", ""},
    {"mnuRecent3Ico", "mnuOtevritPosledniIco", "(žádný)", ""},
    {"mnuRecent4Ico", "mnuOtevritPosledniIco", "(žádný)", ""},
    {"mnuRecent5Ico", "mnuOtevritPosledniIco", "(žádný)", ""},
    {"mnuSep3", "mnuSouborTOP", "-", ""},
    {"mnuMobilExplorerIco", "mnuSouborTOP", "Y44 Explorer", "Ctrl+E"},
    {"mnuSep2", "mnuSouborTOP", "-", ""},
    {"mnuUlozitIco", "mnuSouborTOP", "Uložit", "Ctrl+S"},
    {"mnuSaveAsIco", "mnuSouborTOP", "Uložit jako...", ""},
    {"mnuSep", "mnuSouborTOP", "-", ""},
    {"mnuKonecIco", "mnuSouborTOP", "Konec", "Ctrl+Q"},
    {"mnuEditTOP", "", "Úpravy", ""},
    {"mnuUndoIco", "mnuEditTOP", "Zpět", "Ctrl+Z"},
    {"mnuRedoIco", "mnuEditTOP", "Znovu", "Ctrl+R"},
    {"mnuToolsTOP", "", "Nástroje", ""},
    {"mnuLanguageIco", "mnuToolsTOP", "Jazyk", ""},
    {"mnuCzechIco", "mnuLanguageIco", "Čeština", ""},
    {"mnuEnglishIco", "mnuLanguageIco", "English", ""},
    {"mnuDeutschIco", "mnuLanguageIco", "Deutsch", ""},
    {"mnuAsoIco", "mnuToolsTOP", "Asociace *.col", ""},
    {"mnuNapovedaTOP", "", "Nápověda", ""},
    {"mnuSecureIco", "mnuNapovedaTOP", "Bezpečné schéma", ""},
    {"mnuFlashIco", "mnuNapovedaTOP", "Bliknutí při...", ""},
    {"mnuSep4", "mnuNapovedaTOP", "-", ""},
    {"mnuLinksIco", "mnuNapovedaTOP", "Odkazy", ""},
    {"mnuSep5", "mnuNapovedaTOP", "-", ""},
    {"mnuAboutIco", "mnuNapovedaTOP", "O programu", ""},
};

// Picks the menus out of the form's controls by dynamic_cast and keeps the order of Controls(),
// which the comparison with MenuBar relies on. The pointers belong to the form and are good only
// while it is loaded.
std::vector<const forms::Menu*> menusOf(const forms::Form& form)
{
    std::vector<const forms::Menu*> menus;
    for (const forms::Control* control : form.Controls())
        if (const auto* menu = dynamic_cast<const forms::Menu*>(control))
            menus.push_back(menu);
    return menus;
}

TEST_F(MainWindow, TheMenuBarHoldsThe35ItemsInMenuOrder)
{
    const frmMain& window = forms::form<frmMain>();
    const std::vector<const forms::Menu*> menus = menusOf(window);
    // Fatal on purpose: the loop uses one index for both lists, and a surplus menu would read past
    // the end of MenuBar.
    ASSERT_EQ(menus.size(), std::size(MenuBar));
    for (std::size_t i = 0; i < menus.size(); ++i) {
        const MenuRow& row = MenuBar[i];
        SCOPED_TRACE(row.name);
        const forms::Menu& menu = *menus[i];
        EXPECT_EQ(menu.Name(), row.name);
        // A menu without a parent sits on the bar itself, which the table writes as an empty
        // string.
        EXPECT_EQ(menu.parentMenu() ? menu.parentMenu()->Name() : QString(), row.parent);
        EXPECT_EQ(menu.Caption(), QString::fromUtf8(row.caption));
        EXPECT_EQ(menu.Shortcut(), row.shortcut);
        EXPECT_TRUE(menu.Visible());
        // The load's new scheme starts with an empty undo history.
        const bool undo = menu.Name() == "mnuUndoIco" || menu.Name() == "mnuRedoIco";
        // Undo and Redo must be disabled and the other items enabled.
        EXPECT_EQ(menu.Enabled(), !undo);
    }
}

TEST_F(MainWindow, CreatedWithItsCzechDesignTexts)
{
    frmMain& window = forms::form<frmMain>();
    EXPECT_EQ(window.Caption(), "Tavik v1.0");
    EXPECT_EQ(window.lblFile.Caption(), "Nový projekt");
    EXPECT_EQ(window.lstItem.ListCount(), 60);
    EXPECT_EQ(window.lstItem.List(0), "01 - Datum a čas/Data v adresáři");
    // Rows count from 0 while the texts count from 01, so List(0) is element 01. Rows without a
    // meaning carry this placeholder in place of a number.
    EXPECT_EQ(window.lstItem.List(7), "?? - !! bez určitého významu !!");
    EXPECT_EQ(window.lstItem.List(59), "?? - !! bez určitého významu !!");
    const QStringList tabs{"Y44", "256", "16bit", "Vlastní"};
    for (int tab = 0; tab < 4; ++tab)
        EXPECT_EQ(window.SSTab1.TabCaption(tab), tabs[tab]);
    EXPECT_EQ(window.chkAuto.Value(), forms::vbChecked);
    EXPECT_EQ(window.chkBlink.Value(), forms::vbChecked);
    EXPECT_EQ(window.chkSecure.Value(), forms::vbUnchecked);
    EXPECT_EQ(window.chkOP.Value(), forms::vbUnchecked);
    EXPECT_EQ(window.chkLCD.Value(), forms::vbUnchecked);
    EXPECT_EQ(window.lblR.Caption(), "---");
    EXPECT_EQ(window.ilsIcons.ListImages.Count(), 26);
    // Images count from 1, so index 26 of 26 makes this the last one in the list.
    EXPECT_EQ(window.ilsIcons.ListImages("mnuRedoIco").Index(), 26);
    EXPECT_FALSE(window.tmrBlink.Enabled());
    EXPECT_EQ(window.tmrBlink.Interval(), 50);
    // After the load a project is open and nothing counts as changed, although the load has just
    // filled in the new scheme.
    EXPECT_TRUE(window.ProjectOpen);
    EXPECT_FALSE(window.Modified);
}

// The previews, the work picture and the zoomed map hold exactly their pixels.
TEST_F(MainWindow, PicturesHaveTheirPixelSizes)
{
    const frmMain& window = forms::form<frmMain>();
    for (int index = 0; index < 10; ++index) {
        EXPECT_EQ(window.picPrev(index).ScaleWidth(), 101) << index;
        EXPECT_EQ(window.picPrev(index).ScaleHeight(), 80) << index;
    }
    EXPECT_EQ(window.picGet.ScaleWidth(), 101);
    EXPECT_EQ(window.picGet.ScaleHeight(), 80);
    EXPECT_EQ(window.Picture1.ScaleWidth(), 133);
    EXPECT_EQ(window.Picture3.ScaleHeight(), 133);
    // The previews are 101 x 80 pixels. Doubled they give 202 x 160, and the map's widget is two
    // pixels larger each way.
    EXPECT_EQ(window.imgMap.widget()->width(), 204);
    EXPECT_EQ(window.imgMap.widget()->height(), 162);
}

// The layout is made for a client area of 10290 x 7545 twips below the menu bar; the
// outer size takes what this desktop's frame and bar need around it.
class Frame : public TavikTest {
protected:
    // Called with the window loaded and again with it shown, so it must not depend on the window
    // being visible.
    static void expectDesignClientArea(frmMain& window)
    {
        const double pixel = forms::Screen::TwipsPerPixelX();
        // Sizes fall on whole pixels, so half a pixel is the allowed difference. At 15 twips to
        // the pixel the client area is 686 x 503 pixels and the tolerance 7.5 twips.
        EXPECT_NEAR(window.ScaleWidth(), 10290, pixel / 2);
        EXPECT_NEAR(window.ScaleHeight(), 7545, pixel / 2);
        const QWidget* bar = window.window()->menuWidget();
        // A fatal failure here leaves this helper but not the test that called it.
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(window.window()->height(), bar->height() + window.containerWidget()->height())
            << "the client area lies right under the bar";
        // No control of the window runs past its edge.
        for (const forms::Control* control : window.Controls()) {
            // Leaves out controls inside another container, whose positions count from that
            // container, and those with no widget or not shown, which take up no room in the
            // window.
            if (&control->container() != static_cast<forms::Container*>(&window) || !control->widget()
                || !control->Visible())
                continue;
            SCOPED_TRACE(control->Name().toStdString());
            EXPECT_LE(control->Left() + control->Width(), window.ScaleWidth());
            EXPECT_LE(control->Top() + control->Height(), window.ScaleHeight());
        }
    }
};

// So that no paint has to resize it: Qt does not repaint all that changes after a
// resize inside a paint.
TEST_F(Frame, TheWindowIsMadeAndShownWithTheDesignsClientArea)
{
    frmMain& window = forms::form<frmMain>();
    {
        SCOPED_TRACE("loaded");
        expectDesignClientArea(window);
    }
    // Taken before the window is shown, so that the last check can tell whether showing it changed
    // the outer width.
    const int width = window.window()->width();
    showMainWindow();
    {
        SCOPED_TRACE("shown, the menus taken over");
        expectDesignClientArea(window);
    }
    EXPECT_EQ(window.window()->width(), width);
}

TEST_F(Frame, AMenuFontOfAnotherSizeKeepsTheClientArea)
{
    // The menu font belongs to the whole application, so it is kept here and put back after the
    // loop for the tests that follow.
    const QFont before = QApplication::font("QMenu");
    std::vector<int> barHeights;
    for (const int pixels : {9, 24}) {
        SCOPED_TRACE(pixels);
        QFont menuFont = before;
        menuFont.setPixelSize(pixels);
        // Has to come before the window is made, as the bar's height at that time decides the
        // outer height.
        QApplication::setFont(menuFont, "QMenu");
        frmMain& window = showMainWindow();
        expectDesignClientArea(window);
        barHeights.push_back(window.window()->menuWidget()->height());
        // Drops this window, so that the next round builds a new one with the other font. Settling
        // lets what is still pending finish before that.
        forms::resetProgram();
        forms::testing::settle();
    }
    QApplication::setFont(before, "QMenu");
    // Stands after the font is restored, because a fatal failure returns at once and would leave
    // the changed font behind.
    ASSERT_EQ(barHeights.size(), 2u);
    EXPECT_GT(barHeights[1], barHeights[0]) << "the bar follows the menu font";
}

TEST_F(Frame, APaintUndoesAnyResize)
{
    frmMain& window = showMainWindow();
    // Both outer sizes are read once the window is up, as they depend on this desktop's frame and
    // bar.
    const double width = window.Width();
    const double height = window.Height();
    window.setWidth(6000);
    window.setHeight(4000);
    // repaint paints at once instead of waiting for the event loop; settle then handles the events
    // that the resize back brings.
    window.window()->repaint();
    forms::testing::settle();
    EXPECT_DOUBLE_EQ(window.Width(), width);
    EXPECT_DOUBLE_EQ(window.Height(), height);
    expectDesignClientArea(window);
}

// The ways a user closes the main window.
struct ExitWay {
    const char* name;
    // Starts the close. Its effects may come later through the event loop, so Exit::close settles
    // afterwards.
    void (*close)(frmMain&);
};

// Other tests pick rows by index, [0] for File > Exit and [2] for the close box, so a new row
// belongs at the end.
const ExitWay ExitWays[] = {
    {"File > Exit",
        [](frmMain& w) {
            // Sends the command message with the menu item's own id, so the exit runs by way of
            // the window's message handling and not by a direct call of the handler.
            forms::dispatch([&w] { win32::SendMessageA(w.hwnd(), win32::WM_COMMAND, w.mnuKonecIco.commandId(), 0); });
        }},
    {"Ctrl+Q",
        [](frmMain& w) {
            // Qt matches a shortcut only in the active window, so the key press has to wait for
            // the activation. If that fails, the assertion leaves this lambda and the checks after
            // the close report the rest.
            w.window()->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(w.window()));
            QTest::keyClick(w.containerWidget(), Qt::Key_Q, Qt::ControlModifier);
        }},
    // Alt+F4 under a window manager arrives as the same close.
    {"the close box", [](frmMain& w) { w.window()->close(); }},
    {"the window menu's Close",
        [](frmMain& w) {
            forms::dispatch([&w] { win32::SendMessageA(w.hwnd(), win32::WM_SYSCOMMAND, win32::SC_CLOSE, 0); });
        }},
};

class Exit : public TavikTest {
protected:
    // The expected questions are in English, so the language is set before the window is made. A
    // test may still replace it before it asks for the window.
    Exit() { Language = QStringLiteral("English"); }

    // The main window through its first activation, with a change not saved.
    static frmMain& changedWindow()
    {
        // The change comes after the window is up, because a freshly loaded window has Modified
        // off.
        frmMain& window = showMainWindow();
        window.txtName.setText("Changed");
        EXPECT_TRUE(window.Modified);
        return window;
    }

    // Goes through forms::form, so the main window should still be loaded when this is called.
    // Settling afterwards lets a posted close finish before the test looks at the result.
    static void close(const ExitWay& way)
    {
        way.close(forms::form<frmMain>());
        forms::testing::settle();
    }

    // Gathers the texts in the order they were shown, so that one comparison covers their number,
    // order and wording.
    std::vector<QString> messageTexts() const
    {
        std::vector<QString> texts;
        for (const dialogs::MessageBox& box : dialogs.messages())
            texts.push_back(box.text);
        return texts;
    }
};

TEST_F(Exit, EveryWayOfClosingAsksFirstAndCancelKeepsEverything)
{
    for (const ExitWay& way : ExitWays) {
        SCOPED_TRACE(way.name);
        frmMain& window = changedWindow();
        dialogs.clear();
        // A second close while the question is open leaves the answer to decide.
        dialogs.answer(dialogs::Answer::Cancel).whileOpen([&window] { window.window()->close(); });
        close(way);
        // Exactly one message also shows that the second close, made while the question was up,
        // did not ask again.
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0].text, "Save changes in actual scheme?");
        EXPECT_EQ(dialogs.messages()[0].title, "Actual scheme");
        EXPECT_EQ(dialogs.messages()[0].buttons, dialogs::Buttons::YesNoCancel);
        // Fatal because the next lines use the window reference, which would dangle if the form
        // had been unloaded.
        ASSERT_TRUE(forms::isLoaded<frmMain>());
        EXPECT_TRUE(window.Visible());
        EXPECT_TRUE(window.Modified);
        EXPECT_EQ(window.txtName.Text(), "Changed");
        EXPECT_FALSE(forms::programEnded());

        // No gives the changes up, and the program ends.
        dialogs.clear();
        dialogs.answer(dialogs::Answer::No);
        close(way);
        EXPECT_EQ(dialogs.messages().size(), 1u);
        // From here on the window reference must not be used; the next round gets a new window
        // after the reset.
        EXPECT_FALSE(forms::isLoaded<frmMain>());
        EXPECT_EQ(dialogs.unexpected(), 0);
        forms::resetProgram();
    }
}

// The program ends at once when nothing is unsaved, and after Yes once the scheme is saved.
TEST_F(Exit, TheProgramEndsWhenNothingIsLeftUnsaved)
{
    // Should the program not end, the test must not wait for ever.
    QTimer guard;
    // After 10000 ms the guard ends the program, which makes runProgram return and lets the checks
    // fail instead of hanging.
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { forms::End(); });
    const QString file = path("saved.col");
    // The unchanged round must come first. Both rounds share one path, and the file may not exist
    // after the first but must exist after the second.
    for (const bool changed : {false, true}) {
        SCOPED_TRACE(changed ? "changed" : "unchanged");
        dialogs.clear();
        if (changed)
            dialogs.answer(dialogs::Answer::Yes);
        guard.start(10000);
        // Returns when the program has ended. What the test does to the window is therefore queued
        // from inside the start-up and runs in the program's own event loop.
        forms::runProgram([&] {
            frmMain& window = forms::form<frmMain>();
            window.Show();
            forms::testing::later([&window, changed, file] {
                if (changed) {
                    // With a current file set, Yes saves straight to it and no Save As dialog
                    // needs an answer.
                    window.CurrentFile = file;
                    window.txtName.setText("Saved at exit");
                }
                win32::SendMessageA(window.hwnd(), win32::WM_COMMAND, window.mnuKonecIco.commandId(), 0);
            });
        });
        guard.stop();
        EXPECT_FALSE(forms::isLoaded<frmMain>());
        EXPECT_EQ(dialogs.messages().size(), changed ? 1u : 0u);
        EXPECT_EQ(QFile::exists(file), changed);
    }
    EXPECT_TRUE(bytesOf(file).startsWith("ColourScheme\r\nSaved at exit\r\n"));
}

// Yes whose save does not happen (no name, Save As cancelled, the write failed) keeps
// the program running with the changes.
TEST_F(Exit, AYesWithoutASaveKeepsTheProgram)
{
    // The folder does not exist, so the path can be chosen but the write to it fails.
    const QString unwritable = path("no-folder/x.col");
    // Each case queues what follows the Yes and lists the messages expected in all. Without a name
    // the save stops before any file dialog, so that script is empty; a cancelled Save As adds no
    // message after the question.
    const struct {
        const char* name;
        const char* schemeName;
        std::function<void(dialogs::ScriptedDialogHost&)> script;
        std::vector<QString> messages;
    } cases[] = {
        {"no name", "", [](dialogs::ScriptedDialogHost&) {}, {"Save changes in actual scheme?", "Enter name scheme!"}},
        {"Save As cancelled", "Named", [](dialogs::ScriptedDialogHost& d) { d.cancelFile(); },
            {"Save changes in actual scheme?"}},
        {"the write failed", "Named", [&](dialogs::ScriptedDialogHost& d) { d.chooseFile(unwritable); },
            {"Save changes in actual scheme?", "File cannot be saved!"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frmMain& window = changedWindow();
        // An empty name replaces "Changed" in the first case. The window still counts as modified,
        // so the question comes up in all three.
        window.txtName.setText(c.schemeName);
        dialogs.clear();
        dialogs.answer(dialogs::Answer::Yes);
        c.script(dialogs);
        close(ExitWays[0]);
        EXPECT_EQ(messageTexts(), c.messages);
        ASSERT_TRUE(forms::isLoaded<frmMain>());
        EXPECT_TRUE(window.Visible());
        EXPECT_TRUE(window.Modified);
        EXPECT_EQ(window.txtName.Text(), c.schemeName);
        // The window was kept open with its changes, so it has to be dropped here for the next
        // case to start from a fresh one.
        forms::resetProgram();
    }
}

// Without a known language word the exit asks in Czech, as the window was created, and
// the save it runs reports in Czech too: the program never stays open without a word.
TEST_F(Exit, WithoutAKnownLanguageItAsksInCzech)
{
    // An empty word, an unknown one and a known one in the wrong case are treated alike.
    for (const char* word : {"", "Klingon", "english"}) {
        SCOPED_TRACE(word);
        // Replaces the English set by the constructor, before the window for this round is made.
        Language = word;
        frmMain& window = changedWindow();
        // With no name the save that follows Yes stops at its own notice, which shows the language
        // that the save reports in.
        window.txtName.setText("");
        dialogs.clear();
        dialogs.answer(dialogs::Answer::Yes);
        close(ExitWays[2]);
        ASSERT_EQ(dialogs.messages().size(), 2u);
        EXPECT_EQ(dialogs.messages()[0].text, QString::fromUtf8("Uložit změny v aktuálním schéma?"));
        EXPECT_EQ(dialogs.messages()[0].title, QString::fromUtf8("Aktuální schéma"));
        EXPECT_EQ(dialogs.messages()[1].text, QString::fromUtf8("Vložte název schéma!"));
        ASSERT_TRUE(forms::isLoaded<frmMain>());

        // Now the save gets past the name. The scheme has no file yet, so it goes on to Save As,
        // whose title must be Czech as well.
        window.txtName.setText("Named");
        dialogs.clear();
        dialogs.answer(dialogs::Answer::Yes).cancelFile();
        close(ExitWays[2]);
        ASSERT_EQ(dialogs.fileDialogs().size(), 1u);
        EXPECT_EQ(dialogs.fileDialogs()[0].title, QString::fromUtf8("Uložit jako..."));
        ASSERT_TRUE(forms::isLoaded<frmMain>());
        EXPECT_TRUE(window.Modified);

        // No is the way out of the round, and it must work without a known language too.
        dialogs.clear();
        dialogs.answer(dialogs::Answer::No);
        close(ExitWays[2]);
        EXPECT_FALSE(forms::isLoaded<frmMain>());
        EXPECT_EQ(dialogs.unexpected(), 0);
        forms::resetProgram();
    }
    // Open, the built-in schemes and the command line still ask nothing for such a word.
    Language = "Klingon";
    frmMain& window = changedWindow();
    dialogs.clear();
    // The change is unsaved, yet the call returns false without a dialog, unlike the exit with the
    // same word.
    EXPECT_FALSE(window.TestMakeProject());
    EXPECT_TRUE(dialogs.requests().empty());
}

// A processor of at most 300 MHz does not flash a clicked element; an unknown clock
// keeps the design's tick.
TEST_F(MainWindow, TheFirstActivationUnticksFlashOnASlowProcessor)
{
    // The speed is text. 300 is the last value that unticks the box and 301 the first that keeps
    // it; "0" counts as slow, while "x" is no number and so an unknown clock.
    const struct {
        const char* speed;
        int flash;
    } cases[] = {
        {"0", forms::vbUnchecked},
        {"300", forms::vbUnchecked},
        {"301", forms::vbChecked},
        {"2400", forms::vbChecked},
        {"x", forms::vbChecked},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        // Set before the window is shown, because the first activation is what reads it.
        CpuSpeed = c.speed;
        EXPECT_EQ(showMainWindow().chkBlink.Value(), c.flash);
        // Later activations leave the box alone, so each speed needs a new window.
        forms::resetProgram();
    }
}

TEST_F(MainWindow, LaterActivationsDoNothing)
{
    CpuSpeed = QStringLiteral("x");
    frmMain& window = showMainWindow();
    // Two traces for a repeated first activation: it could reset this flag, and the speed of 100
    // set next would untick the flash box.
    window.Modified = true;
    CpuSpeed = QStringLiteral("100");
    // Hiding and showing the window again brings the second activation.
    window.Hide();
    window.Show();
    forms::testing::settle();
    EXPECT_TRUE(window.Modified);
    EXPECT_EQ(window.chkBlink.Value(), forms::vbChecked);
}

} // namespace
} // namespace tavik::testing
