#include "LumarqFixture.h"
#include "PictureFiles.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/Image.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/Resources.h"
#include "platform/vcl/ValueListEditor.h"
#include "theme-editor/ResourceSlots.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QAction>
#include <QTest>

namespace lumarq {
namespace {

constexpr int Width = 132;
constexpr int Height = 176;

// The scene as it should look, composed pixel by pixel from the layer resources and
// the current scheme: the picture (unscaled, at the top left) or the colour, every
// shown element's mask pixels in its colour in name order, then the colour layer.
QImage expectedScene(int scene, const QColor& background, const QImage& picture = QImage())
{
    QImage out(Width, Height, QImage::Format_RGB32);
    out.fill(background);
    // A null picture has size 0 x 0, so the loops do nothing and the colour remains. A larger one
    // is cut off: of 300 x 300 only the top left 132 x 176 is used.
    for (int y = 0; y < std::min(Height, picture.height()); ++y)
        for (int x = 0; x < std::min(Width, picture.width()); ++x)
            out.setPixel(x, y, picture.pixel(x, y));
    const QStringList names = vcl::bitmapResourceNames();
    // The kind is the outer loop so that every mask is down before the first colour layer; looping
    // over names first could let a mask cover colour pixels.
    for (const char* kind : {"BW", "CL"})
        for (const QString& name : names) {
            if (GetNamePart(name, 0).toInt() != scene || GetNamePart(name, 1) != QLatin1String(kind))
                continue;
            // In RGB32 each pixel reads back with full alpha, as qRgb gives it, so the comparison
            // with the transparent colour below works.
            const QImage layer = vcl::loadBitmapResource(name).convertToFormat(QImage::Format_RGB32);
            // Element numbers in names start at 1 and the arrays at 0: element 4 reads index 3. A
            // part that is 0 or no number marks a layer that is not a mask.
            const int element = GetNamePart(name, 2).toInt();
            const bool mask = element > 0;
            // Only masks can be hidden; a colour layer is drawn whatever the flags say.
            if (mask && !ElementOpaque[static_cast<size_t>(element - 1)])
                continue;
            // Each kind has its own see-through colour: white in masks, (1, 1, 1) in colour
            // layers.
            const QRgb transparent = mask ? qRgb(255, 255, 255) : qRgb(1, 1, 1);
            const int left = GetNamePart(name, 3).toInt();
            const int top = GetNamePart(name, 4).toInt();
            for (int y = 0; y < layer.height(); ++y)
                for (int x = 0; x < layer.width(); ++x)
                    if (layer.pixel(x, y) != transparent)
                        out.setPixel(left + x, top + y,
                                     mask ? ToQColor(ElementColors[static_cast<size_t>(element - 1)]).rgb()
                                          : layer.pixel(x, y));
        }
    return out;
}

QColor at(const QImage& image, int x, int y)
{
    return QColor(image.pixel(x, y));
}

// Adds helpers that draw a chosen scene at once, without waiting for a paint event or moving the
// table's selection.
class Preview : public LumarqFixture {
protected:
    // The scene as the window draws it.
    QImage shown(int scene)
    {
        form_->CurrentScene = scene;
        form_->DrawPreview();
        // QImage's == also compares formats, so the picture is brought to the one expectedScene
        // uses.
        return form_->PreviewImage->picture().convertToFormat(QImage::Format_RGB32);
    }

    QColor background() const { return form_->BackgroundColor->color(); }

