/*
 * Checks the vcl layer from outside: failures thrown in commands and paints end as message boxes,
 * bitmap resources are listed, ordered and read, and a frame is drawn on exact pixels. The error
 * box tests queue answers in a scripted host and then read the messages it recorded. The resource
 * tests build files in a temporary folder with dib and writeFile, or read the folder under
 * :/vcl-test. The resource folder is a setting that outlives the call, so a test that lists or
 * loads by name sets it first. main creates the application before the tests run.
 */
#include "platform/dialogs/ScriptedDialogHost.h"
#include "platform/text/Failure.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/Resources.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QResource>
#include <QTemporaryDir>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

TEST(DefaultErrorBox, ACommandsFailureIsShownAndTheProgramGoesOn)
{
    dialogs::ScriptedDialogHost host;
    host.answer(dialogs::Answer::Ok);
    int after = 0;
    // Wrapping throws nothing yet; the failure happens inside slot(), which must still return
    // normally for the count below to reach 1.
    auto slot = vcl::guard([&] { throw text::Failure("Cannot open file \"x\"."); });
    slot();
    ++after;
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.messages()[0].icon, dialogs::Icon::Error);
    EXPECT_EQ(host.messages()[0].buttons, dialogs::Buttons::Ok);
    EXPECT_EQ(host.messages()[0].text, "Cannot open file \"x\".");
    EXPECT_EQ(after, 1);
}

TEST(DefaultErrorBox, APaintFailureIsShownAfterThePaint)
{
    dialogs::ScriptedDialogHost host;
    host.answer(dialogs::Answer::Ok);
    // The box is held back while painting: no message exists when the call returns, and it appears
    // once the event loop has run.
    vcl::handlePaintExceptions([] { throw std::runtime_error("bad picture"); });
    EXPECT_TRUE(host.messages().empty());
    QCoreApplication::processEvents();
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.messages()[0].text, "bad picture");
}

// A command whose handlers meet one failure again and again tells it once; another
// failure of the same command, and the next command, are told.
TEST(DefaultErrorBox, OneFailureIsShownOncePerCommand)
{
    dialogs::ScriptedDialogHost host;
    // Three answers for the three boxes expected: two from the command and one from the call after
    // it.
    host.answer(dialogs::Answer::Ok).answer(dialogs::Answer::Ok).answer(dialogs::Answer::Ok);
    const auto broken = [] { throw text::Failure("The picture \"idle.jpg\" cannot be read as JPEG."); };
    const auto other = [] { throw text::Failure("Cannot open file \"x\"."); };
    // Four throws in one command: broken twice inside handleExceptions, other once, and broken
    // again escaping to the guard itself. Two different texts, so two messages.
    auto command = vcl::guard([&] {
        vcl::handleExceptions(broken);
        vcl::handleExceptions(broken);
        vcl::handleExceptions(other);
        broken();
    });
    command();
    ASSERT_EQ(host.messages().size(), 2u);
    EXPECT_EQ(host.messages()[0].text, "The picture \"idle.jpg\" cannot be read as JPEG.");
    EXPECT_EQ(host.messages()[1].text, "Cannot open file \"x\".");

    // Outside the guard this counts as a command of its own, so a text already told is told again.
    vcl::handleExceptions(broken);
    ASSERT_EQ(host.messages().size(), 3u);
    EXPECT_EQ(host.messages()[2].text, host.messages()[0].text);
    EXPECT_EQ(host.unexpected(), 0);
}

TEST(Resources, NamesSortByTheirBytes)
{
    // The names tell byte order from other orders: 16 sorts before 3 because '1' is below '3', and
    // 22_0 before 2_4 because '2' is below '_'. A numeric or locale order would differ.
    QStringList names{"2_BW_3_31_2", "2_BW_16_23_79", "5_BW_2_4_125", "5_BW_22_0_17", "5_BW_1_5_125",
                      "INT_CHECKED", "1_CL_0_0_0", "1_BW_24_1_24"};
    vcl::sortByteOrder(names);
    EXPECT_EQ(names, (QStringList{"1_BW_24_1_24", "1_CL_0_0_0", "2_BW_16_23_79", "2_BW_3_31_2",
                                  "5_BW_1_5_125", "5_BW_22_0_17", "5_BW_2_4_125", "INT_CHECKED"}));
}

TEST(Resources, AMissingResourceFails)
{
    // Setting a folder that does not exist is no failure in itself; listing it gives nothing, and
    // loading from it throws.
    vcl::setBitmapResourceFolder(":/no-such-folder");
    EXPECT_TRUE(vcl::bitmapResourceNames().isEmpty());
    EXPECT_THROW(vcl::loadBitmapResource("INT_CHECKED"), text::Failure);
}

