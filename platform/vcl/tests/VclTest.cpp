#include "platform/dialogs/ScriptedDialogHost.h"
#include "platform/text/Failure.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/Resources.h"

#include <QCoreApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

namespace {

TEST(DefaultErrorBox, ACommandsFailureIsShownAndTheProgramGoesOn)
{
    dialogs::ScriptedDialogHost host;
    host.answer(dialogs::Answer::Ok);
    int after = 0;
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
    vcl::handlePaintExceptions([] { throw std::runtime_error("bad picture"); });
    EXPECT_TRUE(host.messages().empty());
    QCoreApplication::processEvents();
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.messages()[0].text, "bad picture");
}

TEST(Resources, NamesSortByTheirBytes)
{
    QStringList names{"2_BW_3_31_2", "2_BW_16_23_79", "5_BW_2_4_125", "5_BW_22_0_17", "5_BW_1_5_125",
                      "INT_CHECKED", "1_CL_0_0_0", "1_BW_24_1_24"};
    vcl::sortByteOrder(names);
    EXPECT_EQ(names, (QStringList{"1_BW_24_1_24", "1_CL_0_0_0", "2_BW_16_23_79", "2_BW_3_31_2",
                                  "5_BW_1_5_125", "5_BW_22_0_17", "5_BW_2_4_125", "INT_CHECKED"}));
}

TEST(Resources, AMissingResourceFails)
{
    vcl::setBitmapResourceFolder(":/no-such-folder");
    EXPECT_TRUE(vcl::bitmapResourceNames().isEmpty());
    EXPECT_THROW(vcl::loadBitmapResource("INT_CHECKED"), text::Failure);
}

TEST(Canvas, FrameCoversExactlyTheEdgePixels)
{
    QImage image(5, 5, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        vcl::frameRect(painter, QRect(1, 1, 3, 3), Qt::black);
    }
    const char* expected[] = {".....", ".###.", ".#.#.", ".###.", "....."};
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(image.pixel(x, y) == qRgb(0, 0, 0), expected[y][x] == '#') << x << "," << y;
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::testing::InitGoogleTest(&argc, argv);
    vcl::Application app(argc, argv);
    return RUN_ALL_TESTS();
}