    QString writeJpeg(const QString& name, QSize size, const QColor& color)
    {
        // The qualifier is needed: this member hides the free function, and an unqualified call
        // would call itself without end.
        lumarq::writeJpeg(path(name), size, color);
        return path(name);
    }
};

TEST_F(Preview, ControlsSitInThePreviewBox)
{
    EXPECT_EQ(form_->PreviewImage->size(), QSize(Width, Height));
    EXPECT_EQ(form_->PreviewImage->parentWidget(), form_->PreviewBevel);
    EXPECT_TRUE(form_->ColPreviewBox->isAncestorOf(form_->PreviewBevel));
    EXPECT_TRUE(form_->ColPreviewBox->isAncestorOf(form_->UseBackgroundImage));
    EXPECT_TRUE(form_->ColPreviewBox->isAncestorOf(form_->BackgroundColor));
    // The whole phone screen is in sight: inside its bevel's frame, and the bevel
    // inside the box.
    form_->mPages->setCurrentIndex(2);
    // The geometry checks need the page shown and its layout done.
    QApplication::processEvents();
    // geometry() is relative to the parent and contentsRect() to the widget itself; they can be
    // compared because the bevel is the image's parent, as checked above.
    EXPECT_TRUE(form_->PreviewBevel->contentsRect().contains(form_->PreviewImage->geometry()));
    EXPECT_TRUE(form_->ColPreviewBox->contentsRect().contains(form_->PreviewBevel->geometry()));
    EXPECT_GE(form_->ColPreviewBox->width(), 145);
    EXPECT_EQ(form_->UseBackgroundImage->text(), "Рисунок фона");
    EXPECT_TRUE(form_->UseBackgroundImage->isChecked());
    EXPECT_EQ(form_->BackgroundColor->caption(), "Цвет фона");
    EXPECT_EQ(background(), form_->palette().color(QPalette::Button));
    EXPECT_TRUE(form_->BackgroundImageFile.isEmpty());
    ASSERT_TRUE(form_->Scenes);
    EXPECT_EQ(form_->Scenes->Count(), 82);
}

TEST_F(Preview, StartsWithSceneFiveInTheDefaultColoursUnderItsColourLayer)
{
    form_->mPages->setCurrentIndex(2);
    form_->repaint(); // the window's paint draws the preview
    const QImage preview = form_->PreviewImage->picture().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(form_->CurrentScene, 5);
    EXPECT_EQ(preview, expectedScene(5, background()));
    EXPECT_EQ(at(preview, 1, 1), QColor(224, 224, 192)) << "caption background";
    EXPECT_EQ(at(preview, 0, 17), QColor(224, 224, 192)) << "caption divider";
    EXPECT_EQ(at(preview, 4, 125), QColor(216, 224, 224)) << "application background";
    EXPECT_EQ(at(preview, 0, 175), QColor(224, 224, 192)) << "soft keys background";
    // The start scene was drawn by the window's own paint; this loop then compares each scene
    // through a direct DrawPreview.
    for (int scene = 1; scene <= 7; ++scene)
        EXPECT_EQ(shown(scene), expectedScene(scene, background())) << "scene " << scene;
}

TEST_F(Preview, EveryPaintRedrawsWithTheLatestColours)
{
    // Index 3 is element 4, the caption band, which covers pixel (1, 1).
    form_->SetElementColor(3, MakeColor(200, 10, 10));
    form_->repaint();
    EXPECT_EQ(at(form_->PreviewImage->picture(), 1, 1), QColor(200, 10, 10));
}

// White and then 254, 254, 254 are the masks' own key colours in turn; the
// caption band stays in its colour through both and any colour after them.
// The window's paint redraws the preview picture and asks the picture box to show
// it; that must not make the window paint again and again.
TEST_F(Preview, AnIdleWindowStopsPainting)
{
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            // Adds 1 for a paint and 0 otherwise; returning false lets the event go on to the
            // window.
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } counter;
    form_->mPages->setCurrentIndex(2);
    // Installed before the colour changes, so the paint that the change causes cannot be missed.
    form_->installEventFilter(&counter);
    form_->SetElementColor(0, MakeColor(1, 1, 1));
    // A loaded machine may deliver the paint late: wait for it, then let it settle.
    EXPECT_TRUE(QTest::qWaitFor([&] { return counter.paints >= 1; }, 5000));
    EXPECT_GE(counter.paints, 1);
    // Paints still in the queue get 50 ms to finish. The count then restarts, and one paint in the
    // next 100 ms would mean that painting triggers itself.
    QTest::qWait(50);
    counter.paints = 0;
    QTest::qWait(100);
    EXPECT_EQ(counter.paints, 0);
}

TEST_F(Preview, AnElementInTheKeyColoursStaysVisible)
{
    // Red is none of the colours tried below, so a band that turned see-through would show up as
    // red.
    form_->BackgroundColor->setColor(QColor(255, 0, 0));
    // White comes twice, so the key colour has to move away from it, away from 254, 254, 254, and
    // away from white once more.
    for (const ColorValue color : {MakeColor(255, 255, 255), MakeColor(254, 254, 254), MakeColor(255, 255, 255),
                                   MakeColor(0, 0, 0)}) {
        form_->SetElementColor(3, color);
        SCOPED_TRACE(testing::Message() << "colour " << std::hex << color);
        for (const auto& item : form_->Scenes->Items) {
            // The element set through index 3 carries the id 4. A key equal to its colour would
            // make the whole band transparent.
            if (item->ElementId == 4) {
                EXPECT_NE(item->TransparentColor, color);
            }
        }
        for (int scene = 2; scene <= 7; ++scene) {
            const QImage preview = shown(scene);
            EXPECT_EQ(at(preview, 1, 1), ToQColor(color)) << "scene " << scene;
            EXPECT_EQ(preview, expectedScene(scene, background())) << "scene " << scene;
        }
    }
}

TEST_F(Preview, AHiddenElementLeavesEverySceneAndReturnsInItsLastColour)
{
    const QColor band(10, 120, 30);
    // Index 6 is the soft-key band at the bottom edge, probed at (0, 175).
    form_->SetElementColor(6, FromQColor(band));
    form_->ToggleElementOpaque(6);
    for (int scene = 1; scene <= 7; ++scene)
        EXPECT_EQ(at(shown(scene), 0, 175), background()) << "scene " << scene;
    // The colour must be kept while nothing of it is drawn, since the toggle that follows brings
    // the element back with it.
    form_->SetElementColor(6, MakeColor(1, 2, 3)); // recoloured while hidden
    form_->ToggleElementOpaque(6);
    for (int scene = 1; scene <= 7; ++scene) {
        const QImage preview = shown(scene);
        EXPECT_EQ(at(preview, 0, 175), QColor(1, 2, 3)) << "scene " << scene;
        EXPECT_EQ(preview, expectedScene(scene, background())) << "scene " << scene;
    }
}

TEST_F(Preview, ApplyColorsToScenesTakesTheWholeSchemeQuietly)
{
    // Writing straight to the globals goes past SetElementColor, so the scene layers learn of it
    // only through ApplyColorsToScenes.
    ElementColors[3] = MakeColor(9, 9, 90);
    ElementOpaque[6] = false;
    form_->SetModified(false);
    form_->ApplyColorsToScenes();
    EXPECT_FALSE(form_->Modified);
    const QImage preview = shown(2);
    EXPECT_EQ(at(preview, 1, 1), QColor(9, 9, 90));
    EXPECT_EQ(at(preview, 0, 175), background());
}

TEST_F(Preview, OnlyExistingJpgFilesBecomeTheBackground)
{
    const QColor green(30, 160, 60);
    const QString jpg = writeJpeg("wall.jpg", QSize(Width, Height), green);
    // The extension test is case-sensitive. QFile::copy does not overwrite, so this copy needs a
    // file system that tells wall.jpg and WALL.JPG apart.
    const QString capitals = path("WALL.JPG");
    ASSERT_TRUE(QFile::copy(jpg, capitals));
    const QString png = path("wall.png");
    ASSERT_TRUE(QImage(8, 8, QImage::Format_RGB32).save(png, "PNG"));
    const QString missing = path("gone.jpg");
    // A folder with a matching name: the extension alone is not enough, it has to be a file.
    ASSERT_TRUE(QDir(folder_.path()).mkdir("folder.jpg"));
    const QString folder = path("folder.jpg");
    form_->SetModified(false);

    for (const QString& ignored : {capitals, missing, folder, png}) {
        form_->LoadBackgroundImage(ignored);
        EXPECT_TRUE(form_->BackgroundImageFile.isEmpty()) << qPrintable(ignored);
        EXPECT_EQ(shown(5), expectedScene(5, background())) << qPrintable(ignored);
    }

    form_->LoadBackgroundImage(jpg);
    EXPECT_EQ(form_->BackgroundImageFile, jpg);
    // The decoded picture held by the form is used for the comparison because JPEG does not return
    // the exact colour. The next check ties it to the green within 4 steps.
    EXPECT_EQ(shown(5), expectedScene(5, background(), form_->BackgroundImage));
    EXPECT_NEAR(at(form_->BackgroundImage, 2, 60).green(), green.green(), 4);

    // Another extension and a missing file keep the picture; unticking shows the colour.
    form_->LoadBackgroundImage(png);
    // With a picture loaded, a refused path changes nothing; only the empty path further down
    // clears it.
    form_->LoadBackgroundImage(missing);
    EXPECT_EQ(form_->BackgroundImageFile, jpg);
    form_->UseBackgroundImage->click();
    EXPECT_EQ(shown(5), expectedScene(5, background()));
    form_->UseBackgroundImage->click();
    EXPECT_EQ(shown(5), expectedScene(5, background(), form_->BackgroundImage));

    form_->LoadBackgroundImage(QString());
    EXPECT_TRUE(form_->BackgroundImageFile.isEmpty());
    EXPECT_TRUE(form_->BackgroundImage.isNull());
    EXPECT_EQ(shown(5), expectedScene(5, background()));
    // The background is an aid for viewing and not part of the theme, so none of these steps marks
    // the work as modified.
    EXPECT_FALSE(form_->Modified);
}

// The window's own paint draws the preview, so the picture must not outlast its
// clearing until something else repaints.
TEST_F(Preview, ClearingThePictureRepaintsTheWindow)
{
    form_->mPages->setCurrentIndex(2);
    form_->LoadBackgroundImage(writeJpeg("wall.jpg", QSize(Width, Height), QColor(30, 160, 60)));
    const QImage withPicture = expectedScene(form_->CurrentScene, background(), form_->BackgroundImage);
    const QImage withoutPicture = expectedScene(form_->CurrentScene, background());
    const auto drawn = [this] { return form_->PreviewImage->picture().convertToFormat(QImage::Format_RGB32); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return drawn() == withPicture; }, 5000));
    QTest::qWait(50); // a paint still due would hide a missing one

    form_->LoadBackgroundImage(QString());
    EXPECT_TRUE(QTest::qWaitFor([&] { return drawn() == withoutPicture; }, 5000));
}

