// Tavik's small pictures: the 26 menu icons, the language window's flags, the
// picture buttons, the association row icon and the program icon.
#include "assets/TavikDrawing.h"
#include "assets/tavikAssets.h"

#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace assets::tavik {
namespace {

using Art = std::initializer_list<const char*>;

// Paints the rows from the top left of a clear 16 x 16 canvas and hands back only its image. A '.'
// paints nothing, so those pixels stay transparent in the icon, and anything beyond the sixteenth
// row or column is clipped.
QImage icon(Art rows)
{
    Canvas c = Canvas::transparent(16, 16);
    c.art(0, 0, rows);
    return c.image;
}

// A blank page with a folded corner, the base of the document icons.
constexpr const char* Page[] = {
    "................",
    "..kkkkkkkk......",
    "..kwwwwwwkk.....",
    "..kwwwwwwklk....",
    "..kwwwwwwkllk...",
    "..kwwwwwwkkkkk..",
    "..kwwwwwwwwwwk..",
    "..kwwwwwwwwwwk..",
    "..kwwwwwwwwwwk..",
    "..kwwwwwwwwwwk..",
    "..kwwwwwwwwwwk..",
    "..kwwwwwwwwwwk..",
    "..kwwwwwwwwwwk..",
    "..kwwwwwwwwwwk..",
    "..kkkkkkkkkkkk..",
    "................",
};

// Each call builds a fresh canvas and returns the canvas, not its image, so the caller can go on
// drawing over the page without touching the other icons that start from it.
Canvas page()
{
    Canvas c = Canvas::transparent(16, 16);
    // The rows go in one at a time, each as a one-row picture at its own y, so row 14 with the
    // lower border lands at y = 14.
    for (int row = 0; row < 16; ++row)
        c.art(0, row, {Page[row]});
    return c;
}

// Used whole by the open icon and as the base of the recently opened one, so a change here shows
// in both. An initializer_list only refers to its rows; they stay valid because this one is a
// namespace-scope constant, whose array lives as long as it does.
constexpr Art OpenFolder = {
    "................",
    "................",
    "................",
    ".kkkk...........",
    "kYYYYk..........",
    "kYOOOOkkkkkkk...",
    "kOOOOOOOOOOOk...",
    "kOOOkkkkkkkkkkkk",
    "kOOkYYYYYYYYYYYk",
    "kOOkYyyyyyyyyyk.",
    "kOkYyyyyyyyyyyk.",
    "kOkYyyyyyyyyyk..",
    "kkYyyyyyyyyyyk..",
    "kkyyyyyyyyyyk...",
    "kkkkkkkkkkkkk...",
    "................",
};

// Shared by the save icon and the save-as icon. The second one lays a pencil over columns 8 to 15
// and rows 6 to 13, so details placed there are partly hidden in it.
constexpr Art Floppy = {
    "kkkkkkkkkkkkkkk.",
    "kbbkllllllllkbbk",
    "kbbkllllllllkbbk",
    "kbbkllllllllkbbk",
    "kbbkllllllllkbbk",
    "kbbkllllllllkbbk",
    "kbbbkkkkkkkkbbbk",
    "kbbbbbbbbbbbbbbk",
    "kbbbbbbbbbbbbbbk",
    "kbbkkkkkkkkkkbbk",
    "kbbkwwwwwwwwkbbk",
    "kbbkwgggggwwkbbk",
    "kbbkwwwwwwwwkbbk",
    "kbbkwgggggwwkbbk",
    "kbbkwwwwwwwwkbbk",
    "kkkkkkkkkkkkkkkk",
};

// A phone whose screen shows a scheme's colours: title bar, text and soft keys.
QImage schemePhone(QRgb bar, QRgb face)
{
    Canvas c = Canvas::transparent(16, 16);
    // The dots inside the black frame leave a hole at columns 6 to 9 and rows 3 to 7. The fills
    // below cover exactly that hole, so moving the frame means moving them too.
    c.art(0, 0, {
        "....dddddddd....",
        "...dggggggggd...",
        "...dgkkkkkkgd...",
        "...dgk....kgd...",
        "...dgk....kgd...",
        "...dgk....kgd...",
        "...dgk....kgd...",
        "...dgk....kgd...",
        "...dgkkkkkkgd...",
        "...dggggggggd...",
        "...dglglglggd...",
        "...dggggggggd...",
        "...dglglglggd...",
        "...dggggggggd...",
        "...dglglglggd...",
        "....dddddddd....",
    });
    // The face goes first because the bars and the text line are painted over it: the bars take
    // rows 3 and 7 of the hole, the black line row 5.
    c.fill(6, 3, 4, 5, face);
    c.fill(6, 3, 4, 1, bar);
    c.fill(6, 7, 4, 1, bar);
    c.fill(7, 5, 2, 1, Black);
    return c.image;
}

// A page with a number badge, for the recent files.
QImage recentFile(int number)
{
    Canvas c = page();
    // The badge covers columns 6 to 14 and rows 8 to 15, one pixel further right and down than the
    // page's border at column 13 and row 14, so it reads as lying on top of the page.
    c.fill(6, 8, 9, 8, qRgb(16, 32, 112));
    // text() has no colour argument and draws in the canvas's ink, which is black until this line;
    // the digit would be hard to see on the dark badge without it. The five rows of the tiny font
    // then fill rows 10 to 14, inside the badge.
    c.ink = White;
    c.text(9, 10, std::to_string(number), tinyFont());
    return c.image;
}

// Flags are drawn into any rectangle, so the language window's buttons and the
// menu icons show the same picture.
void czechFlag(QPainter& p, const QRectF& r)
{
    p.fillRect(QRectF(r.left(), r.top(), r.width(), r.height() / 2), QColor(255, 255, 255));
    p.fillRect(QRectF(r.left(), r.top() + r.height() / 2, r.width(), r.height() / 2), QColor(215, 20, 26));
    // The wedge comes after both stripes because it covers their left ends. Its tip is at half the
    // width and half the height, at (21, 14) in a 42 x 28 flag.
    QPainterPath wedge;
    wedge.moveTo(r.topLeft());
    wedge.lineTo(r.left() + r.width() / 2, r.center().y());
    wedge.lineTo(r.bottomLeft());
    wedge.closeSubpath();
    p.fillPath(wedge, QColor(17, 69, 126));
}

// Built in layers, each covering the one before: blue ground, white diagonals, thinner red
// diagonals, white upright cross, red cross. Changing the order would let the diagonals run across
// the upright cross.
void englishFlag(QPainter& p, const QRectF& r)
{
    const QColor blue(1, 33, 105);
    const QColor red(200, 16, 46);
    p.fillRect(r, blue);
    p.save();
    // The thick diagonal pens reach past the corners of the rectangle. Without the clip they would
    // spill into the transparent strips above and below the flag in a menu icon.
    p.setClipRect(r);
    // All line widths are counted in thirtieths of the height, so they keep their proportions at
    // any size. At height 28 a unit is about 0.93 pixels and the white cross is about 9.3 pixels
    // wide; at height 11 it is about 3.7.
    const double unit = r.height() / 30.0;
    p.setPen(QPen(Qt::white, 6 * unit));
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.bottomLeft(), r.topRight());
    p.setPen(QPen(red, 2 * unit));
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.bottomLeft(), r.topRight());
    p.fillRect(QRectF(r.center().x() - 5 * unit, r.top(), 10 * unit, r.height()), Qt::white);
    p.fillRect(QRectF(r.left(), r.center().y() - 5 * unit, r.width(), 10 * unit), Qt::white);
    p.fillRect(QRectF(r.center().x() - 3 * unit, r.top(), 6 * unit, r.height()), red);
    p.fillRect(QRectF(r.left(), r.center().y() - 3 * unit, r.width(), 6 * unit), red);
    // Drops the clip and the red pen, so the caller gets its painter back as it passed it.
    p.restore();
}

