// The main window's design: every control's place, size and created properties.
// The client area is 686 x 503 pixels at the designer's 15 twips per pixel: the
// element list and the options on the left, the ten previews in the middle, the
// zoomed map, the palettes with the colour under the pointer and the advice on the
// right.

#include "scheme-editor/frmMain.h"

#include "scheme-editor/StartUpPictures.h"

#include "assets/tavikAssets.h"
#include "platform/forms/Program.h"

#include <array>

namespace tavik {
namespace {

// Design positions are given in the designer's pixels.
constexpr double px(double pixels)
{
    // The factor is fixed, whatever the screen: px(218) is 3270 twips. It suits places and sizes
    // that only have to keep the design's proportions; a box that must match a picture pixel for
    // pixel takes its size from the screen's own twips per pixel instead.
    return pixels * 15;
}

// A box whose inside must be exactly so many screen pixels, with its border.
void placeInPixels(forms::PictureBox& box, double left, double top, int width, int height, int border)
{
    // left and top arrive in twips, already through px(), while width, height and border are bare
    // screen pixels. Any border above zero turns on the same style, so the number passed must be
    // the thickness that style draws on one side.
    box.setBorderStyle(border > 0 ? 1 : 0);
    box.setScaleMode(forms::vbPixels);
    // The border counts twice, once for each side: an inside of 101 x 80 with a border of 2 gives
    // a box of 105 x 84 screen pixels. Without that the border would eat into the drawing area.
    box.Move(left, top, (width + 2 * border) * forms::Screen::TwipsPerPixelX(),
             (height + 2 * border) * forms::Screen::TwipsPerPixelY());
}

constexpr long Grey128 = 0x808080;
constexpr long White = 0xFFFFFF;
// Red is the lowest byte, as in the figures worked out by showCurrentColour(), so this is red 192
// with no green or blue.
constexpr long WarningRed = 0x0000C0;

// The rows the list is created with, before a language names the elements.
constexpr std::array<const char*, 60> CreatedRows = {
    "01 - Datum a čas/Data v adresáři",
    "02 - Podklad - Operátor/SMS/Adresář",
    "03 - Záhlaví menu",
    "04 - Pozadí záhlaví",
    "05 - Číslo aktuálního menu",
    "06 - Akční tlačítka v dolní části",
    "07 - Pozadí tlačítek",
    "?? - !! bez určitého významu !!",
    "?? - !! bez určitého významu !!",
    "?? - !! bez určitého významu !!",
    "11 - Telefonní číslo",
    "?? - !! bez určitého významu !!",
    "13 - Email, Webová adresa",
    "?? - !! bez určitého významu !!",
    "15 - Adresa",
    "16 - Vybraná položka v menu",
    "17 - Podklad vybrané položky",
    "18 - Okraj vybrané položky / Kalendář",
    "19 - Stín vybrané položky",
    "20 - Ostatní nevybrané položky menu",
    "21 - Podklad pod menu",
    "22 - Stín nadpisu v horní části dispalye",
    "23 - Operátor - vnitřek",
    "24 - Operátor - vnějšek",
    "25 - Indikátor MARK - text",
    "26 - Indikátor MARK - pozadí",
    "27 - Kurzor",
    "28 - Scroll - jezdec",
    "29 - Scroll - dráha",
    "30 - Funkční menu - nevybrané položky",
    "31 - Funkční menu - podklad",
    "32 - Funkční menu - nadpis",
    "33 - Funkční menu - podklad pod nadpis",
    "34 - Funkční menu - okraj okna",
    "35 - Funkční menu - stín okna",
    "36 - Funkční menu - vybraná položka",
    "37 - Funkční menu - podklad vybrané položky",
    "38 - Funkční menu - stín podkladu pod nadpis",
    "39 - Stavový řádek - podklad",
    "40 - Stavový řádek - výplň",
    "41 - Stavový řádek - okraj",
    "42 - Ikony/tlačítka - obrys",
    "43 - Ikony/tlačítka - výplň",
    "44 - Ikony/tlačítka - okraj/vybrané",
    "45 - Ikony/tlačítka - jeho okoli",
    "46 - Kalendář - podklad",
    "?? - !! bez určitého významu !!",
    "48 - Kalendář - narozeniny",
    "?? - !! bez určitého významu !!",
    "?? - !! bez určitého významu !!",
    "?? - !! bez určitého významu !!",
    "52 - Kalendář - text",
    "?? - !! bez určitého významu !!",
    "54 - WAP - odkaz",
    "55 - WAP - navštívený odkaz",
    "56 - Název textového pole",
    "57 - Textové pole / SMS text",
    "58 - Podklad pod ikony",
    "?? - !! bez určitého významu !!",
    "?? - !! bez určitého významu !!",
};

// The advice as the window is created, before a language replaces it.
constexpr char CreatedAdvice[] =
    "Odškrtnutím políčka u prvku se objekt na displeji stává transparentním.\r\n"
    "Pokud více objektů necháte transparentních, může dojít ke ztrátě orientace na displeji.\r\n"
    "Doporučuji označit políčko \"Bezpečné schéma\", které nedovolí uložení transparentního schéma.";

// Holds references to the window's own labels, so placing an entry moves the real controls; an
// entry lives only for the call it is listed in.
struct Figure {
    forms::Label& caption;
    const char* text;
    forms::Label& figure;
};

// Red, green and blue figures in one row, each behind its letter.
void placeFigures(std::initializer_list<Figure> figures, double left, double top, double figureWidth)
{
    for (const Figure& entry : figures) {
        entry.caption.setCaption(QString::fromLatin1(entry.text));
        entry.caption.Move(px(left), px(top), px(16), px(16));
        entry.figure.Move(px(left + 16), px(top), px(figureWidth), px(16));
        // 16 for the letter, the figure's width and a gap of 4. From 56 with a width of 32, the
        // letters stand at 56, 108 and 160 and the last figure ends at 208.
        left += 20 + figureWidth;
    }
}

forms::StdPicture picture(const char* path)
{
    return startUpPicture(path);
}

} // namespace

void frmMain::createLayout()
{
    setCaption(QStringLiteral("Tavik v1.0"));
    setBorderStyle(BorderStyle::FixedSingle);
    setStartUpPosition(StartUpPosition::CenterScreen);
    setIcon(picture(assets::tavik::ProgramIconPath).image());
    // The client area in twips, not passed through px(): 686 * 15 = 10290 and 503 * 15 = 7545.
    // Controls placed near the right and lower edges depend on it.
    setClientSize(10290, 7545);
    createElementList();
    createOptions();
    createPreviews();
    createPalettes();
    createHiddenControls();
}

void frmMain::createElementList()
{
    frmItems.setCaption(QStringLiteral("Prvky"));
    frmItems.Move(px(4), px(2), px(218), px(350));
    lblSchema.setCaption(QStringLiteral("Schéma:"));
    lblSchema.Move(px(8), px(20), px(50), px(16));
    txtName.Move(px(62), px(17), px(148), px(21));
    lblSoubor.setCaption(QStringLiteral("Soubor:"));
    lblSoubor.Move(px(8), px(43), px(50), px(16));
    lblFile.setCaption(QStringLiteral("Nový projekt"));
    lblFile.Move(px(60), px(43), px(150), px(16));

    lstItem.setStyle(forms::vbListBoxCheckbox);
    for (const char* row : CreatedRows)
        lstItem.AddItem(QString::fromUtf8(row));
    lstItem.Move(px(8), px(64), px(202), px(226));

    lblSelItem.Move(px(8), px(296), px(202), px(16));
    // A neutral swatch until a selected element's colour replaces it through showCurrentColour().
    Picture6.setBackColor(Grey128);
    Picture6.Move(px(8), px(316), px(40), px(26));
    placeFigures({{Label1, "R:", lblRS}, {Label2, "G:", lblGS}, {Label3, "B:", lblBS}}, 56, 322, 32);
}

void frmMain::createOptions()
{
    frmOption.setCaption(QStringLiteral("Nastavení schéma"));
    frmOption.Move(px(4), px(354), px(218), px(100));
    chkAuto.setCaption(QStringLiteral("Automaticky vykreslovat změny"));
    chkAuto.setValue(forms::vbChecked);
    chkAuto.Move(px(8), px(18), px(204), px(18));
    chkBlink.setCaption(QStringLiteral("Bliknutí při kliknutí na náhled"));
    chkBlink.setValue(forms::vbChecked);
    // Narrower than the option above, 178 instead of 204, to leave room for the help button: the
    // box ends at 186 and the button starts at 188. The safe scheme's row is split the same way.
    chkBlink.Move(px(8), px(38), px(178), px(18));
    cmdFlash.setPicture(picture(assets::tavik::FlashHelpButtonPath));
    cmdFlash.setToolTipText(QStringLiteral("Nápověda"));
    cmdFlash.Move(px(188), px(36), px(24), px(22));
    chkSecure.setCaption(QStringLiteral("Bezpečné schéma"));
    chkSecure.Move(px(8), px(58), px(178), px(18));
    cmdSecure.setPicture(picture(assets::tavik::SecureHelpButtonPath));
    cmdSecure.setToolTipText(QStringLiteral("Nápověda"));
    cmdSecure.Move(px(188), px(58), px(24), px(22));
    chkOP.setCaption(QStringLiteral("Bez názvu operátora"));
    chkOP.Move(px(8), px(78), px(204), px(18));

    lblPozor.setCaption(QStringLiteral("Experimenty s transparencí můžou vést k chaosu na displeji mobilu!"));
    lblPozor.setForeColor(WarningRed);
    lblPozor.setWordWrap(true);
    // Placed from the window's corner, not the frame's: the options frame ends at 354 + 100 = 454,
    // and the warning starts below it at 460.
    lblPozor.Move(px(8), px(460), px(210), px(40));
}

void frmMain::createPreviews()
{
    frmPreview.setCaption(QStringLiteral("Náhled na schéma / Klikací mapa"));
    frmPreview.Move(px(226), px(2), px(232), px(476));
    // Two columns, filled row by row: index 3 lands at 8 + 110 = 118 and 17 + 87 = 104. Each box
    // is 105 x 84 with its borders, so the steps of 110 and 87 leave narrow gaps, and the tenth
    // ends at 449, just above the display colours option at 454.
    for (int index = 0; index < picPrev.Count(); ++index)
        placeInPixels(picPrev(index), px(8 + index % 2 * 110), px(17 + index / 2 * 87), 101, 80, 2);
    chkLCD.setCaption(QStringLiteral("Použít barvy displeje"));
    chkLCD.Move(px(8), px(454), px(216), px(18));

    cmdRefresh.setPicture(picture(assets::tavik::RefreshButtonPath));
    cmdRefresh.setToolTipText(QStringLiteral("Obnovit"));
    cmdRefresh.Move(px(426), px(480), px(32), px(22));

    frmZoom.setCaption(QStringLiteral("Zoom 2x / Klikací mapa"));
    frmZoom.Move(px(462), px(2), px(220), px(228));
    imgMap.setBorderStyle(1);
    imgMap.setStretch(true);
    // Twice a preview's 101 x 80 plus one pixel of border on each side: 2 * 101 + 2 = 204 and 2 *
    // 80 + 2 = 162. The size is in screen pixels so that the stretched picture is enlarged by
    // exactly two.
    imgMap.Move(px(8), px(17), 204 * forms::Screen::TwipsPerPixelX(), 162 * forms::Screen::TwipsPerPixelY());
    lblOver.Move(px(8), px(182), px(204), px(16));
    lblNeobsahuji.setCaption(QStringLiteral("Náhledy schématu neobsahují prvky 15:27:39:40:41:54:55"));
    lblNeobsahuji.setWordWrap(true);
    lblNeobsahuji.Move(px(8), px(198), px(204), px(28));
}

void frmMain::createPalettes()
{
    frmColor.setCaption(QStringLiteral("Barvy"));
    frmColor.Move(px(462), px(232), px(220), px(212));
    const char* const captions[] = {"Y44", "256", "16bit", "Vlastní"};
    // The captions array has four entries, so the control must not have more tabs than that.
    for (int tab = 0; tab < SSTab1.Tabs(); ++tab)
        SSTab1.setTabCaption(tab, QString::fromUtf8(captions[tab]));
    // A smaller font lets the four tabs fit across the palettes.
    SSTab1.setFontSize(7);
    SSTab1.Move(px(6), px(16), px(208), px(166));
    const struct {
        forms::PictureBox& box;
        const char* path;
    } palettes[] = {{Picture1, assets::tavik::PaletteY44Path},
                    {Picture2, assets::tavik::Palette256Path},
                    {Picture3, assets::tavik::Palette16BitPath}};
    for (const auto& palette : palettes) {
        // No border, so the box is exactly 133 x 133 screen pixels. The custom palette's box below
        // gets the same place and size.
        placeInPixels(palette.box, px(6), px(4), 133, 133, 0);
        palette.box.setPicture(picture(palette.path));
    }
    placeInPixels(Picture7, px(6), px(4), 133, 133, 0);
    Picture7.setBackColor(White);
    cmdColorMixed.setPicture(picture(assets::tavik::ColorMixedButtonPath));
    cmdColorMixed.setToolTipText(QStringLiteral("Namíchat barvu"));
    // Centred in a box 133 wide and high: 50 + 32 / 2 and 52 + 28 / 2 both give 66.
    cmdColorMixed.Move(px(50), px(52), px(32), px(28));

    picOver.setBackColor(Grey128);
    picOver.Move(px(8), px(186), px(28), px(22));
    // Dashes rather than zeros, because 0, 0, 0 would read as black.
    for (forms::Label* figure : {&lblR, &lblG, &lblB})
        figure->setCaption(QStringLiteral("---"));
    placeFigures({{Label4, "R:", lblR}, {Label5, "G:", lblG}, {Label6, "B:", lblB}}, 44, 190, 36);

    // The advice contains line breaks and is longer than the 54 pixels of height can show, so it
    // needs several lines and a scroll bar; locking keeps the user from editing it.
    txtInfo.setMultiLine(true);
    txtInfo.setLocked(true);
    txtInfo.setScrollBars(forms::vbVertical);
    txtInfo.setText(QString::fromUtf8(CreatedAdvice));
    txtInfo.Move(px(462), px(448), px(220), px(54));
}

void frmMain::createHiddenControls()
{
    // The same inside as a preview, 101 x 80, but without a border; change the two sizes together.
    placeInPixels(picGet, 0, 0, 101, 80, 0);
    picGet.setVisible(false);
    picBackground.setPicture(picture(assets::tavik::MenuBackgroundPath));
    picBackground.setVisible(false);
    // No index is given, only a key, so the keys in menuIcons() must be unique.
    for (const assets::tavik::MenuIcon& icon : assets::tavik::menuIcons())
        ilsIcons.ListImages.Add(std::nullopt, QString::fromLatin1(icon.key), picture(icon.path));
    loadPreviewLayers();
    // Sets the pace only; the timer stays stopped until it is enabled elsewhere.
    tmrBlink.setInterval(50);
    tmrBlink.setEnabled(false);
}

} // namespace tavik
