/*
 * Shows two addresses as links beside their labels. Only the window caption and the home label are
 * translated, so ApplyLanguage moves the home address to follow the new label width, while the
 * mail address keeps the place given by the constructor. Both clicks go through OpenURL.
 */
#include "scheme-editor/frmLinks.h"

#include "scheme-editor/DialogDesign.h"
#include "scheme-editor/Module1.h"

namespace tavik {
namespace {

using design::px;
using design::utf8;

struct LinksTexts {
    const char* caption;
    const char* home;
};

constexpr std::array<LinksTexts, 3> Texts{{
    {"Odkazy", "Domácí stránka:"},
    {"Links", "Homepage:"},
    {"WWW", "Hausseite:"},
}};

// Between a label and the address after it.
constexpr double AddressGap = 254;

} // namespace

frmLinks::frmLinks()
{
    design::makeDialog(*this, utf8(Texts[0].caption), 360, 124, cmdOK);
    lblHome.setAutoSize(true);
    lblHome.Move(px(8), px(16), px(100), px(16));
    lblHome.setCaption(utf8("Domací stránka:"));
    design::makeLink(lblWeb);
    // lblHome sizes itself to its caption, so its width is read only after the caption is set.
    // AddressGap is added to the width, not to the right edge, so the visible space is AddressGap
    // less the label's left px(8).
    lblWeb.Move(lblHome.Width() + AddressGap, px(16), px(100), px(16));
    lblWeb.setCaption(HomePageAddress);
    lblEmail.setAutoSize(true);
    lblEmail.Move(px(8), px(40), px(100), px(16));
    lblEmail.setCaption(QStringLiteral("E-mail:"));
    design::makeLink(lblPosta);
    lblPosta.Move(lblEmail.Width() + AddressGap, px(40), px(100), px(16));
    lblPosta.setCaption(MailAddress);
    design::placeRule(Line1, Line2, px(8), px(70), px(344));

    lblWeb.Click = [this] { lblWeb_Click(); };
    lblPosta.Click = [this] { lblPosta_Click(); };
    cmdOK.Click = [this] { cmdOK_Click(); };
}

void frmLinks::Form_Load()
{
    ApplyLanguage(Language);
}

void frmLinks::ApplyLanguage(const QString& word)
{
    if (const LinksTexts* texts = textsFor(word, Texts)) {
        setCaption(utf8(texts->caption));
        lblHome.setCaption(utf8(texts->home));
    }
    // Runs for an unknown word too; the label's width is then unchanged and so is the position.
    lblWeb.setLeft(lblHome.Width() + AddressGap);
}

void frmLinks::lblWeb_Click()
{
    OpenURL(HomePageAddress);
}

void frmLinks::lblPosta_Click()
{
    OpenURL(QStringLiteral("mailto:") + MailAddress);
}

void frmLinks::cmdOK_Click()
{
    Unload();
}

} // namespace tavik