// Stripes may have fractional edges: at height 11 each is about 3.67 pixels, and the caller's
// antialiasing blends the rows where two meet. The last stripe takes whatever height remains, so
// rounding leaves no gap at the bottom.
void germanFlag(QPainter& p, const QRectF& r)
{
    const double third = r.height() / 3;
    p.fillRect(QRectF(r.left(), r.top(), r.width(), third), QColor(0, 0, 0));
    p.fillRect(QRectF(r.left(), r.top() + third, r.width(), third), QColor(221, 0, 0));
    p.fillRect(QRectF(r.left(), r.top() + 2 * third, r.width(), r.height() - 2 * third), QColor(255, 206, 0));
}

using FlagDrawing = void (*)(QPainter&, const QRectF&);

// Makes a transparent picture of width x height, centres a flag of the picture size in it and lets
// the given function fill that rectangle. The grey frame is added last, so it lies over the flag's
// edge pixels.
QImage flag(FlagDrawing draw, int width, int height, int pictureWidth, int pictureHeight)
{
    QImage image = transparentImage(width, height);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The division is done in whole numbers, which keeps the flag on pixel boundaries. A flag 11
    // high in a 16-pixel icon starts at (16 - 11) / 2 = 2, leaving two clear rows above and three
    // below.
    const QRectF r((width - pictureWidth) / 2, (height - pictureHeight) / 2, pictureWidth, pictureHeight);
    draw(p, r);
    p.setPen(QPen(QColor(96, 96, 96), 1));
    p.setBrush(Qt::NoBrush);
    // The frame needs hard one-pixel lines; with smoothing on, lines at whole coordinates would
    // spread over two pixels at half strength.
    p.setRenderHint(QPainter::Antialiasing, false);
    // A one-pixel outline covers one pixel more than the rectangle's width and height. A 42 x 28
    // flag is therefore framed with a 41 x 27 rectangle, or the right and bottom lines would fall
    // outside the picture.
    p.drawRect(r.adjusted(0, 0, -1, -1));
    return image;
}

