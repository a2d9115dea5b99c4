/*
 * Checks the form controls from both sides: through their own properties and through the Qt
 * widgets or pixels behind them. Handlers installed in the form constructors write to a shared
 * event log, and the tests compare that log after assigning properties or sending mouse and key
 * input. Both fixtures show their form, let pending events settle and then clear the log, so a
 * test sees only what it caused itself. The first form carries a mix of controls for tests of
 * single features; the second is a small dialog for the rules about Return, Escape and focus.
 */
#include "platform/forms/tests/FormsFixture.h"

#include "platform/forms/CheckBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Frame.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/Label.h"
#include "platform/forms/Line.h"
#include "platform/forms/ListView.h"
#include "platform/forms/ProgressBar.h"
#include "platform/forms/TabControl.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Timer.h"
#include "platform/win32/Gdi.h"
#include "platform/win32/ImageList.h"
#include "platform/win32/Metrics.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QLineEdit>
#include <QMainWindow>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace forms {
namespace {

using testing::EventLog;
using testing::events;
using testing::record;
using testing::settle;

QImage icon(QRgb colour)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // The square covers pixels 4 to 11 both ways and leaves a transparent border of 4, so (0, 0)
    // is background and (8, 8) is colour. The temporary painter ends with this statement, before
    // the image is returned.
    QPainter(&image).fillRect(4, 4, 8, 8, QColor::fromRgb(colour));
    return image;
}

class frmControls : public Form {
public:
    frmControls()
    {
        setClientSize(9000, 7000);
        frmOption.setCaption("Options");
        frmOption.Move(120, 120, 4000, 2000);
        chkAuto.setCaption("Autoredraw");
        chkAuto.Move(120, 300, 2500, 300);
        // The value is read when the handler runs, so the log shows the state after the change.
        chkAuto.Click = [this] { record("chkAuto_Click " + std::to_string(chkAuto.Value())); };
        cmdRefresh.setCaption("Refresh");
        cmdRefresh.setToolTipText("Refresh");
        cmdRefresh.Move(120, 900, 1200, 375);
        cmdRefresh.Click = [] { record("cmdRefresh_Click"); };
        lblHome.setAutoSize(true);
        lblHome.setCaption("Homepage:");
        lblHome.Move(120, 2400, 100, 100);
        lblHome.Click = [] { record("lblHome_Click"); };
        txtName.Move(120, 2800, 3000, 300);
        txtName.Change = [this] { record("txtName_Change " + txtName.Text().toStdString()); };
        txtInfo.setMultiLine(true);
        txtInfo.Move(120, 3200, 3000, 900);
        tmrBlink.setInterval(50);
        // Stays off until the timer test switches it on, so no tick gets into the other tests'
        // logs.
        tmrBlink.setEnabled(false);
        tmrBlink.setTag("3");
        pb1.Move(120, 4200, 3000, 300);
        SSTab1.Move(4500, 120, 4000, 3000);
        lwType.Move(4500, 3300, 4000, 2000);
        lwType.setCheckboxes(true);
        lwType.setSmallIcons(&imgList);
        // Added after the list view was given the list; the list view test still finds it as icon
        // 1.
        imgList.ListImages.Add(std::nullopt, {}, StdPicture(icon(qRgb(255, 0, 0))));
    }
    Frame frmOption{*this, "frmOption"};
    CheckBox chkAuto{frmOption, "chkAuto"};
    CommandButton cmdRefresh{frmOption, "cmdRefresh"};
    Label lblHome{*this, "lblHome"};
    TextBox txtName{*this, "txtName"};
    TextBox txtInfo{*this, "txtInfo"};
    TimerControl tmrBlink{*this, "tmrBlink"};
    ProgressBar pb1{*this, "pb1"};
    TabControl SSTab1{*this, "SSTab1", 4};
    // Sits on the last of the four pages, which are numbered from 0, so that selecting tab 3 has
    // something to show.
    Label lblOnTab{SSTab1.page(3), "lblOnTab"};
    ListView lwType{*this, "lwType"};
    // The type is qualified because the next member is itself called ImageList and takes over that
    // name inside the class.
    forms::ImageList imgList{*this, "imgList"};
    ControlArray<forms::ImageList> ImageList{*this, "ImageList", 3};
    Line Line1{*this, "Line1"};
};

