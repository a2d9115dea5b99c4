/*
 * Builds the About dialog and fills its labels in one of three languages. The constructor lays out
 * the controls, shows the first text set and connects the two clicks; Form_Load then applies
 * Language. Both go through showTexts, so the translated labels are set in one place. A click on
 * the notice opens HomePageAddress, the same value that the notice and its tooltip show.
 */
#include "scheme-editor/frmAbout.h"

#include "scheme-editor/DialogDesign.h"
#include "scheme-editor/Module1.h"

#include "assets/tavikAssets.h"

namespace tavik {

// Declared outside the unnamed namespace because the header forward-declares it for showTexts;
// moved inside, it would be a different type.
struct AboutTexts {
    const char* caption;
    const char* title;
    const char* mobil;
    const char* spy;
    const char* version;
    const char* apology;
    const char* description;
    const char* copy; // %1: the home page
};

namespace {

using design::px;
using design::utf8;

// The rows are filled by position and every field is a const char*, so two swapped strings still
// compile. The Czech row must stay first, as the constructor takes Texts[0]; its apology is empty,
// which leaves lblOmluva blank.
constexpr std::array<AboutTexts, 3> Texts{{
    {"O programu (Tavik)", "Tavik", "Pouze pro tvorbu barevných schémat pro Orvalin Y44.",
        "Aplikace neobsahuje žádné SpyWare.", "verze 1.0", "",
        "Tento program je freeware. Pro soukromé účely jej smíte volně šířit a kopírovat, za jeho poskytnutí "
        "však nesmíte požadovat žádnou úplatu a nesmíte jej nijak upravovat.",
        "© 2005 Kelstad, domácí stránka: %1"},
    {"About (Tavik - Colour Scheme Editor)", "Tavik - Colour Scheme Editor", "Only for Orvalin Y44.",
        "Application not contain SpyWare.", "version 1.0", "Behind language discrepancy I'm sorry.",
        "This program is freeware. You may pass it on and copy it for private purposes, but you may not ask "
        "for any payment for it and you may not modify it.",
        "© 2005 Kelstad, home page: %1"},
    {"Applikation (Tavik - Editor farbig Schema)", "Tavik - Editor farbig Schema", "Nur für Orvalin Y44.",
        "Applikation enthält SpyWare nicht.", "version 1.0", "Zu Sprach Unregelmäßigkeiten sich Entschuldigungen.",
        "Dieses Programm ist Freeware. Sie dürfen es für private Zwecke weitergeben und kopieren, dürfen "
        "dafür aber kein Entgelt verlangen und es nicht verändern.",
        "© 2005 Kelstad, Homepage: %1"},
}};

} // namespace

frmAbout::frmAbout()
{
    design::makeDialog(*this, QStringLiteral("O programu"), 470, 318, cmdOK);
    design::placePicture(Picture2, px(14), px(14), assets::tavik::AboutPicture2Path);
    design::placePicture(Picture1, px(150), px(14), assets::tavik::AboutPicture1Path);

    lblTitle.setFontBold(true);
    lblTitle.setFontSize(12);
    lblTitle.setWordWrap(true);
    lblTitle.Move(px(226), px(18), px(232), px(42));
    lblVersion.Move(px(226), px(62), px(232), px(16));
    // Left plus width gives the right edge: 150 + 306 = 456 here and 14 + 442 = 456 for the lower
    // rule, 14 short of the 470 passed to makeDialog.
    lblMobil.Move(px(150), px(92), px(306), px(16));
    lblSpy.Move(px(150), px(110), px(306), px(16));
    design::placeRule(Line1, Line2, px(150), px(134), px(306));
    lblDescription.setWordWrap(true);
    lblDescription.Move(px(150), px(142), px(306), px(66));
    lblOmluva.setFontItalic(true);
    lblOmluva.setWordWrap(true);
    lblOmluva.Move(px(150), px(212), px(306), px(30));
    design::placeRule(Line3, Line4, px(14), px(250), px(442));
    lblCopy.setWordWrap(true);
    lblCopy.Move(px(14), px(262), px(340), px(34));
    design::makeLink(lblCopy);
    lblCopy.setToolTipText(HomePageAddress);

    showTexts(Texts[0]);

    lblCopy.Click = [this] { lblCopy_Click(); };
    cmdOK.Click = [this] { cmdOK_Click(); };
}

void frmAbout::Form_Load()
{
    ApplyLanguage(Language);
}

void frmAbout::ApplyLanguage(const QString& word)
{
    // An unknown word returns before any setter runs, so caption and labels change together or not
    // at all, and the texts already shown remain.
    const AboutTexts* texts = textsFor(word, Texts);
    if (!texts)
        return;
    setCaption(utf8(texts->caption));
    showTexts(*texts);
}

// The design's texts are the Czech ones, under a shorter caption.
void frmAbout::showTexts(const AboutTexts& texts)
{
    lblTitle.setCaption(utf8(texts.title));
    lblMobil.setCaption(utf8(texts.mobil));
    lblSpy.setCaption(utf8(texts.spy));
    lblVersion.setCaption(utf8(texts.version));
    lblOmluva.setCaption(utf8(texts.apology));
    lblDescription.setCaption(utf8(texts.description));
    lblCopy.setCaption(utf8(texts.copy).arg(HomePageAddress));
}

void frmAbout::lblCopy_Click()
{
    OpenURL(HomePageAddress);
}

void frmAbout::cmdOK_Click()
{
    Unload();
}

} // namespace tavik