// The flag takes the full width of the icon and 11 of its 16 rows; the rest stays transparent.
QImage menuFlag(FlagDrawing draw)
{
    return flag(draw, 16, 16, 16, 11);
}

// Two arrows chasing each other round a circle.
QImage refreshPicture()
{
    QImage image = transparentImage(16, 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor green(0, 128, 48);
    p.setPen(QPen(green, 2.2, Qt::SolidLine, Qt::FlatCap));
    const QRectF ring(2.5, 2.5, 11, 11);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. The arcs
    // run from 100 to 240 and from 280 to 60 degrees, leaving two gaps of 40 degrees at the top
    // and bottom for the arrowheads.
    p.drawArc(ring, 100 * 16, 140 * 16);
    p.drawArc(ring, 280 * 16, 140 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(green);
    // The top head points right and the bottom one left, so the arrows turn clockwise. The second
    // triangle is the first turned half a circle about the centre (8, 8); move both together to
    // keep that symmetry.
    p.drawPolygon(QPolygonF({QPointF(8.5, 0.2), QPointF(12.5, 3.0), QPointF(8.5, 5.8)}));
    p.drawPolygon(QPolygonF({QPointF(7.5, 10.2), QPointF(3.5, 13.0), QPointF(7.5, 15.8)}));
    return image;
}

// Rows for icon(), used for a window button and not for a menu entry, so menuIcon() has no key for
// it.
constexpr Art HelpPicture = {
    ".....kkkkkk.....",
    "...kkbbbbbbkk...",
    "..kbbbbbbbbbbk..",
    ".kbbbbwwwwbbbbk.",
    ".kbbbwwbbwwbbbk.",
    "kbbbbbbbbwwbbbbk",
    "kbbbbbbbwwbbbbbk",
    "kbbbbbbwwbbbbbbk",
    "kbbbbbbwwbbbbbbk",
    "kbbbbbbbbbbbbbbk",
    ".kbbbbbwwbbbbbk.",
    ".kbbbbbwwbbbbbk.",
    "..kbbbbbbbbbbk..",
    "...kkbbbbbbkk...",
    ".....kkkkkk.....",
    "................",
};

constexpr Art MixPicture = {
    "...........kk...",
    "..........kBBk..",
    "....kkkkkkBBk...",
    "..kkYYYYYkBk....",
    ".kYYrrYYkBkYk...",
    "kYYrrrYkkkYYYk..",
    "kYYYrYYkkYYYYk..",
    "kYnnYYYYYYbbYYk.",
    "kYnnnYYYYYbbbYk.",
    "kYYnYYYkkYYbYYk.",
    "kYYYYYk..kYYYYk.",
    ".kYYYYk..kYYyyk.",
    ".kYYYYYkkYYyyyk.",
    "..kkYYYYYYYyyk..",
    "....kkkkkkkkk...",
    "................",
};

// A page with the three colour stripes of a scheme.
QImage associationIcon()
{
    Canvas c = page();
    // The three stripes are two pixels high and touch each other, filling rows 7 to 12 and columns
    // 4 to 11, which leaves white paper between them and the page's border.
    c.fill(4, 7, 8, 2, qRgb(208, 32, 32));
    c.fill(4, 9, 8, 2, qRgb(0, 160, 64));
    c.fill(4, 11, 8, 2, qRgb(32, 80, 208));
    return c.image;
}

// Compares the key with each known name in turn. Icons made of one drawing go through icon(); the
// others draw a base on a canvas and lay a second drawing over it, whose dots let the base show
// through. A new entry in the menu table needs a branch here.
QImage menuIcon(const std::string& key)
{
    if (key == "mnuNovyIco") {
        Canvas c = page();
        c.art(0, 0, {
            "...y............",
            ".y.y.y..........",
            "..yyy...........",
            "yyyYyyy.........",
            "..yyy...........",
            ".y.y.y..........",
            "...y............",
        });
        return c.image;
    }
    if (key == "mnuOtevritIco")
        return icon(OpenFolder);
    if (key == "mnuOtevritPosledniIco") {
        Canvas c = Canvas::transparent(16, 16);
        c.art(0, 0, OpenFolder);
        // The clock covers the lower right quarter, from (8, 8) on; the dots at its corners keep
        // the folder visible round its edge.
        c.art(8, 8, {
            "..kkkk..",
            ".kwwkwk.",
            "kwwwkwwk",
            "kwwwkkwk",
            "kwwwwwwk",
            ".kwwwwk.",
            "..kkkk..",
        });
        return c.image;
    }
    if (key == "mnuMobilExplorerIco") {
        Canvas c = Canvas::transparent(16, 16);
        c.art(0, 0, {
            "..dddddd........",
            ".dggggggd.......",
            ".dgLLLLgd.......",
            ".dgLLLLgd.......",
            ".dgLLLLgd.......",
            ".dggggggd.......",
            ".dglglgd........",
            ".dggggggd.......",
            ".dglglkkkk......",
            ".dgggkYYYYk.....",
            ".dglgkYOOOOkkkk.",
            "..dddkOOOOOOOOOk",
            ".....kOOOOOOOOOk",
            ".....kOOOOOOOOOk",
            ".....kkkkkkkkkkk",
            "................",
        });
        return c.image;
    }
    if (key == "mnuUlozitIco")
        return icon(Floppy);
    if (key == "mnuSaveAsIco") {
        Canvas c = Canvas::transparent(16, 16);
        c.art(0, 0, Floppy);
        c.art(8, 6, {
            "......kk",
            ".....kyk",
            "....kyk.",
            "...kyk..",
            "..kyk...",
            ".kyk....",
            "kkk.....",
            "kk......",
        });
        return c.image;
    }
    if (key == "mnuKonecIco")
        return icon({
            "....kkkkkkkkk...",
            "....kBBBBBBBk...",
            "....kBBBBBBBk...",
            "....kBBBBBBBk...",
            "....kBBBBBBBk...",
            "...k.kBBBBBBk...",
            "..kk.kBBBBYBk...",
            ".krkkkkBBBBBk...",
            "krrrrrrkBBBBk...",
            ".krkkkkBBBBBk...",
            "..kk.kBBBBBBk...",
            "...k.kBBBBBBk...",
            "....kBBBBBBBk...",
            "....kBBBBBBBk...",
            "....kkkkkkkkk...",
            "................",
        });
    if (key == "mnuSecureIco")
        return icon({
            ".......kk.......",
            ".....kkbbkk.....",
            "..kkkbbbbbbkkk..",
            "..kbbbbbbbbbbk..",
            "..kbbbbbbbbwbk..",
            "..kbbbbbbbwwbk..",
            "..kbbbbbbwwbbk..",
            "..kbwbbbwwbbbk..",
            "..kbwwbwwbbbbk..",
            "...kbwwwbbbbk...",
            "...kbbwbbbbbk...",
            "....kbbbbbbk....",
            ".....kbbbbk.....",
            "......kbbk......",
            ".......kk.......",
            "................",
        });
    if (key == "mnuFlashIco")
        return icon({
            ".......kkkkkk...",
            "......kyyyyyk...",
            "......kyyyyk....",
            ".....kyyyyk.....",
            ".....kyyyk......",
            "....kyyyykkkk...",
            "....kyyyyyyyk...",
            "...kkkkyyyyk....",
            "......kyyyk.....",
            ".....kyyyk......",
            ".....kyyk.......",
            "....kyyk........",
            "....kyk.........",
            "...kyk..........",
            "...kk...........",
            "................",
        });
    if (key == "mnuLinksIco") {
        Canvas c = Canvas::transparent(16, 16);
        // The globe has 14 rows, so starting at y = 1 leaves one clear row above and one below.
        c.art(0, 1, GlobeArt);
        c.art(7, 9, {
            ".kkkk.kkkk",
            "kllllklllk",
            "klkkkkkklk",
            "kllllklllk",
            ".kkkk.kkkk",
        });
        return c.image;
    }
    if (key == "mnuAboutIco")
        return icon({
            ".....kkkkkk.....",
            "...kkbbbbbbkk...",
            "..kbbbbwwbbbbk..",
            ".kbbbbbwwbbbbbk.",
            ".kbbbbbbbbbbbbk.",
            "kbbbbbwwwbbbbbbk",
            "kbbbbbbwwbbbbbbk",
            "kbbbbbbwwbbbbbbk",
            "kbbbbbbwwbbbbbbk",
            "kbbbbbbwwbbbbbbk",
            ".kbbbbbwwbbbbbk.",
            ".kbbbbwwwwbbbbk.",
            "..kbbbbbbbbbbk..",
            "...kkbbbbbbkk...",
            ".....kkkkkk.....",
            "................",
        });
    if (key == "mnuCzechIco")
        return menuFlag(czechFlag);
    if (key == "mnuEnglishIco")
        return menuFlag(englishFlag);
    if (key == "mnuDeutschIco")
        return menuFlag(germanFlag);
    if (key == "mnuLanguageIco")
        return icon({
            "kkkkkkkkkk......",
            "kwwwwwwwwk......",
            "kwwkwwwwwk......",
            "kwkwkwwwwk......",
            "kwkkkwwkkkkkkkk.",
            "kwkwkwwkYYYYYYk.",
            "kwwwwwwkYkkkYYk.",
            "kkkwkkkkYYYkYYk.",
            "..kkk..kYkkkYYk.",
            "..k....kYkYkYYk.",
            ".......kYkkkkYk.",
            ".......kYYYYYYk.",
            ".......kkkkYkkk.",
            "..........kkk...",
            "............k...",
            "................",
        });
    if (key == "mnuAsoIco") {
        Canvas c = page();
        c.art(4, 7, {
            ".kkk.kkk.",
            "kbbbkbbbk",
            "kbkkkkkbk",
            "kbbbkbbbk",
            ".kkk.kkk.",
        });
        return c.image;
    }
    if (key == "mnuBlueIco")
        return schemePhone(qRgb(0, 0, 192), White);
    if (key == "mnuRedIco")
        return schemePhone(qRgb(224, 0, 0), White);
    if (key == "mnuGreenIco")
        return schemePhone(qRgb(0, 192, 0), White);
    // Matches "mnuRecent1Ico" to "mnuRecent5Ico" and passes the number on to the badge. A sixth
    // entry would find no match and end the program below until the limit is raised.
    for (int n = 1; n <= 5; ++n)
        if (key == "mnuRecent" + std::to_string(n) + "Ico")
            return recentFile(n);
    if (key == "mnuUndoIco" || key == "mnuRedoIco") {
        QImage arrow = icon({
            "................",
            "................",
            "....k...........",
            "...kbk..........",
            "..kbbkkkkkkk....",
            ".kbbbbbbbbbbkk..",
            "kbbbbbbbbbbbbbk.",
            ".kbbbbbbbbbbbbbk",
            "..kbbkkkkkkkbbbk",
            "...kbk......kbbk",
            "....k.......kbbk",
            "...........kbbk.",
            "..........kbbk..",
            ".........kkkk...",
            "................",
            "................",
        });
        // Both icons share one drawing: redo is the undo arrow flipped left to right, so an edit
        // to the rows changes both.
        return key == "mnuUndoIco" ? arrow : arrow.mirrored(true, false);
    }
    // An unknown key ends the run with an error code and the key's name, so a menu entry without a
    // drawing cannot pass unnoticed. Since exit does not return, the function needs no image to
    // return here.
    std::fprintf(stderr, "no icon for %s\n", key.c_str());
    std::exit(1);
}

} // namespace

void drawIcons(Output& out)
{
    // The table supplies both the path to write and the key to draw, so the loop follows any
    // change to it.
    for (const MenuIcon& entry : menuIcons())
        addResource(out, entry.path, menuIcon(entry.key));
    // The flag size equals the picture size here, so these buttons have no transparent margin,
    // unlike the menu flags.
    addResource(out, FlagCzechPath, flag(czechFlag, 42, 28, 42, 28));
    addResource(out, FlagEnglishPath, flag(englishFlag, 42, 28, 42, 28));
    addResource(out, FlagDeutschPath, flag(germanFlag, 42, 28, 42, 28));
    addResource(out, RefreshButtonPath, refreshPicture());
    addResource(out, FlashHelpButtonPath, icon(HelpPicture));
    addResource(out, ColorMixedButtonPath, icon(MixPicture));
    addResource(out, AssociationIconPath, associationIcon());
    addResource(out, ProgramIconPath, programIcon());
    // The function itself is passed, to be called with each desktop size in turn, while the
    // resource above uses the default of 64 pixels.
    out.addDesktopIcons(QStringLiteral("tavik"), programIcon);
}

// The program's icon: a phone showing a colour scheme, with a painter's palette,
// drawn on a 64-pixel grid and scaled to the size.
QImage programIcon(int size)
{
    QImage image = transparentImage(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Everything after this line is given in units of the 64-pixel grid, pen widths included: at
    // size 16 the scale is 0.25 and the phone's outline of 2 becomes half a pixel.
    p.scale(size / 64.0, size / 64.0);
    p.setPen(QPen(QColor(30, 32, 40), 2));
    p.setBrush(QColor(64, 70, 86));
    p.drawRoundedRect(QRectF(11, 2, 30, 58), 6, 6);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255));
    p.drawRect(QRectF(15, 8, 22, 26));
    p.setBrush(QColor(0, 0, 192));
    p.drawRect(QRectF(15, 8, 22, 5));
    // The lower bar ends at 29 + 5 = 34, the bottom edge of the white screen, which starts at 8
    // and is 26 high.
    p.drawRect(QRectF(15, 29, 22, 5));
    p.setBrush(QColor(0, 0, 128));
    p.drawRect(QRectF(17, 18, 18, 5));
    p.setBrush(QColor(64, 192, 192));
    p.drawRect(QRectF(15, 13, 22, 1.5));
    p.setBrush(QColor(200, 204, 214));
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 3; ++column)
            p.drawRoundedRect(QRectF(16 + column * 7.5, 38 + row * 5, 5, 3), 1, 1);
    // The palette over the phone's lower right.
    QPainterPath palette;
    palette.addEllipse(QRectF(28, 32, 34, 26));
    QPainterPath thumb;
    thumb.addEllipse(QRectF(33, 47, 7, 6));
    p.setPen(QPen(QColor(90, 60, 20), 1.5));
    p.setBrush(QColor(222, 184, 120));
    // The thumb hole is cut out of the path and not painted over, so what was drawn before shows
    // through it and the outline pen also follows the edge of the hole.
    p.drawPath(palette.subtracted(thumb));
    p.setPen(Qt::NoPen);
    const QColor paints[] = {QColor(220, 30, 30), QColor(250, 210, 0), QColor(20, 170, 60), QColor(30, 80, 220)};
    const QPointF spots[] = {QPointF(37, 40), QPointF(46, 37), QPointF(55, 41), QPointF(54, 50)};
    // Paints and spots are paired by index, so both arrays and the loop limit must change
    // together. The spots come last, lying on the finished palette without an outline.
    for (int i = 0; i < 4; ++i) {
        p.setBrush(paints[i]);
        p.drawEllipse(spots[i], 3.6, 3.2);
    }
    return image;
}

} // namespace assets::tavik
