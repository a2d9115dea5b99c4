// The main window in the interface language: its own texts, the element names, the
// menu captions and the language commands.

#include "scheme-editor/frmMain.h"

#include "scheme-editor/ElementNames.h"
#include "scheme-editor/MainMenu.h"
#include "scheme-editor/Module1.h"
#include "scheme-editor/QtLanguage.h"
#include "scheme-editor/SettingsNotices.h"
#include "scheme-editor/modReg.h"

#include <array>

namespace tavik {
namespace {

// The texts of the main window's own controls in one language; element names and menu captions
// come from elsewhere. The entries of the table below are filled by position and nearly every
// member is a plain string pointer, so a member added or moved here must be added or moved at the
// same place in each language, or labels change places without a compile error.
struct WindowTexts {
    const char* title;
    const char* items;
    const char* colours;
    const char* preview;
    const char* options;
    const char* zoom;
    const char* file;
    const char* schemeName;
    // The element numbers are part of the text itself, so a change in what the previews draw has
    // to be carried into each language by hand.
    const char* notShown;
    const char* warning;
    const char* noProvider;
    const char* flash;
    const char* autoRedraw;
    // The advice quotes this label by name, so a new wording here needs the same wording there.
    const char* safeScheme;
    const char* lcd;
    const char* mixColour;
    const char* refresh;
    const char* help;
    const char* customTab;
    // Joined with nothing between them.
    std::array<const char*, 6> advice;
};

// In the order of InterfaceLanguage.
constexpr std::array<WindowTexts, 3> Texts = {{
    {"Tavik v1.0",
     "Prvky",
     "Barvy",
     "Náhled na schéma / Klikací mapa",
     "Nastavení schéma",
     "Zoom 2x / Klikací mapa",
     "Soubor:",
     "Schéma:",
     "Náhledy schématu neobsahují prvky 15:27:39:40:41:54:55",
     "Experimenty s transparencí můžou vést ke ztrátě orientace v menu mobilu!",
     "Bez názvu operátora",
     "Bliknutí při kliknutí na náhled",
     "Automaticky vykreslovat změny",
     "Bezpečné schéma",
     "Použít barvy displeje",
     "Namíchat barvu",
     "Obnovit",
     "Nápověda",
     "Vlastní",
     {"Odškrtnutím políčka u prvku se objekt na displeji stává ",
      "transparentním. Pokud více objektů necháte transparentních, ",
      "může dojít ke ztrátě orientace na displeji. Doporučuji ",
      "označit políčko 'Bezpečné schéma', které nedovolí uložení ", "transparentního schéma.", ""}},
    {"Tavik - Colour Scheme Editor v1.0",
     "Elements",
     "Colors",
     "Preview / ImageMap",
     "Options",
     "Zoom 2x / ImageMap",
     "File:",
     "Name:",
     "Preview not contain this Elements 15:27:39:40:41:54:55",
     "If more elements you will let transparent, may get to losses orientation on display!",
     "Don't show Provider Name",
     "Flash on Select",
     "Autoredraw Scheme when change",
     "Safe Scheme",
     "LCD colors",
     "Mix Color",
     "Refresh",
     "Help",
     "Custom",
     {"Uncheck boxes near element object on display becomes ", "transparent. If more elements you will let ",
      "transparent, may get to losses orientation on display. ", "Recommend mark box 'Safe scheme', which forbid ",
      "storage transparent diagram.", ""}},
    {"Tavik - Editor farbig schema v1.0",
     "Elemente",
     "Farben",
     "Vorschau / Bildmappe",
     "Einstellen",
     "Zoom 2x / Bildmappe",
     "Datei:",
     "Name:",
     "Vorschau enthält nicht die Elemente 15:27:39:40:41:54:55",
     "Bis wohin mehr der Elemente laufen lassen transparent, es kommen kann zu Orientierungsverlust am Bildschirm!",
     "Providername ausblenden",
     "Beim Wählen aufblitzen",
     "Umzeichen Shema wen Verfärbung",
     "Sicher Schema",
     "LCD farbe",
     "Farbe mixen",
     "Erfrischen",
     "Hilfe",
     "Speziell",
     {"Abstreichen Fach an Element sich Objekt am Bildschirm ", "kommt vor transparent. Bis wohin mehr der ",
      "Elemente laufen lassen transparent, es kommen kann zu ", "Orientierungsverlust am Bildschirm. Empfehlen ",
      "bezeichnen Fach 'Sicher Schema', die unzulässige ", "Aufspeicherung transparent Schema."}},
}};

constexpr int CustomTab = 3;

// The literals hold Czech and German letters as UTF-8, which a Latin-1 conversion would garble.
QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// The word changes before it is stored: a failed write switches the texts all the same,
// and is told in the new language once they are.
void switchLanguage(frmMain& window, const QString& word)
{
    Language = word;
    useQtLanguage(word);
    SaveRegValue(SettingsKey, QStringLiteral("Language"), ValueKind::Text, word);
    // This also rewrites the element names, so they need no call of their own here.
    window.SetFormCaptions(word);
    window.SetMenuCaptions(word);
    TellSettingsNotices(Language);
}

} // namespace

// A word without texts leaves the captions as they are. The word is passed in and Language is not
// read here, so the caller has to keep the two in step.
void frmMain::SetFormCaptions(const QString& word)
{
    if (const WindowTexts* found = textsFor(word, Texts)) {
        const WindowTexts& texts = *found;
        setCaption(text(texts.title));
        frmItems.setCaption(text(texts.items));
        frmColor.setCaption(text(texts.colours));
        frmPreview.setCaption(text(texts.preview));
        frmOption.setCaption(text(texts.options));
        frmZoom.setCaption(text(texts.zoom));
        lblSoubor.setCaption(text(texts.file));
        lblSchema.setCaption(text(texts.schemeName));
        lblNeobsahuji.setCaption(text(texts.notShown));
        lblPozor.setCaption(text(texts.warning));
        chkOP.setCaption(text(texts.noProvider));
        chkBlink.setCaption(text(texts.flash));
        chkAuto.setCaption(text(texts.autoRedraw));
        chkSecure.setCaption(text(texts.safeScheme));
        chkLCD.setCaption(text(texts.lcd));
        // The mixer, refresh and help buttons get their text as a tooltip, and their captions are
        // not touched.
        cmdColorMixed.setToolTipText(text(texts.mixColour));
        cmdRefresh.setToolTipText(text(texts.refresh));
        cmdFlash.setToolTipText(text(texts.help));
        cmdSecure.setToolTipText(text(texts.help));
        SSTab1.setTabCaption(CustomTab, text(texts.customTab));
        QString advice;
        // The pieces carry their own spaces at the joins. Czech and English fill five of the six
        // and leave the last empty, which adds nothing; German uses all six.
        for (const char* piece : texts.advice)
            advice += text(piece);
        txtInfo.setText(advice);
    }
    // Runs even when no window texts were found, as it checks the word for itself.
    SetElementNames(word);
}

void frmMain::mnuCzechIco_Click()
{
    switchLanguage(*this, QStringLiteral("Czech"));
}

void frmMain::mnuEnglishIco_Click()
{
    switchLanguage(*this, QStringLiteral("English"));
}

// The word for German is "Deutsch", and the same spelling goes to the settings and to each lookup
// of texts.
void frmMain::mnuDeutschIco_Click()
{
    switchLanguage(*this, QStringLiteral("Deutsch"));
}

// The captions arrive as pairs of menu key and text, so an item is found by its key and not by its
// place in the menu.
void frmMain::SetMenuCaptions(const QString& word)
{
    forEachMenuCaption(word, [this](const QString& key, const QString& caption) {
        setMenuCaption(*this, key, caption);
    });
}

// Ticks change nothing while the names are written. The setting-up mark is on
// afterwards whatever it was.
void frmMain::SetElementNames(const QString& word)
{
    // An unknown word returns before ProjectOpen is touched, so both the names and the mark stay
    // as they were.
    const std::optional<InterfaceLanguage> language = interfaceLanguage(word);
    if (!language)
        return;
    ProjectOpen = false;
    // Read before the loop, because writing the names loses the selection. With no row selected
    // this is negative, and the same value is given back afterwards.
    const int selected = lstItem.ListIndex();
    // Elements count from 1 and rows from 0: element 15 is written to row 14.
    for (int element = 1; element <= ElementCount; ++element)
        lstItem.setList(element - 1, elementName(*language, element));
    // The selected row lost its selection with its text: selecting it again runs the
    // selection handling, which shows the element under its new name.
    lstItem.setListIndex(selected);
    // Set only after the row is selected again, so that the selection handling still runs with the
    // mark off. From here on applyBuiltIn also draws the blue scheme, which it leaves undrawn
    // while the mark is off.
    ProjectOpen = true;
}

} // namespace tavik