// A device-independent bitmap as a file holds it; rows are given top first.
QByteArray dib(int width, int height, int depth, const std::vector<std::vector<QRgb>>& rows, int compression = 0)
{
    // Appends the low bytes of a value, lowest first: 54 in four bytes becomes 54, 0, 0, 0.
    auto put = [](QByteArray& out, quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.append(static_cast<char>(value >> (8 * i) & 0xFF));
    };
    // Rows are padded to four bytes: two pixels at 24 bits take 6 bytes, and (6 + 3) & ~3 gives 8.
    const int stride = (width * depth / 8 + 3) & ~3;
    const int count = std::abs(height);
    QByteArray out("BM");
    // The pixels start at byte 54, after a 14-byte file header and a 40-byte info header. A 2 x 2
    // picture at 24 bits makes 54 + 2 * 8 = 70 bytes.
    put(out, static_cast<quint32>(54 + stride * count), 4);
    put(out, 0, 4);
    put(out, 54, 4);
    put(out, 40, 4);
    put(out, static_cast<quint32>(width), 4);
    // A negative height keeps its sign bits through the cast; it marks rows stored top first.
    put(out, static_cast<quint32>(height), 4);
    put(out, 1, 2);
    put(out, static_cast<quint32>(depth), 2);
    put(out, static_cast<quint32>(compression), 4);
    put(out, static_cast<quint32>(stride * count), 4);
    for (int unused = 0; unused < 4; ++unused) // resolution and palette counts
        put(out, 0, 4);
    for (int i = 0; i < count; ++i) {
        // With height 2 the last given row is written first, with -2 the first one, so both files
        // describe the same picture.
        const auto& row = rows[static_cast<size_t>(height < 0 ? i : count - 1 - i)];
        QByteArray line;
        for (QRgb pixel : row)
            put(line, depth == 32 ? pixel : pixel & 0xFFFFFF, depth / 8); // blue, green, red (, alpha)
        line.append(QByteArray(stride - line.size(), '\0'));
        out.append(line);
    }
    return out;
}

