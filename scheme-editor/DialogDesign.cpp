/*
 * Sets up controls that the calling dialog owns and passes in by reference, keeping no state
 * between calls. Positions reach the form library in twips: makeDialog converts its pixel sizes
 * itself, while placePicture and placeRule expect twips already.
 */
#include "scheme-editor/DialogDesign.h"

#include "platform/forms/Program.h"

namespace tavik::design {
namespace {

constexpr long Grey128 = 0x808080;
constexpr long White = 0xFFFFFF;
// Blue sits in the high byte and red in the low one, the reverse of RRGGBB.
constexpr long LinkBlue = 0xFF0000;

} // namespace

void makeDialog(forms::Form& dialog, const QString& caption, int width, int height, forms::CommandButton& cmdOK)
{
    dialog.setCaption(caption);
    dialog.setBorderStyle(forms::Form::BorderStyle::FixedDialog);
    dialog.setStartUpPosition(forms::Form::StartUpPosition::CenterOwner);
    dialog.setClientSize(px(width), px(height));
    cmdOK.setCaption(QStringLiteral("OK"));
    // Leaves 14 pixels right of the button and 12 below: at width 300 it spans 206 to 286.
    cmdOK.Move(px(width - 94), px(height - 38), px(80), px(26));
    cmdOK.setDefault(true);
    cmdOK.setCancel(true);
}

void placePicture(forms::PictureBox& box, double left, double top, const char* path)
{
    const forms::StdPicture picture = forms::LoadPicture(QString::fromLatin1(path));
    const QImage image = picture.image();
    box.setBorderStyle(0);
    // The image's pixels are scaled by the screen's own ratio, not px's fixed 15, so the picture
    // is not stretched.
    box.Move(left, top, image.width() * forms::Screen::TwipsPerPixelX(), image.height() * forms::Screen::TwipsPerPixelY());
    box.setPicture(picture);
}

void makeLink(forms::Label& label)
{
    label.setAutoSize(true);
    label.setForeColor(LinkBlue);
    label.setFontUnderline(true);
    label.widget()->setCursor(Qt::PointingHandCursor);
}

void placeRule(forms::Line& dark, forms::Line& light, double left, double top, double width)
{
    dark.setBorderColor(Grey128);
    dark.setPoints(left, top, left + width, top);
    // One screen pixel lower, so the two lines touch without overlapping.
    const double below = top + forms::Screen::TwipsPerPixelY();
    light.setBorderColor(White);
    light.setPoints(left, below, left + width, below);
}

} // namespace tavik::design
