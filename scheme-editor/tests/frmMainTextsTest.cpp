#include "scheme-editor/tests/TavikFixture.h"

#include "scheme-editor/Module1.h"
#include "scheme-editor/frmMain.h"
#include "scheme-editor/modReg.h"

#include "platform/win32/Registry.h"

namespace tavik::testing {
namespace {

class Texts : public TavikTest {
protected:
    ~Texts() override { win32::failRegistryWrites(false); }

    frmMain& window() { return forms::form<frmMain>(); }

    using Command = void (frmMain::*)();
};

struct LanguageCase {
    const char* word;
    void (frmMain::*command)();
    const char* title;
    const char* schemeLabel;
    const char* safeScheme;
    const char* help;
    const char* customTab;
    const char* adviceStart;
    const char* adviceEnd;
};

const LanguageCase Languages[] = {
    {"Czech", &frmMain::mnuCzechIco_Click, "Tavik v1.0", "Schéma:", "Bezpečné schéma", "Nápověda", "Vlastní",
     "Odškrtnutím políčka u prvku se objekt na displeji stává transparentním. Pokud",
     "které nedovolí uložení transparentního schéma."},
    {"English", &frmMain::mnuEnglishIco_Click, "Tavik - Colour Scheme Editor v1.0", "Name:", "Safe Scheme", "Help",
     "Custom", "Uncheck boxes near element object on display becomes transparent. If",
     "which forbid storage transparent diagram."},
    {"Deutsch", &frmMain::mnuDeutschIco_Click, "Tavik - Editor farbig schema v1.0", "Name:", "Sicher Schema",
     "Hilfe", "Speziell", "Abstreichen Fach an Element sich Objekt am Bildschirm kommt vor transparent.",
     "die unzulässige Aufspeicherung transparent Schema."},
};

TEST_F(Texts, EachLanguageCommandSwitchesAndStoresTheLanguage)
{
    for (const LanguageCase& c : Languages) {
        SCOPED_TRACE(c.word);
        (window().*c.command)();
        EXPECT_EQ(Language, c.word);
        EXPECT_EQ(stored(SettingsKey, "Language"), c.word);
        EXPECT_EQ(window().Caption(), QString::fromUtf8(c.title));
        EXPECT_EQ(window().lblSchema.Caption(), QString::fromUtf8(c.schemeLabel));
        EXPECT_EQ(window().chkSecure.Caption(), QString::fromUtf8(c.safeScheme));
        EXPECT_EQ(window().cmdFlash.ToolTipText(), QString::fromUtf8(c.help));
        EXPECT_EQ(window().cmdSecure.ToolTipText(), QString::fromUtf8(c.help));
        EXPECT_EQ(window().SSTab1.TabCaption(3), QString::fromUtf8(c.customTab));
        const QString advice = window().txtInfo.Text();
        EXPECT_TRUE(advice.startsWith(QString::fromUtf8(c.adviceStart))) << advice.toStdString();
        EXPECT_TRUE(advice.endsWith(QString::fromUtf8(c.adviceEnd))) << advice.toStdString();
        EXPECT_FALSE(advice.contains(u'\r') || advice.contains(u'\n'));
        for (int tab = 0; tab < 3; ++tab)
            EXPECT_EQ(window().SSTab1.TabCaption(tab), (QStringList{"Y44", "256", "16bit"}[tab]));
    }
}

TEST_F(Texts, EveryTextOfTheWindowFollows)
{
    window().mnuDeutschIco_Click();
    const struct {
        QString actual;
        const char* expected;
    } texts[] = {
        {window().frmItems.Caption(), "Elemente"},
        {window().frmColor.Caption(), "Farben"},
        {window().frmPreview.Caption(), "Vorschau / Bildmappe"},
        {window().frmOption.Caption(), "Einstellen"},
        {window().frmZoom.Caption(), "Zoom 2x / Bildmappe"},
        {window().lblSoubor.Caption(), "Datei:"},
        {window().lblNeobsahuji.Caption(), "Vorschau enthält nicht die Elemente 15:27:39:40:41:54:55"},
        {window().lblPozor.Caption(), "Bis wohin mehr der Elemente laufen lassen transparent, es kommen kann zu "
                                      "Orientierungsverlust am Bildschirm!"},
        {window().chkOP.Caption(), "Providername ausblenden"},
        {window().chkBlink.Caption(), "Beim Wählen aufblitzen"},
        {window().chkAuto.Caption(), "Umzeichen Shema wen Verfärbung"},
        {window().chkLCD.Caption(), "LCD farbe"},
        {window().cmdColorMixed.ToolTipText(), "Farbe mixen"},
        {window().cmdRefresh.ToolTipText(), "Erfrischen"},
    };
    for (const auto& t : texts)
        EXPECT_EQ(t.actual, QString::fromUtf8(t.expected));

    window().mnuCzechIco_Click();
    EXPECT_EQ(window().lblPozor.Caption(),
              "Experimenty s transparencí můžou vést ke ztrátě orientace v menu mobilu!");
    EXPECT_EQ(window().frmPreview.Caption(), "Náhled na schéma / Klikací mapa");
}

TEST_F(Texts, ASwitchLeavesTheSchemeAsItWas)
{
    Language = "English";
    frmMain& shown = showMainWindow();
    shown.txtName.setText("Mine");
    shown.Modified = false;
    shown.chkBlink.setValue(forms::vbUnchecked);
    const QString label = shown.lblFile.Caption();

    for (const Command command : {&frmMain::mnuEnglishIco_Click, &frmMain::mnuDeutschIco_Click}) {
        (shown.*command)();
        EXPECT_EQ(shown.lblFile.Caption(), label);
        EXPECT_EQ(shown.txtName.Text(), "Mine");
        EXPECT_EQ(shown.chkBlink.Value(), forms::vbUnchecked);
        EXPECT_FALSE(shown.Modified);
    }
}

TEST_F(Texts, AFailedWriteSwitchesTheTextsAllTheSame)
{
    store(SettingsKey, "Language", "Czech");
    win32::failRegistryWrites(true);
    window().mnuEnglishIco_Click();
    EXPECT_EQ(Language, "English");
    EXPECT_EQ(window().Caption(), "Tavik - Colour Scheme Editor v1.0");
    win32::failRegistryWrites(false);
    EXPECT_EQ(stored(SettingsKey, "Language"), "Czech");
}

// A stored word only in other letters is none of the three: the created texts stay.
TEST_F(Texts, AnotherWordKeepsTheCreatedTexts)
{
    store(SettingsKey, "Language", "english");
    startProgram();
    ASSERT_TRUE(forms::isLoaded<frmMain>());
    EXPECT_EQ(Language, "english");
    EXPECT_EQ(window().Caption(), "Tavik v1.0");
    EXPECT_EQ(window().lblPozor.Caption(), "Experimenty s transparencí můžou vést k chaosu na displeji mobilu!");
    EXPECT_TRUE(window().txtInfo.Text().contains("\r\nDoporučuji označit políčko \"Bezpečné schéma\""));

    window().SetFormCaptions("Klingon");
    EXPECT_EQ(window().lblSchema.Caption(), "Schéma:");
}

} // namespace
} // namespace tavik::testing