TEST_F(Preview, ASmallPictureLiesAtTheTopLeftOverTheColour)
{
    form_->LoadBackgroundImage(writeJpeg("large.jpg", QSize(300, 300), QColor(200, 40, 40)));
    // The large picture has to be drawn first. Otherwise the check at (20, 100), below the small
    // picture's 30 rows, could not reveal remains of it.
    shown(1);
    form_->LoadBackgroundImage(writeJpeg("small.jpg", QSize(40, 30), QColor(40, 40, 200)));
    const QImage preview = shown(1);
    EXPECT_EQ(preview, expectedScene(1, background(), form_->BackgroundImage));
    EXPECT_EQ(at(preview, 20, 100), background()) << "nothing of the earlier picture stays";
    EXPECT_NEAR(at(preview, 30, 22).blue(), 200, 6);
}

// A .jpg that does not decode is reported once and then forgotten, so paints stay
// quiet and choosing the same file again tries again.
TEST_F(Preview, ABrokenJpgIsReportedOnceAndForgotten)
{
    const QString good = writeJpeg("good.jpg", QSize(Width, Height), QColor(30, 160, 60));
    const QString broken = path("broken.jpg");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture at all");
    // Closing flushes the text to disk before the form tries to read it.
    file.close();

    // Starting from a good picture shows that the failure also drops the earlier one instead of
    // falling back to it.
    form_->LoadBackgroundImage(good);
    // Two answers for the two loads of the broken file; the paints between them must not use one
    // up.
    dialogs_.answer(dialogs::Answer::Ok).answer(dialogs::Answer::Ok);
    vcl::handleExceptions([&] { form_->LoadBackgroundImage(broken); });
    ASSERT_EQ(dialogs_.messages().size(), 1u);
    EXPECT_EQ(dialogs_.messages()[0].icon, dialogs::Icon::Error);
    EXPECT_TRUE(dialogs_.messages()[0].text.contains(broken));
    EXPECT_TRUE(form_->BackgroundImageFile.isEmpty());
    EXPECT_TRUE(form_->BackgroundImage.isNull());

    form_->repaint();
    QApplication::processEvents();
    EXPECT_EQ(dialogs_.messages().size(), 1u);
    EXPECT_EQ(shown(5), expectedScene(5, background()));

    // The failed name was forgotten, so the same path is read again and reported a second time.
    vcl::handleExceptions([&] { form_->LoadBackgroundImage(broken); });
    EXPECT_EQ(dialogs_.messages().size(), 2u);
}

