/*
 * Runs the program's start against a test registry and checks what the splash, the language window
 * and the message boxes do on the way to the main window. A test first prepares the store, queues
 * answers for message boxes and arms a handler for the language window, since both come up inside
 * startProgram. It then compares the stored values, the global Language and the loaded forms.
 * Tests that start several times call forms::resetProgram between starts, and two tests work on
 * the splash form directly without a start.
 */
#include "scheme-editor/tests/TavikFixture.h"

#include "scheme-editor/Module1.h"
#include "scheme-editor/frmLanguage.h"
#include "scheme-editor/frmMain.h"
#include "scheme-editor/frmSplash.h"
#include "scheme-editor/modCPU.h"
#include "scheme-editor/modReg.h"

#include "platform/dialogs/QtTranslation.h"
#include "platform/forms/Program.h"
#include "platform/win32/Registry.h"

#include <QDir>
#include <QMainWindow>
#include <QPushButton>

#include <cstdlib>

namespace tavik::testing {
namespace {

// Fixture whose fields are filled by the handler that chooseLanguage arms, so a test reads them
// after startProgram has returned. A null button stands for closing the window without a choice.
class StartUp : public TavikTest {
protected:
    // Answers the language window when it comes, with a button or by closing it, and
    // notes what the splash showed meanwhile.
    void chooseLanguage(forms::CommandButton frmLanguage::*button, bool mustCome = true)
    {
        // The handler captures this and the button by value because it runs later, during the
        // start. The splash caption and the box count have to be taken here: by the time
        // startProgram returns, the splash is unloaded and later boxes may have been added.
        whenShown<frmLanguage>([this, button](frmLanguage& window) {
            ++languageWindows;
            stepWhileAsked = forms::form<frmSplash>().lblInfo.Caption();
            boxesBeforeAsked = dialogs.messages().size();
            if (button)
                static_cast<QPushButton*>((window.*button).widget())->click();
            else
                window.window()->close();
        }, mustCome);
    }