class Controls : public testing::FormsTest {
protected:
    Controls()
        : controls(form<frmControls>())
    {
        controls.Show();
        settle();
        events().clear();
    }

    frmControls& controls;
};

// Only a change of value raises Click: the first assignment logs 1, the repeated one nothing, and
// by the time the box is unchecked exactly one more change has been logged, as 0.
TEST_F(Controls, checkBoxClickFollowsEveryChangeOfValue)
{
    controls.chkAuto.setValue(vbChecked);
    controls.chkAuto.setValue(vbChecked);
    QTest::mouseClick(controls.chkAuto.widget(), Qt::LeftButton);
    controls.chkAuto.setValue(vbUnchecked);
    EXPECT_EQ(events(), (EventLog{"chkAuto_Click 1", "chkAuto_Click 0"}));
    // Aims near the left edge instead of the widget's centre, which is the default, and turns the
    // box from unchecked to checked.
    QTest::mouseClick(controls.chkAuto.widget(), Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_EQ(events(), (EventLog{"chkAuto_Click 1", "chkAuto_Click 0", "chkAuto_Click 1"}));
    // A value that is no check state is refused with an error, not clamped.
    EXPECT_THROW(controls.chkAuto.setValue(3), Error);
}

TEST_F(Controls, textBoxChangeOnProgramAssignmentsAndTyping)
{
    controls.txtName.setText("Blue");
    controls.txtName.setText("Blue");
    // Keys go to the focus proxy, the inner widget that takes the typing. The x lands after the
    // assigned text, which gives Bluex.
    QTest::keyClick(controls.txtName.widget()->focusProxy(), Qt::Key_X);
    EXPECT_EQ(events(), (EventLog{"txtName_Change Blue", "txtName_Change Bluex"}));
    controls.txtInfo.setText("first\r\nsecond");
    // The carriage return and line feed come back as the pair that was assigned.
    EXPECT_EQ(controls.txtInfo.Text(), "first\r\nsecond");
}

TEST_F(Controls, buttonsAndLabelsClick)
{
    QTest::mouseClick(controls.cmdRefresh.widget(), Qt::LeftButton);
    QTest::mouseClick(controls.lblHome.widget(), Qt::LeftButton);
    EXPECT_EQ(events(), (EventLog{"cmdRefresh_Click", "lblHome_Click"}));
    EXPECT_EQ(controls.cmdRefresh.widget()->toolTip(), "Refresh");
    controls.cmdRefresh.setEnabled(false);
    QTest::mouseClick(controls.cmdRefresh.widget(), Qt::LeftButton);
    // Still the two clicks from before: the disabled button added none.
    EXPECT_EQ(events().size(), 2u);
}

TEST_F(Controls, buttonWithAPictureFace)
{
    controls.cmdRefresh.setPicture(StdPicture(icon(qRgb(0, 0, 255))));
    // Renders the button and searches it for one pure blue pixel, so the test does not depend on
    // where the style places the picture.
    const QImage face = controls.cmdRefresh.widget()->grab().toImage();
    bool blue = false;
    for (int y = 0; y < face.height() && !blue; ++y)
        for (int x = 0; x < face.width() && !blue; ++x)
            blue = face.pixel(x, y) == qRgb(0, 0, 255);
    EXPECT_TRUE(blue);
}

// Controls take the form's design font unless they set their own.
TEST_F(Controls, controlsAreDrawnInTheDesignFont)
{
    const Control* const drawn[] = {&controls.chkAuto, &controls.lblHome, &controls.cmdRefresh, &controls.txtName,
                                    &controls.lblOnTab};
    for (const Control* control : drawn) {
        SCOPED_TRACE(control->Name().toStdString());
        // QFontInfo tells which font was really matched, while font() only repeats the one asked
        // for; a substituted family would fail here.
        EXPECT_EQ(QFontInfo(control->widget()->font()).family(), QStringLiteral("Liberation Sans"));
        EXPECT_EQ(control->widget()->font().pointSizeF(), 8);
    }
    controls.lblHome.setFontSize(12);
    // Changing the size alone must not drop the family taken from the form.
    EXPECT_EQ(QFontInfo(controls.lblHome.widget()->font()).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(controls.lblHome.widget()->font().pointSizeF(), 12);
}

TEST_F(Controls, autoSizedLabelFollowsItsText)
{
    const double shortWidth = controls.lblHome.Width();
    controls.lblHome.setCaption("Domácí stránka:");
    EXPECT_GT(controls.lblHome.Width(), shortWidth);
    controls.lblHome.setFontBold(true);
    EXPECT_GT(controls.lblHome.Width(), shortWidth);
    // Placing after it, as a layout in twips does.
    Label& next = controls.lblOnTab;
    next.setLeft(controls.lblHome.Width() + 254);
    // Positions may be rounded to whole pixels, so the tolerance is one pixel in twips, for
    // example 15 at 96 dpi.
    EXPECT_NEAR(next.Left(), controls.lblHome.Width() + 254, win32::screenTwipsPerPixelX());
}

TEST_F(Controls, positionsAreRelativeToTheContainer)
{
    controls.chkAuto.Move(300, 450, 2500, 300);
    EXPECT_NEAR(controls.chkAuto.Left(), 300, win32::screenTwipsPerPixelX());
    EXPECT_NEAR(controls.chkAuto.Top(), 450, win32::screenTwipsPerPixelY());
    // The frame's widget is the direct parent, which is why the check box's position counts from
    // the frame and not from the form.
    EXPECT_EQ(controls.chkAuto.widget()->parentWidget(), controls.frmOption.widget());
    EXPECT_EQ(controls.frmOption.Caption(), "Options");
}

// Both ends are drawn and nothing beyond them; a click goes through to the form.
TEST_F(Controls, lineBetweenTwoPoints)
{
    // Red is the low byte here, whereas qRgb takes it as the first argument.
    constexpr long red = 0x0000FF;
    Line& line = controls.Line1;
    line.setBorderColor(red);
    const struct {
        // Backwards is Across with its ends swapped, and Point has no length at all but must still
        // draw one pixel.
        const char* name;
        double x1, y1, x2, y2;
    } cases[] = {
        {"Across", 120, 6000, 3120, 6000},
        {"Backwards", 3120, 6000, 120, 6000},
        {"Down", 6000, 5400, 6000, 6600},
        {"Point", 6000, 5400, 6000, 5400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        line.setPoints(c.x1, c.y1, c.x2, c.y2);
        // The ends are read back exactly as given, in twips, not rounded to pixels.
        EXPECT_EQ(line.X1(), c.x1);
        EXPECT_EQ(line.Y2(), c.y2);
        const QImage face = controls.containerWidget()->grab().toImage();
        const QPoint first(toPixelsX(c.x1), toPixelsY(c.y1));
        const QPoint last(toPixelsX(c.x2), toPixelsY(c.y2));
        EXPECT_EQ(face.pixel(first), qRgb(255, 0, 0));
        EXPECT_EQ(face.pixel(last), qRgb(255, 0, 0));
        // One pixel past the last end, in the direction of the line. At 15 twips a pixel, Across
        // runs from x 8 to 208 and this is 209; Backwards ends at 8 and this is 7. Down and Point
        // step one pixel downwards. For Point that pixel belonged to the line of the case before,
        // so the check also shows that the old line is gone.
        const QPoint beyond = last + (last.x() != first.x() ? QPoint(last.x() > first.x() ? 1 : -1, 0) : QPoint(0, 1));
        EXPECT_NE(face.pixel(beyond), qRgb(255, 0, 0));
        // One pixel beside the first end: above a horizontal line, left of a vertical one,
        // diagonally up and left for the point. It shows that the line does not spread to that
        // side.
        EXPECT_NE(face.pixel(first + QPoint(0, first.y() == last.y() ? -1 : 0) + QPoint(first.x() == last.x() ? -1 : 0, 0)),
            qRgb(255, 0, 0));
    }
    EXPECT_TRUE(line.widget()->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST_F(Controls, timerTicksOnceWhenTheHandlerStopsIt)
{
    TimerControl& timer = controls.tmrBlink;
    // The handler stops its own timer, so a single tick is all that may arrive.
    timer.Timer = [&timer] {
        record("tmrBlink_Timer " + timer.Tag().toStdString());
        timer.setEnabled(false);
    };
    timer.setEnabled(true);
    // Leaves as soon as the first tick is logged; the limit on rounds keeps a timer that never
    // fires from hanging the test.
    for (int round = 0; round < 100 && events().empty(); ++round)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    // Longer than two intervals of 50 ms, so a timer that was still running would add a second
    // entry.
    QTest::qWait(120);
    EXPECT_EQ(events(), (EventLog{"tmrBlink_Timer 3"}));
}

TEST_F(Controls, progressBarValueMustLieWithinItsRange)
{
    ProgressBar& gauge = controls.pb1;
    gauge.setMax(4000);
    struct Case {
        double value;
        bool accepted;
    };
    // Both ends of the range, 0 and 4000, are accepted; values outside it are refused.
    for (const Case c : {Case{2400, true}, Case{0, true}, Case{4000, true}, Case{4500, false}, Case{-1, false}}) {
        // A refused value must leave the old one in place: 4500 and -1 both find 4000 and leave
        // it.
        const double before = gauge.Value();
        try {
            gauge.setValue(c.value);
            // Reached only when nothing was thrown, so it fails if a value meant to be refused
            // gets through.
            EXPECT_TRUE(c.accepted) << c.value;
            EXPECT_EQ(gauge.Value(), c.value);
        } catch (const Error& error) {
            EXPECT_FALSE(c.accepted) << c.value;
            EXPECT_EQ(error.Number(), errInvalidPropertyValue);
            EXPECT_EQ(gauge.Value(), before);
        }
    }
    gauge.setValue(2400);
    const auto* bar = static_cast<QProgressBar*>(gauge.widget());
    // Compares the share of the bar that is filled, 2400 of 4000 or 60 percent, so the widget may
    // use another integer scale than the control.
    EXPECT_EQ((bar->value() - bar->minimum()) * 100 / (bar->maximum() - bar->minimum()), 60);
    gauge.setMax(9);
    // Lowering the maximum below the value pulls the value down with it, from 2400 to 9.
    EXPECT_EQ(gauge.Value(), 9);
    // The minimum may not reach the maximum, which would leave an empty range.
    EXPECT_THROW(gauge.setMin(9), Error);
}

TEST_F(Controls, tabCaptionsByNumber)
{
    TabControl& tabs = controls.SSTab1;
    EXPECT_EQ(tabs.Tabs(), 4);
    tabs.setTabCaption(0, "Y44");
    tabs.setTabCaption(3, "Custom");
    EXPECT_EQ(tabs.TabCaption(0), "Y44");
    EXPECT_EQ(tabs.TabCaption(3), "Custom");
    tabs.setTab(3);
    // Asks whether the label would show if the tab control did, so the answer depends on the
    // selected page and not on the window.
    EXPECT_TRUE(controls.lblOnTab.widget()->isVisibleTo(tabs.widget()));
    // Four tabs are numbered 0 to 3, so 4 is the first number past the end.
    EXPECT_THROW(tabs.TabCaption(4), Error);
}

TEST_F(Controls, listViewInReportViewWithTickBoxes)
{
    ListView& view = controls.lwType;
    for (const char* header : {"Format", "Description", "File extensions"})
        view.ColumnHeaders.Add(QString::fromUtf8(header));
    // Rows count from 1, and asking for one that does not exist throws.
    EXPECT_THROW(view.ListItems(1), Error);
    // The second argument is the number of an image in the small icon list, counted from 1; the
    // check for a non-null icon below relies on it.
    ListItem& row = view.ListItems.Add("COL", 1);
    // Sub-items start at 1 for the second column, so sub-item 1 is column 1 in Qt's count from 0.
    row.setSubItems(1, "File Colour Scheme");
    row.setSubItems(2, "COL");
    EXPECT_EQ("." + view.ListItems(1).SubItems(2).toLower(), ".col");
    EXPECT_FALSE(row.Checked());
    row.setChecked(true);
    // Set through the reference from Add and read through the collection: both reach the same row.
    EXPECT_TRUE(view.ListItems(1).Checked());
    view.ColumnHeaders(3).setText("Extensions");
    const auto* tree = static_cast<QTreeWidget*>(view.widget());
    // Column headers count from 1 and Qt's columns from 0, so header 3 is column 2.
    EXPECT_EQ(tree->headerItem()->text(2), "Extensions");
    EXPECT_EQ(tree->topLevelItem(0)->text(1), "File Colour Scheme");
    EXPECT_FALSE(tree->topLevelItem(0)->icon(0).isNull());
    // Three columns leave only sub-items 1 and 2 beside the row's own text.
    EXPECT_THROW(row.SubItems(3), Error);
}

TEST_F(Controls, imageListKeysTagsAndItsWindowsList)
{
    forms::ImageList& icons = controls.ImageList(1);
    icons.ListImages.Add(std::nullopt, "mnuNovyIco", StdPicture(icon(qRgb(255, 0, 0))));
    // Add returns the new image, so its tag can be set in the same statement.
    icons.ListImages.Add(std::nullopt, "mnuBlueIco", StdPicture(icon(qRgb(0, 0, 255)))).setTag("16");
    EXPECT_EQ(icons.ListImages.Count(), 2);
    EXPECT_EQ(icons.ListImages("mnuBlueIco").Index(), 2);
    EXPECT_EQ(icons.ListImages(2).Tag(), "16");
    EXPECT_EQ(icons.ListImages(1).Key(), "mnuNovyIco");
    // The first key differs from an existing one only in its case, and lookup must still not find
    // it.
    for (const QString& key : {QStringLiteral("mnublueico"), QStringLiteral("mnuUndoIco"), QString()}) {
        try {
            icons.ListImages(key);
            ADD_FAILURE() << key.toStdString();
        } catch (const Error& error) {
            EXPECT_EQ(error.Number(), errElementNotFound);
        }
    }
    EXPECT_THROW(icons.ListImages(3), Error);
    // A key may occur only once in a list; the second use is refused.
    EXPECT_THROW(icons.ListImages.Add(std::nullopt, "mnuBlueIco", StdPicture(icon(0))), Error);

    const win32::HIMAGELIST list = icons.hImageList();
    // The rest of the test draws through this handle, so it stops here if there is none.
    ASSERT_NE(list, 0u);
    int cx = 0;
    int cy = 0;
    EXPECT_TRUE(win32::ImageList_GetIconSize(list, &cx, &cy));
    EXPECT_EQ(cy, 16);
    // Drawing through the list keeps the transparent border's background.
    const win32::HDC dc = win32::CreateCompatibleDC(0);
    const win32::HBITMAP bitmap = win32::CreateCompatibleBitmap(0, 16, 16);
    // The bitmap selected before is kept so that it can be put back before ours is deleted.
    const win32::HGDIOBJ previous = win32::SelectObject(dc, bitmap);
    const win32::RECT all{0, 0, 16, 16};
    const win32::HBRUSH white = win32::CreateSolidBrush(0xFFFFFF);
    win32::FillRect(dc, &all, white);
    icons.ListImages("mnuBlueIco").Draw(dc, 0, 0, win32::ILD_TRANSPARENT);
    // The border pixel keeps the white that was filled in, since the image is transparent there.
    EXPECT_EQ(win32::GetPixel(dc, 0, 0), 0xFFFFFFu);
    // GetPixel returns a colour with blue in the high byte, so 0xFF0000 is the blue of the icon.
    EXPECT_EQ(win32::GetPixel(dc, 8, 8), 0xFF0000u);
    icons.ListImages(1).Draw(0, 0, 0, 1); // no DC: nothing happens
    // Takes the bitmap out of the device context first, because GDI does not delete one that is
    // still selected.
    win32::SelectObject(dc, previous);
    win32::DeleteObject(white);
    win32::DeleteObject(bitmap);
    win32::DeleteDC(dc);
}

TEST_F(Controls, controlArraysAndTheirIndex)
{
    EXPECT_EQ(controls.ImageList.Count(), 3);
    EXPECT_EQ(controls.ImageList(2).Index(), 2);
    EXPECT_EQ(controls.ImageList(2).Name(), "ImageList");
    try {
        (void)controls.lblHome.Index();
        ADD_FAILURE();
    } catch (const Error& error) {
        // A control that is not part of an array has no index, and asking for it is an error with
        // its own number.
        EXPECT_EQ(error.Number(), errObjectNotAnArray);
    }
    // Three elements are numbered 0 to 2.
    EXPECT_THROW(controls.ImageList(3), Error);
    std::vector<std::string> names;
    for (Control* control : controls.Controls())
        names.push_back(control->Name().toStdString());
    // The order is that of construction, which in C++ follows the order the members are declared
    // in, so moving a member of the form changes this list. Controls inside a frame or a tab page
    // are listed too, and each array element appears under the shared name.
    EXPECT_EQ(names, (std::vector<std::string>{"frmOption", "chkAuto", "cmdRefresh", "lblHome", "txtName", "txtInfo",
                                               "tmrBlink", "pb1", "SSTab1", "lblOnTab", "lwType", "imgList",
                                               "ImageList", "ImageList", "ImageList", "Line1"}));
}

// A dialog's keys: Return and Escape go where the control with the focus leaves them.
class frmKeys : public Form {
public:
    frmKeys()
    {
        setClientSize(6000, 4000);
        txtName.Move(120, 120, 3000, 300);
        txtNotes.setMultiLine(true);
        txtNotes.Move(120, 480, 3000, 900);
        lwType.Move(120, 1500, 3000, 1200);
        chkAuto.setCaption("Auto");
        chkAuto.Move(120, 2800, 2000, 300);
        const struct {
            CommandButton& button;
            const char* name;
        } buttons[] = {{cmdApply, "cmdApply"}, {cmdOK, "cmdOK"}, {cmdCancel, "cmdCancel"}};
        double left = 120;
        for (const auto& entry : buttons) {
            entry.button.setCaption(entry.name);
            entry.button.Move(left, 3400, 1200, 375);
            // The handler owns a copy of the name, because the array and its entries end with the
            // constructor.
            entry.button.Click = [name = std::string(entry.name)] { record(name + "_Click"); };
            // Leaves a gap of 120 between buttons 1200 wide: they start at 120, 1440 and 2760.
            left += 1320;
        }
        cmdOK.setDefault(true);
        cmdCancel.setCancel(true);
    }
    TextBox txtName{*this, "txtName"};
    TextBox txtNotes{*this, "txtNotes"};
    ListView lwType{*this, "lwType"};
    CheckBox chkAuto{*this, "chkAuto"};
    CommandButton cmdApply{*this, "cmdApply"};
    CommandButton cmdOK{*this, "cmdOK"};
    CommandButton cmdCancel{*this, "cmdCancel"};
};

class DialogKeys : public testing::FormsTest {
protected:
    DialogKeys()
        : keys(form<frmKeys>())
    {
        keys.Show();
        keys.window()->activateWindow();
        // A widget gets the keyboard focus only in an active window, so every test here depends on
        // this wait. It is an EXPECT because GoogleTest's ASSERT macros cannot be used in a
        // constructor.
        EXPECT_TRUE(QTest::qWaitForWindowActive(keys.window()));
        settle();
        events().clear();
    }

    // The key as the keyboard gives it to the control with the focus.
    EventLog press(QWidget* focus, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Drops what earlier presses logged, so the result holds this key's events alone.
        events().clear();
        focus->setFocus();
        // Without the focus in place the key would test another path than the one meant.
        EXPECT_EQ(QApplication::focusWidget(), focus);
        QTest::keyClick(focus, key, modifiers);
        settle();
        return events();
    }

    frmKeys& keys;
};

TEST_F(DialogKeys, ReturnClicksTheDefaultButtonAndEscapeTheCancelButton)
{
    QWidget* name = keys.txtName.widget()->focusProxy();
    QWidget* list = keys.lwType.widget();
    QWidget* tick = keys.chkAuto.widget();
    for (QWidget* focus : {name, list, tick}) {
        SCOPED_TRACE(focus->metaObject()->className());
        EXPECT_EQ(press(focus, Qt::Key_Return), EventLog{"cmdOK_Click"});
        // The keypad's Enter is a separate key in Qt and must act like Return.
        EXPECT_EQ(press(focus, Qt::Key_Enter, Qt::KeypadModifier), EventLog{"cmdOK_Click"});
        EXPECT_EQ(press(focus, Qt::Key_Escape), EventLog{"cmdCancel_Click"});
        // With Ctrl held, Return is not the default button's key and clicks nothing.
        EXPECT_EQ(press(focus, Qt::Key_Return, Qt::ControlModifier), EventLog{});
    }
    // A command button with the focus takes Return for itself.
    EXPECT_EQ(press(keys.cmdApply.widget(), Qt::Key_Return), EventLog{"cmdApply_Click"});
    // The focused button wins over the default one even when it is the cancel button.
    EXPECT_EQ(press(keys.cmdCancel.widget(), Qt::Key_Return), EventLog{"cmdCancel_Click"});
    EXPECT_EQ(press(keys.cmdApply.widget(), Qt::Key_Escape), EventLog{"cmdCancel_Click"});
    // A text box of several lines keeps its Return.
    EXPECT_EQ(press(keys.txtNotes.widget()->focusProxy(), Qt::Key_Return), EventLog{});
    // The box was empty before, so this one line break is what the key typed.
    EXPECT_EQ(keys.txtNotes.Text(), "\r\n");
}

TEST_F(DialogKeys, OneDefaultAndOneCancelButtonAnsweringWhileEnabled)
{
    QWidget* name = keys.txtName.widget()->focusProxy();
    // Making one button the default takes the role from the button that had it; both the control's
    // property and Qt's own flag have to follow.
    keys.cmdApply.setDefault(true);
    EXPECT_FALSE(keys.cmdOK.Default());
    EXPECT_FALSE(static_cast<QPushButton*>(keys.cmdOK.widget())->isDefault());
    EXPECT_TRUE(static_cast<QPushButton*>(keys.cmdApply.widget())->isDefault());
    EXPECT_EQ(press(name, Qt::Key_Return), EventLog{"cmdApply_Click"});
    // The cancel role moves in the same way, so Escape now clicks cmdOK.
    keys.cmdOK.setCancel(true);
    EXPECT_FALSE(keys.cmdCancel.Cancel());
    EXPECT_EQ(press(name, Qt::Key_Escape), EventLog{"cmdOK_Click"});

    // A hidden button still answers its key, a disabled one does not.
    keys.cmdOK.setVisible(false);
    EXPECT_EQ(press(name, Qt::Key_Escape), EventLog{"cmdOK_Click"});
    // Escape now finds its button disabled, and cmdCancel does not step in, as it has lost the
    // role.
    keys.cmdOK.setEnabled(false);
    keys.cmdApply.setEnabled(false);
    EXPECT_EQ(press(name, Qt::Key_Escape), EventLog{});
    EXPECT_EQ(press(name, Qt::Key_Return), EventLog{});

    // Enabled again so that the silence below comes from the missing default role and not from a
    // disabled button. cmdOK does not get the role back either.
    keys.cmdApply.setEnabled(true);
    keys.cmdApply.setDefault(false);
    EXPECT_EQ(press(name, Qt::Key_Return), EventLog{}) << "no default button";
}

} // namespace
} // namespace forms
