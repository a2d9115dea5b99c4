/*
 * Lays the help window out with the Czech texts, then on loading swaps in those of the stored
 * language and lists the elements that stay exempt. The constructor works from constants alone;
 * Form_Load depends on the global Language and on the main window's element list, whose rows it
 * copies once. The texts inside the window pass through showTexts both times, so layout and
 * wording stay separate.
 */
#include "scheme-editor/frmSecure.h"

#include "scheme-editor/DialogDesign.h"
#include "scheme-editor/Module1.h"
#include "scheme-editor/frmMain.h"

#include "assets/tavikAssets.h"

namespace tavik {

// One language's strings as UTF-8. It stands outside the unnamed namespace because the header
// declares it for showTexts.
struct SecureTexts {
    const char* caption;
    const char* text;
    const char* prvky;
    const char* apology;
};

namespace {

using design::px;
using design::utf8;

// The first row is also what the constructor shows, so it must stay the design's language.
constexpr std::array<SecureTexts, 3> Texts{{
    {"Bezpečné schéma",
        "Zaškrtnutím políčka 'Bezpečné schéma' v hlavním okně aplikace chráníte výsledné schéma proti zprůhlednění "
        "prvků na displeji, které by vedly ke ztrátě orientace v menu.",
        "Povolené prvky k transparenci:", ""},
    {"Safe Scheme",
        "Check boxes 'Safe Scheme' in the main application window protect resulting scheme against "
        "transparentelement on display, that would lead to a loss orientation in menu.",
        "Leave element to transparency:", "Behind language discrepancy I'm sorry"},
    {"Sicher Schema",
        "Anstreichen Fach 'Sicher Schema' in wichtigste Fenster Applikation hüten resultierend Schema gegen "
        "transparent Grundstoffe am Bildschirm, die es bewogen haben zu Orientierungsverlust im Menü.",
        "Zugelassen Elemente zu Transparenz:", "Zu Sprach Unregelmäßigkeiten sich Entschuldigungen"},
}};

} // namespace

frmSecure::frmSecure()
{
    design::makeDialog(*this, utf8(Texts[0].caption), 420, 330, cmdOK);
    design::placePicture(Picture1, px(14), px(14), assets::tavik::SecurePicture1Path);
    lblText.setWordWrap(true);
    lblText.Move(px(76), px(14), px(330), px(80));
    lblPrvky.Move(px(76), px(100), px(330), px(16));
    lstSecure.Move(px(76), px(118), px(330), px(150));
    design::placeRule(Line1, Line2, px(14), px(280), px(392));
    lblOmluva.setFontItalic(true);
    lblOmluva.setWordWrap(true);
    lblOmluva.Move(px(14), px(292), px(300), px(30));
    showTexts(Texts[0]);
    cmdOK.Click = [this] { cmdOK_Click(); };
}

// The rows as the element list shows them now, in its language.
void frmSecure::Form_Load()
{
    ApplyLanguage(Language);
    const frmMain& main = forms::form<frmMain>();
    // Element numbers count from 1 and list rows from 0: element 5 would be read from List(4).
    for (const int element : frmMain::SafeExemptItems)
        lstSecure.AddItem(main.lstItem.List(element - 1));
}

void frmSecure::ApplyLanguage(const QString& word)
{
    if (const SecureTexts* texts = textsFor(word, Texts)) {
        setCaption(utf8(texts->caption));
        showTexts(*texts);
    }
}

// Leaves the window's caption alone; the constructor passes it to makeDialog and ApplyLanguage
// sets it before calling here.
void frmSecure::showTexts(const SecureTexts& texts)
{
    lblText.setCaption(utf8(texts.text));
    lblPrvky.setCaption(utf8(texts.prvky));
    lblOmluva.setCaption(utf8(texts.apology));
}

void frmSecure::cmdOK_Click()
{
    Unload();
}

} // namespace tavik