// An import sets the slots one by one and each change reloads the background: a menu
// idle picture that does not decode is told once per import all the same.
TEST_F(Preview, ABrokenSkinPictureIsToldOncePerImport)
{
    assignCompleteTheme("Broken");
    const int idleRow = form_->ResourceList->findRow(QLatin1String(SkinMenuIdleImageKey));
    QFile idle(resourceFile(idleRow));
    ASSERT_TRUE(idle.open(QIODevice::WriteOnly | QIODevice::Truncate));
    idle.write("no picture");
    idle.close();
    const QString archive = path("Broken.wtz");
    form_->SetModified(false);
    dialogs_.chooseFile(archive).answer(dialogs::Answer::Ok);
    form_->mmBuild->trigger();
    ASSERT_EQ(dialogs_.messages().back().text, "Theme was successfully built.");

    startEditor();
    const QString extracted = path("Broken/ColorSkin/SkinMenuIdleImage.jpg");
    for (const char* import : {"first import", "re-import"}) {
        SCOPED_TRACE(import);
        dialogs_.clear();
        if (form_->Modified)
            dialogs_.answer(dialogs::Answer::No);
        dialogs_.chooseFile(archive).answer(dialogs::Answer::Ok);
        form_->mmImportTheme->trigger();
        int told = 0;
        for (const dialogs::MessageBox& box : dialogs_.messages())
            told += box.text.contains(extracted) && box.text.contains("cannot be read as JPEG");
        EXPECT_EQ(told, 1);
        EXPECT_EQ(dialogs_.pending(), 0u);
        EXPECT_EQ(form_->ResourceList->valueAt(idleRow), extracted);
        EXPECT_TRUE(form_->BackgroundImage.isNull());
    }
}

