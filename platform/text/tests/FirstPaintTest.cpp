#include "platform/text/FirstPaint.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

// A widget that says on the error stream when it has painted.
class Painted : public QWidget {
public:
    Painted(const char* name, QWidget* parent = nullptr)
        : QWidget(parent)
        , name_(name)
    {
        setMinimumSize(40, 30);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), Qt::darkCyan);
        std::fprintf(stderr, "%s painted\n", name_);
    }

private:
    const char* name_;
};

// A window whose paint draws its child after itself, as every window's does.
struct Window : Painted {
    explicit Window(const char* name)
        : Painted(name)
    {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new Painted("child", this));
    }
};

int argc = 1;
char name[] = "first_paint_tests";
char* argv[] = {name, nullptr};

// Each case runs in a child process: its end is what is tested.
class FirstPaintTest : public ::testing::Test {
protected:
    void SetUp() override { setenv("QT_QPA_PLATFORM", "offscreen", 1); }
};

TEST_F(FirstPaintTest, EndsWithCodeZeroOnceTheWholeWindowHasPainted)
{
    EXPECT_EXIT(
        {
            QApplication app(argc, argv);
            Window window("window");
            text::exitAfterFirstPaint([&](QWidget* painted) { return painted == &window; });
            window.show();
            app.exec();
            std::_Exit(3);
        },
        ::testing::ExitedWithCode(0), "window painted\nchild painted\n$");
}

TEST_F(FirstPaintTest, AWindowThatDoesNotCountPaintsAndTheProgramGoesOn)
{
    EXPECT_EXIT(
        {
            QApplication app(argc, argv);
            Window first("first");
            Window second("second");
            text::exitAfterFirstPaint([&](QWidget* painted) { return painted == &second; });
            first.show();
            // Once the first window has painted.
            QTimer::singleShot(100, [&] { second.show(); });
            app.exec();
            std::_Exit(3);
        },
        ::testing::ExitedWithCode(0), "first painted\nchild painted\nsecond painted\nchild painted\n$");
}

// A start-up that processes the waiting events once between its steps: its window's first paint is
// there, and what follows the step never runs.
TEST_F(FirstPaintTest, APaintInANestedEventLoopEndsThere)
{
    EXPECT_EXIT(
        {
            QApplication app(argc, argv);
            Window window("window");
            text::exitAfterFirstPaint([&](QWidget* painted) { return painted == &window; });
            QTimer::singleShot(0, [&] {
                window.show();
                QCoreApplication::processEvents();
                std::fprintf(stderr, "the step went on\n");
                std::_Exit(3);
            });
            app.exec();
            std::_Exit(4);
        },
        ::testing::ExitedWithCode(0), "window painted\nchild painted\n$");
}

} // namespace
