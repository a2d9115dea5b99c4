/*
 * Shows the advice on flashing together with a gauge of this computer's clock. The constructor
 * builds the controls with the Czech texts and sets the gauge's upper end; Form_Load then applies
 * Language and puts CpuSpeed, a text read as MHz, into the label and the gauge. The translated
 * labels pass through showTexts in both steps.
 */
#include "scheme-editor/frmFlash.h"

#include "scheme-editor/DialogDesign.h"
#include "scheme-editor/Module1.h"

#include "assets/tavikAssets.h"
#include "platform/forms/Basic.h"
#include "platform/forms/Errors.h"

namespace tavik {

// Completes the header's forward declaration, so it has to stay out of the unnamed namespace.
struct FlashTexts {
    const char* caption;
    const char* text;
    const char* pc;
    const char* apology;
};

namespace {

using design::px;
using design::utf8;

// The gauge reads MHz.
constexpr double GaugeMaximum = 4000;

constexpr std::array<FlashTexts, 3> Texts{{
    {"Bliknutí při kliknutí na náhled",
        "U pomalejších počítačů do 300 MHz doporučuji odškrtnout políčko 'Bliknutí při kliknutí na náhled', "
        "zrychlí se tím chování aplikace.",
        "Tento počítač:", ""},
    {"Flash on Select",
        "Slow computer to the 300 MHz advise uncheck box 'Flash on Select', quicken by behaviour application.",
        "This Computer:", "Behind language discrepancy I'm sorry"},
    {"Beim Wählen aufblitzen",
        "An langsam der Computer nach 300 MHz empfehlen abstreichen Fach 'Beim Wählen aufblitzen', sich "
        "beschleunigen desto Auftreten Applikation.",
        "Dieser Computer:", "Zu Sprach Unregelmäßigkeiten sich Entschuldigungen"},
}};

} // namespace

frmFlash::frmFlash()
{
    design::makeDialog(*this, utf8(Texts[0].caption), 420, 250, cmdOK);
    design::placePicture(Picture1, px(14), px(14), assets::tavik::FlashPicture1Path);
    lblText.setWordWrap(true);
    lblText.Move(px(76), px(14), px(330), px(64));
    lblPC.Move(px(76), px(90), px(120), px(16));
    lblSpeed.setFontBold(true);
    lblSpeed.Move(px(200), px(90), px(206), px(16));
    // Set here so that the upper end is in place before Form_Load sets a value.
    pb1.setMax(GaugeMaximum);
    pb1.Move(px(76), px(112), px(330), px(18));
    // The marks line up with the gauge, which runs from 76 to 76 + 330 = 406. The middle label
    // starts at 76 + 165 - 40 = 201, so its 80 pixels centre on 241, half way along; the right one
    // starts at 326 and ends at 406.
    const struct {
        forms::Label& label;
        const char* caption;
        double left;
        int alignment;
    } marks[] = {
        {Label3, "75 MHz", 76, forms::vbLeftJustify},
        {Label5, "2 GHz", 76 + 165 - 40, forms::vbCenter},
        {Label4, "4 GHz", 406 - 80, forms::vbRightJustify},
    };
    for (const auto& mark : marks) {
        mark.label.setCaption(QString::fromLatin1(mark.caption));
        mark.label.setAlignment(mark.alignment);
        mark.label.Move(px(mark.left), px(134), px(80), px(16));
    }
    design::placeRule(Line1, Line2, px(14), px(164), px(392));
    lblOmluva.setFontItalic(true);
    lblOmluva.setWordWrap(true);
    lblOmluva.Move(px(14), px(176), px(300), px(30));
    showTexts(Texts[0]);
    cmdOK.Click = [this] { cmdOK_Click(); };
}

// Each statement that fails is skipped: a clock of "x", or one beyond the gauge,
// leaves the gauge empty.
void frmFlash::Form_Load()
{
    forms::resumeNext([this] { ApplyLanguage(Language); });
    // The label is filled before CpuSpeed is converted, so a text that is no number still shows
    // here. With "2400" it reads "2400 MHz" and the gauge gets 2400 of its 4000.
    forms::resumeNext([this] { lblSpeed.setCaption(CpuSpeed + QStringLiteral(" MHz")); });
    forms::resumeNext([this] { pb1.setValue(forms::CLng(CpuSpeed)); });
}

void frmFlash::ApplyLanguage(const QString& word)
{
    if (const FlashTexts* texts = textsFor(word, Texts)) {
        setCaption(utf8(texts->caption));
        showTexts(*texts);
    }
}

void frmFlash::showTexts(const FlashTexts& texts)
{
    lblText.setCaption(utf8(texts.text));
    lblPC.setCaption(utf8(texts.pc));
    lblOmluva.setCaption(utf8(texts.apology));
}

void frmFlash::cmdOK_Click()
{
    Unload();
}

} // namespace tavik