TEST_F(Preview, TheBackgroundColourComesFromTheColourDialog)
{
    form_->mPages->setCurrentIndex(2);
    QApplication::processEvents();
    form_->SetModified(false);
    const QColor before = background();
    // First round cancelled, second confirmed. The second dialog opening with the old colour shows
    // that the cancel changed nothing.
    dialogs_.cancelColor();
    QTest::mouseClick(form_->BackgroundColor, Qt::LeftButton);
    EXPECT_EQ(background(), before);

    dialogs_.chooseColor(QColor(10, 20, 30));
    QTest::mouseClick(form_->BackgroundColor, Qt::LeftButton);
    ASSERT_EQ(dialogs_.colorDialogs().size(), 2u);
    EXPECT_EQ(dialogs_.colorDialogs()[1].initial, before);
    EXPECT_EQ(background(), QColor(10, 20, 30));
    // The caption takes the inverse of the background to stay readable: 255 - 10 = 245, 255 - 20 =
    // 235, 255 - 30 = 225.
    EXPECT_EQ(form_->BackgroundColor->fontColor(), QColor(245, 235, 225));
    EXPECT_EQ(shown(5), expectedScene(5, QColor(10, 20, 30)));
    EXPECT_FALSE(form_->Modified);
}

} // namespace
} // namespace lumarq
