// A caption wider than its control, in the font the controls are drawn in: the control
// grows into the free room beside it and never over a neighbour or past its container.

#include "platform/forms/tests/FormsFixture.h"

#include "platform/forms/CheckBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"

#include <ostream>

inline void PrintTo(const QRect& rect, std::ostream* out)
{
    *out << "(" << rect.left() << ", " << rect.top() << ") to (" << rect.right() << ", " << rect.bottom() << ")";
}

namespace forms {
namespace {

using testing::settle;

// Positions in pixels.
double px(int pixels)
{
    return toTwipsX(pixels);
}

// Far wider than any room the form has.
const QString Long = QString(60, QLatin1Char('W'));

// A form of 400 x 300 pixels: a row of a label and a text box, a wrapping label above
// a button, a right-aligned label behind a button, and a frame with a check box.
class frmFit : public Form {
public:
    frmFit()
    {
        setClientSize(px(400), px(300));
        lblName.Move(px(10), px(10), px(50), px(16));
        txtName.Move(px(150), px(8), px(100), px(21));
        lblWrap.setWordWrap(true);
        lblWrap.Move(px(10), px(40), px(100), px(16));
        cmdBelow.Move(px(40), px(120), px(60), px(24));
        cmdLeft.Move(px(10), px(160), px(60), px(24));
        lblRight.setAlignment(vbRightJustify);
        lblRight.Move(px(200), px(164), px(40), px(16));
        frmOption.Move(px(10), px(200), px(300), px(90));
        chkAuto.Move(px(8), px(20), px(100), px(18));
        lblShort.Move(px(260), px(40), px(100), px(16));
        lblShort.setCaption("Short");
    }
    Label lblName{*this, "lblName"};
    TextBox txtName{*this, "txtName"};
    Label lblWrap{*this, "lblWrap"};
    CommandButton cmdBelow{*this, "cmdBelow"};
    CommandButton cmdLeft{*this, "cmdLeft"};
    Label lblRight{*this, "lblRight"};
    Frame frmOption{*this, "frmOption"};
    CheckBox chkAuto{frmOption, "chkAuto"};
    Label lblShort{*this, "lblShort"};
};

class CaptionFit : public testing::FormsTest {
protected:
    CaptionFit()
        : fit(form<frmFit>())
    {
        fit.Show();
        settle();
    }

    static QRect shownAt(const Control& control) { return control.widget()->geometry(); }

    frmFit& fit;
};

// Each grows to the side its text runs to, as far as the nearest neighbour in its way
// or its container's inside; the program still reads the size it gave.
TEST_F(CaptionFit, ALongCaptionTakesTheFreeRoomUpToTheNeighbourOrTheEdge)
{
    fit.lblName.setCaption(Long);
    fit.lblWrap.setCaption(QStringLiteral("Wide words ").repeated(20));
    fit.lblRight.setCaption(Long);
    fit.chkAuto.setCaption(Long);
    fit.lblShort.setCaption("Short");
    settle();
    const struct {
        const Control& control;
        QRect expected;
    } cases[] = {
        {fit.lblName, QRect(QPoint(10, 10), QPoint(149, 25))},  // up to the text box
        {fit.lblWrap, QRect(QPoint(10, 40), QPoint(109, 119))}, // down to the button
        {fit.lblRight, QRect(QPoint(70, 164), QPoint(239, 179))}, // left to the other button
        {fit.chkAuto, QRect(QPoint(8, 20), QPoint(297, 37))},    // inside the frame's border
        {fit.lblShort, QRect(260, 40, 100, 16)},                 // it fits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control.Name().toStdString());
        EXPECT_EQ(shownAt(c.control), c.expected);
    }
    EXPECT_EQ(fit.lblName.Width(), px(50));
    EXPECT_EQ(fit.lblWrap.Height(), px(16));
}

// The room follows the neighbours and the caption: a hidden neighbour leaves its room,
// a moved one takes it, a shorter caption gives it back.
TEST_F(CaptionFit, TheRoomIsMeasuredAgainWhenAnythingAroundChanges)
{
    fit.lblName.setCaption(Long);
    fit.txtName.setVisible(false);
    settle();
    EXPECT_EQ(shownAt(fit.lblName).right(), 399);
    fit.txtName.setVisible(true);
    fit.txtName.setLeft(px(100));
    settle();
    EXPECT_EQ(shownAt(fit.lblName).right(), 99);
    fit.lblName.setCaption("Name");
    settle();
    EXPECT_EQ(shownAt(fit.lblName), QRect(10, 10, 50, 16));
    // Moved by the program while grown: it grows again from its new place.
    fit.lblName.setCaption(Long);
    fit.lblName.Move(px(120), px(40), px(50), px(16));
    settle();
    EXPECT_EQ(shownAt(fit.lblName), QRect(QPoint(120, 40), QPoint(259, 55))) << "up to the short label";
}

} // namespace
} // namespace forms