    // Counts over the whole test, not per start: after two starts that both ask, it is 2.
    int languageWindows = 0;
    QString stepWhileAsked;
    std::size_t boxesBeforeAsked = 0;
};

// A whole file that does not parse is a first start: it is kept aside and told of in
// Czech, before the language is asked for.
TEST_F(StartUp, ABrokenSettingsFileIsKeptAndToldBeforeTheLanguageWindow)
{
    // The last value lacks its closing quote, which makes the file unparsable, while the lines
    // before it are well formed. That lets the test show that neither the readable "English" nor
    // the old recent file is taken over from a damaged file.
    const QByteArray broken = "[HKEY_LOCAL_MACHINE\\Software\\Kelstad\\Tavik\\Settings]\n\"Language\"=\"English\"\n"
                              "[HKEY_LOCAL_MACHINE\\Software\\Kelstad\\Tavik\\Recent]\n\"File1\"=\"/schemes/old.col\n";
    win32::useFileRegistry(writeFile("registry.ini", broken));
    // Queued before the start, because the notice comes up inside startProgram.
    dialogs.answer(dialogs::Answer::Ok);
    chooseLanguage(&frmLanguage::cmdDeutsch);
    startProgram();

    // The part after "broken-" varies, so the copy is found by pattern. Exactly one must exist
    // before kept[0] may be used below.
    const QStringList kept = QDir(folder.path()).entryList({QStringLiteral("registry.ini.broken-*")});
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(bytesOf(path(kept[0])), broken);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    // One box had already been shown when the language window came, which proves the order of the
    // two.
    EXPECT_EQ(boxesBeforeAsked, 1u);
    // No language is known yet at this point, so the expected text is built for "Czech" although
    // the user goes on to pick Deutsch.
    EXPECT_EQ(dialogs.messages()[0].text, brokenSettingsNotice("Czech", path(kept[0])).text);
    EXPECT_EQ(dialogs.messages()[0].title, "Chyba");
    EXPECT_EQ(dialogs.messages()[0].icon, dialogs::Icon::Warning);
    EXPECT_EQ(languageWindows, 1);
    EXPECT_EQ(Language, "Deutsch");
    EXPECT_EQ(stored(SettingsKey, "Language"), "Deutsch");
    EXPECT_EQ(RecentFiles[1], "");
    EXPECT_TRUE(forms::isLoaded<frmMain>());
    EXPECT_EQ(dialogs.unexpected(), 0);
}

// Here the settings' folder is a file: nothing can be stored. The six writes of the
// choice are told once, after the window has closed, in Czech as the program goes on.
TEST_F(StartUp, AChoiceThatCannotBeStoredIsToldOnceTheLanguageWindowHasClosed)
{
    const QString file = path("blocked/registry.ini");
    // A plain file takes the name of the folder, so "blocked/registry.ini" can neither be opened
    // nor created.
    writeFile("blocked", "a file where the folder should be");
    win32::useFileRegistry(file);
    // Starts as true so that the check below passes only if the box really opened and the callback
    // ran while the language window was gone.
    bool askedWhileTold = true;
    dialogs.answer(dialogs::Answer::Ok).whileOpen([&] { askedWhileTold = forms::isLoaded<frmLanguage>(); });
    chooseLanguage(&frmLanguage::cmdEnglish);
    startProgram();

    EXPECT_EQ(languageWindows, 1);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_FALSE(askedWhileTold);
    EXPECT_EQ(dialogs.messages()[0].text, settingsWriteNotice("Czech", file).text);
    // English was clicked, yet Language stays empty because the choice never reached the store.
    // The start still carries on to the main window.
    EXPECT_EQ(Language, "");
    EXPECT_TRUE(forms::isLoaded<frmMain>());
    EXPECT_EQ(forms::form<frmMain>().Caption(), "Tavik v1.0");
    EXPECT_EQ(dialogs.unexpected(), 0);
}

TEST_F(StartUp, FirstStartAsksForTheLanguageBeforeAnyOtherText)
{
    // A recent file without a stored language still counts as a first start. The choice empties
    // this entry, as checked below.
    store(RecentKey, "File1", "/schemes/old.col");
    chooseLanguage(&frmLanguage::cmdEnglish);
    startProgram();

    EXPECT_EQ(languageWindows, 1);
    // The splash still stands at the registry step, in Czech, since no other language could be
    // known before the question is answered.
    EXPECT_EQ(stepWhileAsked, "Spouštím aplikaci: Čtení registru");
    EXPECT_EQ(Language, "English");
    EXPECT_EQ(stored(SettingsKey, "Language"), "English");
    EXPECT_EQ(stored(RecentKey, "File1"), "");
    EXPECT_FALSE(forms::isLoaded<frmSplash>());
    ASSERT_TRUE(forms::isLoaded<frmMain>());
    EXPECT_TRUE(forms::form<frmMain>().Visible());
    EXPECT_EQ(dialogs.unexpected(), 0);
}

TEST_F(StartUp, ALanguageClosedWithoutAChoiceIsAskedAgainAtTheNextStart)
{
    chooseLanguage(nullptr);
    startProgram();
    EXPECT_EQ(languageWindows, 1);
    EXPECT_EQ(Language, "");
    // Closing the window writes nothing, not even empty keys, so the next start finds the same
    // state and has to ask again.
    EXPECT_FALSE(keyExists(SettingsKey));
    EXPECT_FALSE(keyExists(RecentKey));
    EXPECT_TRUE(forms::isLoaded<frmMain>());

    // The registry is left alone here, unlike the program's forms, so the second start sees what
    // the first one stored. Language is a global and is cleared by hand, so that its later value
    // must come from the second start.
    forms::resetProgram();
    Language.clear();
    chooseLanguage(&frmLanguage::cmdDeutsch);
    startProgram();
    EXPECT_EQ(languageWindows, 2);
    EXPECT_EQ(Language, "Deutsch");
}

TEST_F(StartUp, ASecondStartAfterAChoiceDoesNotAsk)
{
    chooseLanguage(&frmLanguage::cmdCzech);
    startProgram();
    ASSERT_EQ(languageWindows, 1);

    forms::resetProgram();
    Language.clear();
    // Armed with mustCome false: the window is not expected, but if it came it would be counted
    // and answered, and the count below would be 2 instead of 1.
    chooseLanguage(&frmLanguage::cmdCzech, false);
    startProgram();
    EXPECT_EQ(languageWindows, 1);
    // Language was cleared above, so this value can only have been read back from the store.
    EXPECT_EQ(Language, "Czech");
    EXPECT_TRUE(forms::isLoaded<frmMain>());
    forms::testing::settle();
}

// The splash's texts follow the stored word; any other word gives the Czech ones while
// Language keeps the word as stored.
TEST_F(StartUp, TheSplashTextsFollowTheStoredLanguage)
{
    // The lower-case "english" shows that the word is compared with its case: it counts as unknown
    // and gets the Czech text.
    const struct {
        const char* stored;
        const char* testColour;
    } cases[] = {
        {"Czech", "Spouštím aplikaci: Testuji hloubku barev"},
        {"English", "Loading: Test Color"},
        {"Deutsch", "Einlesen: Farbetest"},
        {"english", "Spouštím aplikaci: Testuji hloubku barev"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        store(SettingsKey, "Language", c.stored);
        // LoadLanguage is called on the form itself, without a start. The reset at the end of the
        // loop gives the next case a new splash, whose texts are not left over from this one.
        frmSplash& splash = forms::form<frmSplash>();
        splash.LoadLanguage();
        EXPECT_EQ(Language, c.stored);
        EXPECT_EQ(splash.MsgTestColour, QString::fromUtf8(c.testColour));
        forms::resetProgram();
    }
}

// Qt's own dialogs speak the stored language from the start; a word without texts of
// its own keeps Czech windows, and Czech dialogs with them.
TEST_F(StartUp, QtsOwnDialogsSpeakTheStoredLanguage)
{
    // Without Qt's translation files the Czech and German button texts could not appear, whatever
    // the program does.
    if (!qtTranslationsInstalled())
        GTEST_SKIP() << "Qt's translations are not installed";
    const struct {
        const char* stored; // nullptr: none, the language window closed without a choice
        const char* cancel;
    } cases[] = {
        {"Deutsch", "Abbrechen"},
        {"English", "Cancel"},
        {"Czech", "Zrušit"},
        {"english", "Zrušit"},
        {nullptr, "Zrušit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "none");
        // Each case gets an empty store; otherwise the last case, which stores no language, would
        // find "english" from the case before.
        win32::useMemoryRegistry();
        if (c.stored)
            store(SettingsKey, "Language", c.stored);
        else
            chooseLanguage(nullptr);
        // Russian is set first so that a start which left Qt's translation alone would be noticed.
        // This matters most for English, where "Cancel" is also what Qt shows with no translation
        // at all.
        dialogs::useQtTranslation(QStringLiteral("ru"));
        startProgram();
        EXPECT_TRUE(forms::isLoaded<frmMain>());
        EXPECT_EQ(qtCancelText(), QString::fromUtf8(c.cancel));
        forms::resetProgram();
    }
}

TEST_F(StartUp, ApplySplashTextsFillsTheFiveTextsOfAKnownWordOnly)
{
    // One splash is used throughout, so the order of the calls counts. "German" is not a known
    // word and changes nothing, which is why the title is still "Fehler" from the Deutsch call
    // before it.
    frmSplash& splash = forms::form<frmSplash>();
    splash.ApplySplashTexts("Czech");
    EXPECT_EQ(splash.MsgReadRegistry, "Spouštím aplikaci: Čtení registru");
    EXPECT_EQ(splash.MsgBuildMap, "Spouštím aplikaci: Generuji klikací mapu");
    EXPECT_EQ(splash.MsgColourDepth, "Barevné rozlišení musí být nejméně 16 bitů na 1 bod!\r\rAplikace bude ukončena.");
    EXPECT_EQ(splash.MsgErrorTitle, "Chyba");
    splash.ApplySplashTexts("English");
    EXPECT_EQ(splash.MsgReadRegistry, "Loading: Reading Register");
    EXPECT_EQ(splash.MsgBuildMap, "Loading: Generating ImageMap");
    splash.ApplySplashTexts("Deutsch");
    EXPECT_EQ(splash.MsgColourDepth, "Es werden nur 16-Bit, 24-Bit, 32-Bit Bitmaps unterstützt!");
    splash.ApplySplashTexts("German");
    EXPECT_EQ(splash.MsgErrorTitle, "Fehler");
}

TEST_F(StartUp, TheSplashDescribesTheProcessor)
{
    // The revision holds the model in its high byte and the stepping in its low byte: 0x0806 reads
    // as Model 8, Stepping 6. Level 15 has no class name of its own and gives "None".
    const struct {
        const char* name;
        win32::WORD level;
        win32::WORD revision;
        const char* className;
        const char* modelStepping;
    } cases[] = {
        {"a Pentium II", 6, 0x0806, "Intel Pentium Pro or Pentium II", "Model 8, Stepping 6"},
        {"level 15", 15, 0x0203, "None", "Model 2, Stepping 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setSystemQueries({[&c](win32::SYSTEM_INFO* info) {
                              info->wProcessorLevel = c.level;
                              info->wProcessorRevision = c.revision;
                          },
                          [](win32::OSVERSIONINFOA* version) {
                              version->dwPlatformId = 1;
                              return win32::BOOL(1);
                          }});
        QStringList shown;
        // The labels are read while the language window holds up the start, because the splash is
        // gone afterwards. Unloading the window stores no language, so the window comes again in
        // the next case. If it did not come, shown would stay empty and the comparison would fail.
        whenShown<frmLanguage>([&shown](frmLanguage& window) {
            const frmSplash& splash = forms::form<frmSplash>();
            shown << splash.lblLevel.Caption() << splash.lblRevision.Caption() << splash.lblRychlost.Caption();
            window.Unload();
        });
        startProgram();
        EXPECT_EQ(shown, QStringList({QString::fromUtf8(c.className), c.modelStepping, "x MHz"}));
        EXPECT_EQ(CpuSpeed, "x");
        forms::resetProgram();
    }
}

// Below 16 bits per pixel the program ends before the main window loads, in the
// stored language, and changes no setting.
TEST_F(StartUp, AnEightBitDisplayEndsTheProgramWithAMessage)
{
    // "Klingon" stands for a word without texts: the message falls back to Czech, but the stored
    // word must stay as it is.
    const struct {
        const char* stored;
        const char* text;
        const char* title;
    } cases[] = {
        {"Czech", "Barevné rozlišení musí být nejméně 16 bitů na 1 bod!\r\rAplikace bude ukončena.", "Chyba"},
        {"English", "Minimal color must be 16-Bit!", "Error"},
        {"Deutsch", "Es werden nur 16-Bit, 24-Bit, 32-Bit Bitmaps unterstützt!", "Fehler"},
        {"Klingon", "Barevné rozlišení musí být nejméně 16 bitů na 1 bod!\r\rAplikace bude ukončena.", "Chyba"},
    };
    // Set once before the loop, as each start in it is to see the same 8-bit display.
    setenv("WIN32_DISPLAY_DEPTH", "8", 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        store(SettingsKey, "Language", c.stored);
        // Drops the boxes of the previous case, so that the count of one below belongs to this
        // start alone.
        dialogs.clear();
        dialogs.answer(dialogs::Answer::Ok);
        startProgram();
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0].text, QString::fromUtf8(c.text));
        EXPECT_EQ(dialogs.messages()[0].title, QString::fromUtf8(c.title));
        EXPECT_EQ(dialogs.messages()[0].icon, dialogs::Icon::Information);
        EXPECT_EQ(BitmapInfo.bmBitsPixel, 8);
        EXPECT_TRUE(forms::programEnded());
        EXPECT_FALSE(forms::isLoaded<frmMain>());
        EXPECT_FALSE(forms::isLoaded<frmSplash>());
        EXPECT_EQ(stored(SettingsKey, "Language"), c.stored);
        // The start ends before anything creates the key of the recent files.
        EXPECT_FALSE(keyExists(RecentKey));
        forms::resetProgram();
    }
}

TEST_F(StartUp, SixteenBitsAndMorePass)
{
    // With a language stored, no language window comes and the starts need no handler.
    store(SettingsKey, "Language", "English");
    // 16 is the lowest depth that passes, so the loop begins right on the limit.
    for (const char* depth : {"16", "24", "32"}) {
        SCOPED_TRACE(depth);
        setenv("WIN32_DISPLAY_DEPTH", depth, 1);
        startProgram();
        EXPECT_EQ(BitmapInfo.bmBitsPixel, std::atoi(depth));
        // The bitmap's width and height are the same at each depth; the bits per pixel alone
        // follow the setting.
        EXPECT_EQ(BitmapInfo.bmWidth, 101);
        EXPECT_EQ(BitmapInfo.bmHeight, 80);
        EXPECT_TRUE(forms::isLoaded<frmMain>());
        EXPECT_TRUE(dialogs.messages().empty());
        forms::resetProgram();
    }
}

} // namespace
} // namespace tavik::testing