// Returns the full path. The file is closed, and so flushed, when it goes out of scope, before a
// caller reads it. A file of the same name is replaced.
QString writeFile(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes)
{
    QFile file(QDir(folder.path()).filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
}

TEST(Resources, PlainBitmapsAreReadRowForRow)
{
    QTemporaryDir folder;
    const std::vector<std::vector<QRgb>> rows{{qRgb(1, 2, 3), qRgb(4, 5, 6)}, {qRgb(7, 8, 9), qRgb(250, 251, 252)}};
    // Both row orders must read as the same picture, or one of them comes out upside down.
    for (int height : {2, -2}) {
        const QImage image = vcl::readBitmapFile(writeFile(folder, "rgb.bmp", dib(2, height, 24, rows)));
        ASSERT_EQ(image.format(), QImage::Format_BGR888) << "height " << height;
        EXPECT_EQ(image.size(), QSize(2, 2));
        EXPECT_EQ(image.pixel(0, 0), qRgb(1, 2, 3)) << "height " << height;
        EXPECT_EQ(image.pixel(1, 0), qRgb(4, 5, 6));
        EXPECT_EQ(image.pixel(1, 1), qRgb(250, 251, 252));
        EXPECT_EQ(image.constScanLine(0)[0], 3) << "blue is stored first";
    }
    const QImage alpha = vcl::readBitmapFile(
        writeFile(folder, "argb.bmp", dib(1, 1, 32, {{qRgba(10, 20, 30, 40)}})));
    ASSERT_EQ(alpha.format(), QImage::Format_ARGB32);
    EXPECT_EQ(alpha.pixel(0, 0), qRgba(10, 20, 30, 40));

    // One byte less than the headers promise. The other bad files have an unsupported compression,
    // no bytes at all, and text with the right first two letters, which must not pass for a
    // header.
    QByteArray truncated = dib(2, 2, 24, rows);
    truncated.chop(1);
    for (const auto& [name, bytes] : std::vector<std::pair<QString, QByteArray>>{
             {"truncated.bmp", truncated},
             {"compressed.bmp", dib(2, 2, 24, rows, 1)},
             {"empty.bmp", QByteArray()},
             {"text.bmp", QByteArray("BM not really a bitmap, only some text that is long enough")}})
        EXPECT_TRUE(vcl::readBitmapFile(writeFile(folder, name, bytes)).isNull()) << qPrintable(name);
}

TEST(Resources, NamesComeFromBitmapAndPngFiles)
{
    QTemporaryDir folder;
    writeFile(folder, "B_ONE.bmp", dib(1, 1, 24, {{qRgb(0, 0, 0)}}));
    // A_TWO exists twice, blue as a bitmap and red as a PNG, so the colour loaded tells which file
    // was chosen; the name is listed once.
    writeFile(folder, "A_TWO.bmp", dib(1, 1, 24, {{qRgb(0, 0, 255)}}));
    QImage red(1, 1, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(QDir(folder.path()).filePath("A_TWO.png")));
    ASSERT_TRUE(red.save(QDir(folder.path()).filePath("C_THREE.png")));
    // A bitmap with a colour table, which dib does not write: pixel value 0 must come back as
    // green.
    QImage indexed(1, 1, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(0, 255, 0)});
    indexed.fill(0);
    ASSERT_TRUE(indexed.save(QDir(folder.path()).filePath("D_FOUR.bmp"), "BMP"));
    writeFile(folder, "notes.txt", "no picture");
    vcl::setBitmapResourceFolder(folder.path());
    EXPECT_EQ(vcl::bitmapResourceNames(), (QStringList{"A_TWO", "B_ONE", "C_THREE", "D_FOUR"}));
    EXPECT_EQ(vcl::loadBitmapResource("A_TWO").pixel(0, 0), qRgb(0, 0, 255)) << "the bitmap comes first";
    EXPECT_EQ(vcl::loadBitmapResource("C_THREE").pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(vcl::loadBitmapResource("D_FOUR").pixel(0, 0), qRgb(0, 255, 0)) << "other depths too";
    // Written after the listing was checked. Where readBitmapFile answers a broken file with a
    // null image, loading by name throws.
    writeFile(folder, "E_BAD.bmp", "BM");
    EXPECT_THROW(vcl::loadBitmapResource("E_BAD"), text::Failure);
}

// The programs' own bitmaps are a resource folder, listed and read as a folder on disk
// is, whether a file is stored as it is or compressed.
TEST(Resources, AResourceFolderIsReadAsAFolderOnDiskIs)
{
    vcl::setBitmapResourceFolder(":/vcl-test/bitmaps");
    EXPECT_EQ(vcl::bitmapResourceNames(), (QStringList{"A_TWO", "B_ONE", "C_BIG", "D_THREE"}))
        << "no folder, no other kind of file";
    EXPECT_EQ(vcl::loadBitmapResource("A_TWO").pixel(0, 0), qRgb(0, 0, 255)) << "the bitmap comes first";
    EXPECT_EQ(vcl::loadBitmapResource("B_ONE").format(), QImage::Format_BGR888);
    EXPECT_EQ(vcl::loadBitmapResource("D_THREE").pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(vcl::readBitmapFile(":/vcl-test/bitmaps/B_ONE.bmp").pixel(0, 0), qRgb(0, 0, 0));

    // Makes sure the file really is stored compressed; otherwise the reads below would not test
    // unpacking.
    ASSERT_NE(QResource(":/vcl-test/bitmaps/C_BIG.bmp").compressionAlgorithm(), QResource::NoCompression);
    const QImage big = vcl::loadBitmapResource("C_BIG");
    ASSERT_EQ(big.format(), QImage::Format_BGR888);
    EXPECT_EQ(big.size(), QSize(64, 64));
    EXPECT_EQ(big.pixel(63, 63), qRgb(0, 255, 0));

    // A folder named like a bitmap and a file of another kind are both no resources by name.
    EXPECT_THROW(vcl::loadBitmapResource("E_FOLDER"), text::Failure);
    EXPECT_THROW(vcl::loadBitmapResource("notes"), text::Failure);
    EXPECT_TRUE(vcl::readBitmapFile(":/vcl-test/bitmaps/E_FOLDER.bmp").isNull());
}

TEST(Canvas, FrameCoversExactlyTheEdgePixels)
{
    QImage image(5, 5, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter ends with this scope, before the pixels are read.
        QPainter painter(&image);
        vcl::frameRect(painter, QRect(1, 1, 3, 3), Qt::black);
    }
    // The rectangle covers pixels 1 to 3 both ways; its border is black and its middle pixel stays
    // white.
    const char* expected[] = {".....", ".###.", ".#.#.", ".###.", "....."};
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(image.pixel(x, y) == qRgb(0, 0, 0), expected[y][x] == '#') << x << "," << y;
}

} // namespace

int main(int argc, char** argv)
{
    // The last argument 0 keeps a platform already chosen in the environment. It must be set
    // before the application is created, which is when Qt reads it.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::testing::InitGoogleTest(&argc, argv);
    vcl::Application app(argc, argv);
    return RUN_ALL_TESTS();
}
