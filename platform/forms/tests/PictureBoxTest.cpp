#include "platform/forms/tests/FormsFixture.h"

#include "platform/forms/CommandButton.h"
#include "platform/forms/ImageControl.h"
#include "platform/forms/PictureBox.h"
#include "platform/win32/Gdi.h"
#include "platform/win32/Metrics.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <vector>

namespace forms {
namespace {

using testing::EventLog;
using testing::events;
using testing::record;

// At 24 bits a row of 101 pixels has 303 bytes, which Windows rounds up to an even 304. Row size
// must therefore come from bmWidthBytes and not from the width.
constexpr int previewWidth = 101;
constexpr int previewHeight = 80;

// The squares are 8 pixels wide, starting with grey: (0, 0) gives sum 0 and is grey, (8, 0) gives
// sum 1 and is white.
QImage checkerboard()
{
    QImage board(previewWidth, previewHeight, QImage::Format_RGB32);
    for (int y = 0; y < previewHeight; ++y)
        for (int x = 0; x < previewWidth; ++x)
            board.setPixel(x, y, (x / 8 + y / 8) % 2 == 0 ? qRgb(204, 204, 204) : qRgb(255, 255, 255));
    return board;
}

// A mask layer: black in the left half, magenta elsewhere.
QImage maskLayer()
{
    QImage layer(previewWidth, previewHeight, QImage::Format_RGB32);
    layer.fill(qRgb(255, 0, 255));
    // The temporary painter is destroyed at the end of this statement, so it has let go of the
    // image before the image is returned.
    QPainter(&layer).fillRect(0, 0, 50, previewHeight, Qt::black);
    return layer;
}

class frmPictures : public Form {
public:
    frmPictures()
    {
        setClientSize(9000, 6000);
        const double tppX = win32::screenTwipsPerPixelX();
        const double tppY = win32::screenTwipsPerPixelY();
        for (PictureBox& preview : picPrev) {
            preview.setScaleMode(vbPixels);
            // Move takes twips, so pixel sizes are multiplied. The 4 extra pixels are the border,
            // 2 on each side, which leaves an inside of exactly 101 by 80.
            preview.Move(120 + preview.Index() * 1800, 120, (previewWidth + 4) * tppX, (previewHeight + 4) * tppY);
            preview.setPicture(StdPicture(checkerboard()));
        }
        // Without a border the outer size is the inside, so no extra pixels are added below.
        picGet.setBorderStyle(0);
        picGet.setScaleMode(vbPixels);
        picGet.Move(0, 0, previewWidth * tppX, previewHeight * tppY);
        picGet.setVisible(false);
        Picture7.Move(120, 3000, 1500, 1500);
        Picture7.setBackColor(0xFFFFFF);
        cmdColorMixed.Move(60, 60, 600, 300);
        imgMap.setBorderStyle(1);
        imgMap.setStretch(true);
        // One border pixel on each side leaves 202 by 160 inside, twice the preview in both
        // directions.
        imgMap.Move(4000, 3000, 204 * tppX, 162 * tppY);
        picPrev.on(&PictureBox::MouseMove, [](int Index, int, int, float X, float Y) {
            record("picPrev_MouseMove " + std::to_string(Index) + " " + std::to_string(static_cast<int>(X)) + ","
                   + std::to_string(static_cast<int>(Y)));
        });
        picPrev.on(&PictureBox::Click, [](int Index) { record("picPrev_Click " + std::to_string(Index)); });
        imgMap.MouseMove = [](int, int, float X, float Y) {
            record("imgMap_MouseMove " + std::to_string(static_cast<int>(X)) + "," + std::to_string(static_cast<int>(Y)));
        };
        imgMap.Click = [] { record("imgMap_Click"); };
    }
    ControlArray<PictureBox> picPrev{*this, "picPrev", 2};
    PictureBox picGet{*this, "picGet"};
    PictureBox Picture7{*this, "Picture7"};
    // Picture7 is the container here, so it has to be declared before the button.
    CommandButton cmdColorMixed{Picture7, "cmdColorMixed"};
    Image imgMap{*this, "imgMap"};
};

win32::BITMAP geometryOf(const PictureBox& box)
{
    win32::BITMAP bitmap;
    // GetObjectA returns the number of bytes it wrote, so a full structure confirms that the
    // handle is a bitmap.
    EXPECT_EQ(win32::GetObjectA(box.Image().Handle(), sizeof(bitmap), &bitmap), static_cast<int>(sizeof(bitmap)));
    return bitmap;
}

std::vector<win32::BYTE> bitsOf(const PictureBox& box)
{
    const win32::BITMAP geometry = geometryOf(box);
    // The row size includes the padding: 304 * 80 = 24320 bytes at 24 bits.
    std::vector<win32::BYTE> bits(static_cast<size_t>(geometry.bmWidthBytes * geometry.bmHeight));
    win32::GetBitmapBits(box.Image().Handle(), static_cast<win32::LONG>(bits.size()), bits.data());
    return bits;
}

// The colour as a bitmap at the display depth keeps it.
long storedAtDisplayDepth(win32::COLORREF colour)
{
    const win32::HDC dc = win32::CreateCompatibleDC(0);
    // In Win32 a new memory context holds a monochrome bitmap, and one made compatible with it
    // would be monochrome too. That is why the screen, 0, is given here instead of dc.
    const win32::HBITMAP bitmap = win32::CreateCompatibleBitmap(0, 1, 1);
    const win32::HGDIOBJ previous = win32::SelectObject(dc, bitmap);
    // SetPixel returns the colour really stored. At 16 bits 0xCCCCCC comes back changed, since 204
    // is not among the 32 levels of a five-bit channel.
    const win32::COLORREF stored = win32::SetPixel(dc, 0, 0, colour);
    // A bitmap cannot be deleted properly while it is selected into a context, so the previous one
    // goes back first.
    win32::SelectObject(dc, previous);
    win32::DeleteObject(bitmap);
    win32::DeleteDC(dc);
    return static_cast<long>(stored);
}

QImage shown(QWidget* widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

class PictureBoxTest : public testing::FormsTest, public ::testing::WithParamInterface<int> {
protected:
    PictureBoxTest()
    {
        // This runs after the base fixture's constructor but before the test body, so forms made
        // in the body see the depth.
        setenv("WIN32_DISPLAY_DEPTH", std::to_string(GetParam()).c_str(), 1);
    }
    ~PictureBoxTest() override
    {
        // The reset comes before the variable is removed, so it still runs under the depth of the
        // test.
        resetProgram();
        unsetenv("WIN32_DISPLAY_DEPTH");
    }
};

TEST_P(PictureBoxTest, persistentImageAtTheDisplayDepthEvenWhenNeverShown)
{
    frmPictures& pictures = form<frmPictures>();
    // The form is never shown, and picGet is hidden besides. Both boxes must have their bitmap all
    // the same.
    for (const PictureBox* box : {&pictures.picPrev(0), &pictures.picGet}) {
        const win32::BITMAP geometry = geometryOf(*box);
        EXPECT_EQ(geometry.bmWidth, previewWidth) << box->Name().toStdString();
        EXPECT_EQ(geometry.bmHeight, previewHeight) << box->Name().toStdString();
        EXPECT_EQ(geometry.bmBitsPixel, GetParam()) << box->Name().toStdString();
    }
    EXPECT_EQ(pictures.picPrev(0).ScaleWidth(), previewWidth);
    EXPECT_EQ(pictures.picPrev(0).ScaleHeight(), previewHeight);
}

TEST_P(PictureBoxTest, clsReturnsToTheBackgroundPicture)
{
    PictureBox& preview = form<frmPictures>().picPrev(0);
    EXPECT_EQ(preview.Point(0, 0), storedAtDisplayDepth(0xCCCCCC));
    EXPECT_EQ(preview.Point(8, 0), storedAtDisplayDepth(0xFFFFFF));
    const std::vector<win32::BYTE> board = bitsOf(preview);
    win32::SetPixel(preview.hDC(), 3, 3, 0x0000FF);
    win32::SetPixel(preview.hDC(), 100, 79, 0x0000FF);
    EXPECT_NE(bitsOf(preview), board);
    preview.Cls();
    EXPECT_EQ(bitsOf(preview), board);
}

// Where a picture is transparent or does not reach, the box shows its back colour.
TEST_P(PictureBoxTest, backColourAroundAndBehindAPicture)
{
    PictureBox& box = form<frmPictures>().Picture7;
    box.setScaleMode(vbPixels);
    // Colours are written as 0xBBGGRR, so this is green, and 0x0000FF below is red.
    box.setBackColor(0x00FF00);
    const long back = storedAtDisplayDepth(0x00FF00);
    const long red = storedAtDisplayDepth(0x0000FF);
    // Drawing from before goes, wherever the picture does not reach too.
    for (const auto& [x, y] : {std::pair{10, 5}, {5, 10}, {20, 20}})
        win32::SetPixel(box.hDC(), x, y, 0xFF0000);
    QImage opaque(10, 10, QImage::Format_RGB32);
    opaque.fill(qRgb(255, 0, 0));
    box.setPicture(StdPicture(opaque));
    EXPECT_EQ(box.Point(9, 9), red);
    // The picture covers 0 to 9 both ways. These two points lie just beyond its right and bottom
    // edges, where blue was drawn before.
    EXPECT_EQ(box.Point(10, 5), back);
    EXPECT_EQ(box.Point(5, 10), back);
    QImage halfClear(10, 10, QImage::Format_ARGB32);
    halfClear.fill(Qt::transparent);
    QPainter(&halfClear).fillRect(5, 0, 5, 10, Qt::red);
    box.setPicture(StdPicture(halfClear));
    // This pixel was red under the opaque picture, so the new picture must clear the old one and
    // not just be painted over it.
    EXPECT_EQ(box.Point(2, 5), back);
    EXPECT_EQ(box.Point(7, 5), red);
    EXPECT_EQ(box.Point(20, 20), back);
}

TEST_P(PictureBoxTest, loadedPictureKeepsBlackAndMagentaExact)
{
    PictureBox& work = form<frmPictures>().picGet;
    work.setPicture(StdPicture(maskLayer()));
    const std::vector<win32::BYTE> bits = bitsOf(work);
    const int depth = GetParam();
    // The byte offset of x = 60 in the first row: 120 at 16 bits, 180 at 24 and 240 at 32. As the
    // black half ends at x = 49, this pixel is magenta.
    const size_t right = static_cast<size_t>(60 * depth / 8);
    switch (depth) {
    case 16:
        EXPECT_EQ(bits[0] | bits[1] << 8, 0);
        // The low byte comes first. 0xF81F has all five red and all five blue bits set and no
        // green.
        EXPECT_EQ(bits[right] | bits[right + 1] << 8, 0xF81F);
        break;
    case 24:
        EXPECT_EQ(std::vector<int>(bits.begin(), bits.begin() + 3), (std::vector<int>{0, 0, 0}));
        EXPECT_EQ(std::vector<int>(bits.begin() + right, bits.begin() + right + 3), (std::vector<int>{255, 0, 255}));
        break;
    default:
        // The last byte is unused by the colour. QImage keeps 255 there for this format, but the
        // bitmap must have 0.
        EXPECT_EQ(std::vector<int>(bits.begin() + right, bits.begin() + right + 4), (std::vector<int>{255, 0, 255, 0}));
    }
}

TEST_P(PictureBoxTest, writtenBitsAreWhatTheBoxShows)
{
    frmPictures& pictures = form<frmPictures>();
    pictures.Show();
    testing::settle();
    PictureBox& preview = pictures.picPrev(1);
    std::vector<win32::BYTE> bits = bitsOf(preview);
    std::fill(bits.begin(), bits.end(), 0);
    win32::SetBitmapBits(preview.Image().Handle(), static_cast<win32::DWORD>(bits.size()), bits.data());
    // The bits were written behind the control's back, so the box is told to repaint before its
    // face is grabbed.
    preview.Refresh();
    const QImage face = shown(preview.containerWidget());
    // The container widget is the inside of the box, so the border is not part of the grab.
    EXPECT_EQ(face.size(), QSize(previewWidth, previewHeight));
    EXPECT_EQ(face.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(face.pixel(100, 79), qRgb(0, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(Depths, PictureBoxTest, ::testing::Values(16, 24, 32));

using PictureBoxEvents = testing::FormsTest;

TEST_F(PictureBoxEvents, mouseMovesInPixelsAndAClickUsesTheLastMove)
{
    frmPictures& pictures = form<frmPictures>();
    pictures.Show();
    testing::settle();
    events().clear();
    QWidget* canvas = pictures.picPrev(1).containerWidget();
    QTest::mouseMove(canvas, QPoint(10, 20));
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(10, 20));
    // The position differs from the last move, so the press reports a MouseMove before its Click.
    // The click above stays at 10,20 and adds none.
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(30, 40));
    EXPECT_EQ(events(), (EventLog{"picPrev_MouseMove 1 10,20", "picPrev_Click 1", "picPrev_MouseMove 1 30,40",
                                  "picPrev_Click 1"}));
}

TEST_F(PictureBoxEvents, pointOutsideTheBoxFails)
{
    PictureBox& preview = form<frmPictures>().picPrev(0);
    EXPECT_NO_THROW(preview.Point(100, 79));
    // Valid points run from 0 to 100 and from 0 to 79. 101 and 80 are the first beyond, and -0.5
    // must fail instead of being rounded to 0.
    for (const auto& [x, y] : {std::pair{101.0, 0.0}, {0.0, 80.0}, {-1.0, 5.0}, {5.0, -0.5}}) {
        try {
            preview.Point(x, y);
            ADD_FAILURE() << x << "," << y;
        } catch (const Error& error) {
            EXPECT_EQ(error.Number(), errInvalidProcedureCall);
        }
    }
}

TEST_F(PictureBoxEvents, backColourFillsTheBoxAndReadsBack)
{
    frmPictures& pictures = form<frmPictures>();
    pictures.Picture7.setBackColor(0x123456);
    // The property returns the colour as it was set, while the pixels below may hold what the
    // display depth makes of it.
    EXPECT_EQ(pictures.Picture7.BackColor(), 0x123456);
    EXPECT_EQ(pictures.Picture7.Point(0, 0), static_cast<long>(win32::GetPixel(pictures.Picture7.hDC(), 5, 5)));
    // A control inside the box is placed on its inside.
    EXPECT_EQ(pictures.cmdColorMixed.widget()->parentWidget(), pictures.Picture7.containerWidget());
    // Parent is the form, even though the button sits inside Picture7.
    EXPECT_EQ(&pictures.cmdColorMixed.Parent(), &pictures);
}

TEST_F(PictureBoxEvents, imageControlShowsACopyAtTwiceTheSize)
{
    frmPictures& pictures = form<frmPictures>();
    pictures.Show();
    testing::settle();
    PictureBox& preview = pictures.picPrev(0);
    win32::SetPixel(preview.hDC(), 0, 0, 0x0000FF);
    pictures.imgMap.setPicture(preview.Image());
    // Later drawing in the preview does not reach the copy.
    win32::SetPixel(preview.hDC(), 1, 0, 0x00FF00);
    const QImage map = shown(pictures.imgMap.widget());
    ASSERT_EQ(map.size(), QSize(204, 162));
    // The corners belong to the black border, so the picture itself begins at (1, 1).
    EXPECT_EQ(map.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(map.pixel(203, 161), qRgb(0, 0, 0));
    // Preview pixel (0, 0) fills 1 to 2 in both directions here, so both points are red.
    EXPECT_EQ(map.pixel(1, 1), qRgb(255, 0, 0));
    EXPECT_EQ(map.pixel(2, 2), qRgb(255, 0, 0));
    // This is preview pixel (1, 0), which fills columns 3 to 4. It is still grey although the
    // preview has turned green there.
    EXPECT_EQ(map.pixel(3, 1), qRgb(204, 204, 204));
    // Both points come from the last preview pixel, (100, 79), so the doubling holds up to the far
    // edge.
    EXPECT_EQ(map.pixel(202, 160), map.pixel(201, 159));

    events().clear();
    QTest::mouseMove(pictures.imgMap.widget(), QPoint(3, 2));
    const int tppX = static_cast<int>(win32::screenTwipsPerPixelX());
    const int tppY = static_cast<int>(win32::screenTwipsPerPixelY());
    // The image control reports twips, so pixel 3,2 is multiplied by the twips per pixel. The
    // picture boxes above report pixels because of their scale mode.
    EXPECT_EQ(events(), (EventLog{"imgMap_MouseMove " + std::to_string(3 * tppX) + "," + std::to_string(2 * tppY)}));

    // A click uses the last move; a press elsewhere reports its own position first.
    events().clear();
    QTest::mouseClick(pictures.imgMap.widget(), Qt::LeftButton, {}, QPoint(3, 2));
    QTest::mouseClick(pictures.imgMap.widget(), Qt::LeftButton, {}, QPoint(5, 7));
    EXPECT_EQ(events(), (EventLog{"imgMap_Click",
                                  "imgMap_MouseMove " + std::to_string(5 * tppX) + "," + std::to_string(7 * tppY),
                                  "imgMap_Click"}));
}

TEST(Pictures, loadPicture)
{
    // An empty path is no error but gives an empty picture.
    EXPECT_TRUE(LoadPicture("").isNull());
    QTemporaryDir folder;
    const QString picture = folder.filePath("layer.png");
    ASSERT_TRUE(maskLayer().save(picture));
    const StdPicture loaded = LoadPicture(picture);
    ASSERT_FALSE(loaded.isNull());
    win32::BITMAP bitmap;
    ASSERT_EQ(win32::GetObjectA(loaded.Handle(), sizeof(bitmap), &bitmap), static_cast<int>(sizeof(bitmap)));
    EXPECT_EQ(bitmap.bmWidth, previewWidth);
    EXPECT_EQ(bitmap.bmHeight, previewHeight);
    // Asking twice must give the same handle and not a new bitmap per call.
    EXPECT_EQ(loaded.Handle(), loaded.Handle());

    QFile notAPicture(folder.filePath("notes.png"));
    ASSERT_TRUE(notAPicture.open(QIODevice::WriteOnly));
    notAPicture.write("not a picture");
    // Closing writes the buffered text to disk, so LoadPicture finds a file with contents that are
    // no image.
    notAPicture.close();
    for (const auto& [path, number] : {std::pair{folder.filePath("missing.png"), errFileNotFound},
                                       std::pair{notAPicture.fileName(), errInvalidPicture}}) {
        try {
            LoadPicture(path);
            // Reached when LoadPicture returns normally, so a missing exception fails the test as
            // well as a wrong number.
            ADD_FAILURE() << path.toStdString();
        } catch (const Error& error) {
            EXPECT_EQ(error.Number(), number);
        }
    }
}

} // namespace
} // namespace forms
