/*
 * Checks the title-block page and the resource page, where selecting a slot previews its picture
 * or opens its sound in the player. Tests put small generated pictures and sounds into a folder,
 * then either set a slot's path and select it, or click its browse button with a file reply
 * already queued on dialogs_. The outcome is read from the preview label, the media player, the
 * modified mark and the recorded dialogs. Pictures and sounds replace each other, so many tests
 * first show a known picture and then look at what the next selection leaves. Mouse tests show the
 * page first, because clicks need laid-out widgets.
 */
#include "LumarqFixture.h"
#include "PictureFiles.h"

#include "platform/media/MediaPlayerButtons.h"
#include "platform/media/tests/SoundFiles.h"
#include "platform/vcl/Image.h"
#include "platform/vcl/StatusPanel.h"
#include "platform/vcl/ValueListEditor.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace lumarq {
namespace {

using Mode = media::MediaPlayer::Mode;

// Slot rows, counted from 0.
constexpr int SwitchOnAnimation = 0;
// Slots fall into three kinds by row: 0 to 6 take a GIF or JPEG, 7 and 8 a JPEG only, and 9 to 11
// a sound.
constexpr int ScreenSaver = 6;
constexpr int SkinApplicationImage = 7;
constexpr int SkinMenuIdleImage = 8;
constexpr int SwitchOnMelody = 9;
constexpr int PreferredBookTone = 11;
// Title-block rows.
constexpr int Title = 0;
constexpr int Copyright = 8;
constexpr int Resolution = 9;

class Resources : public LumarqFixture {
protected:
    // A single frame of one colour, so a test can tell which file is shown from any pixel.
    QString gif(const QString& name, QSize size, const QColor& color)
    {
        writeGif(path(name), {filled(size, color)});
        return path(name);
    }

    // Made in the size of the preview. JPEG is lossy, so colours read back from it are compared
    // with a margin.
    QString jpeg(const QString& name, const QColor& color)
    {
        writeJpeg(path(name), QSize(PreviewWidth, PreviewHeight), color);
        return path(name);
    }

    // Pending events are handled at once so that the page is laid out before a test reads
    // positions or clicks.
    void showPage(int page)
    {
        form_->mPages->setCurrentIndex(page);
        QApplication::processEvents();
    }

    // Presses the slot's browse button with the mouse, as a user does.
    void clickBrowse(int row)
    {
        // The browse button sits at the right end of the value column, so the click lands 4 pixels
        // inside that edge. visualRect already gives viewport coordinates, which is what the click
        // expects.
        const QRect cell = slotList()->visualRect(slotList()->model()->index(row, 1));
        QTest::mouseClick(slotList()->viewport(), Qt::LeftButton, {}, QPoint(cell.right() - 4, cell.center().y()));
    }

    // Gives the slot a path as an opened project would, then selects it.
    void select(int row, const QString& file = QString())
    {
        // A null string leaves the slot's path alone, while an empty but non-null one, such as "",
        // clears it.
        if (!file.isNull())
            slotList()->setValueAt(row, file);
        // The list asks only when the current row moves.
        if (slotList()->currentRow() == row)
            form_->ResourceListSelectCell(row);
        else
            ASSERT_TRUE(slotList()->setCurrentRow(row));
    }

    vcl::ValueListEditor* slotList() const { return form_->ResourceList; }
    // The picture as the label holds it, so coordinates count from the picture's own corner and
    // not from the label's.
    QImage picture() const { return form_->PreviewRes->pixmap().toImage(); }
    // A still picture is kept as a pixmap and an animation as a movie, so both must be absent.
    bool previewEmpty() const { return form_->PreviewRes->pixmap().isNull() && !form_->PreviewRes->movie(); }
    QColor shownAt(int x, int y) const { return QColor(picture().pixel(x, y)); }
};

TEST_F(Resources, PagesHoldTheTitleBlockTheSlotsAndThePreview)
{
    auto* title = form_->GeneralDefs;
    EXPECT_TRUE(form_->GeneralPanel->isAncestorOf(title));
    EXPECT_EQ(title->horizontalHeaderItem(0)->text(), "Тег");
    EXPECT_EQ(title->horizontalHeaderItem(1)->text(), "Значение");
    // The key column has a minimum only, because it grows with its longest key. The value column
    // has an exact width.
    EXPECT_GE(title->columnWidth(0), 87);
    EXPECT_EQ(title->columnWidth(1), 351);
    EXPECT_TRUE(title->alwaysShowEditor());
    EXPECT_EQ(title->strings(), (QStringList{"Title=", "Author=", "Published=", "Version=", "Vendor=", "Price=",
                                             "URL=", "Description=", "Copyright=", "Resolution=132x176 pixel"}));
    for (int row = 0; row < 10; ++row)
        EXPECT_EQ(title->isReadOnly(row), row == Resolution) << row;

    EXPECT_EQ(form_->ResourceDefs->title(), "Resource assignment");
    EXPECT_TRUE(form_->ResourceDefs->isAncestorOf(slotList()));
    EXPECT_EQ(slotList()->horizontalHeaderItem(0)->text(), "Имя ресурса");
    EXPECT_EQ(slotList()->horizontalHeaderItem(1)->text(), "Размещение ресурса");
    EXPECT_GE(slotList()->columnWidth(0), 143);
    EXPECT_EQ(slotList()->columnWidth(1), 150);
    // Every key is shown whole, "Idle background animation" too, whatever the font.
    for (QTableView* list : {static_cast<QTableView*>(title), static_cast<QTableView*>(slotList())}) {
        const QAbstractItemView* view = list; // where the size hint is public
        EXPECT_GE(list->columnWidth(0), view->sizeHintForColumn(0)) << list->objectName().toStdString();
    }
    EXPECT_EQ(slotList()->strings(),
              (QStringList{"Switch on animation=", "Switch off animation=", "Idle background animation=",
                           "Net search animation=", "PIN input animation=", "Wait animation=", "Screen saver=",
                           "Skin Application Image=", "Skin Menu Idle Image=", "Switch on melody=",
                           "Switch off melody=", "Preferred book tone="}));
    for (int row = 0; row < 12; ++row) {
        EXPECT_TRUE(slotList()->isReadOnly(row)) << row;
        EXPECT_TRUE(slotList()->hasEllipsis(row)) << row;
    }

    EXPECT_EQ(form_->ResPerviewBox->title(), "Просмотр");
    EXPECT_GE(form_->ResPerviewBox->width(), 145);
    EXPECT_EQ(form_->PreviewRes->size(), QSize(132, 176));
    // geometry() is relative to the parent, so the check against the bevel's frame below depends
    // on this parent.
    EXPECT_EQ(form_->PreviewRes->parentWidget(), form_->Bevel2);
    EXPECT_TRUE(form_->ResPerviewBox->isAncestorOf(form_->MediaButtons));
    // The visibility and geometry checks that follow need the page on screen.
    showPage(1);
    // The whole picture is in sight, inside its bevel's frame.
    EXPECT_TRUE(form_->Bevel2->contentsRect().contains(form_->PreviewRes->geometry()));
    EXPECT_TRUE(form_->ResPerviewBox->contentsRect().contains(form_->Bevel2->geometry()));
    for (QToolButton* button : {form_->MediaButtons->playButton(), form_->MediaButtons->pauseButton(),
                                form_->MediaButtons->stopButton()}) {
        EXPECT_TRUE(button->isVisible());
        EXPECT_TRUE(button->isEnabled());
    }

    // The slot list scrolls sideways once the window is too narrow for its columns.
    form_->resize(form_->minimumSize());
    // The scroll bar appears only after the resize has been handled.
    QApplication::processEvents();
    EXPECT_TRUE(slotList()->horizontalScrollBar()->isVisible());
}

TEST_F(Resources, ChoosingAGifForScreenSaverShowsItAndMarksModified)
{
    showPage(1);
    const QString file = gif("saver.gif", QSize(132, 176), QColor(200, 30, 40));
    // Queued before the click, because the dialog is answered while the click is being handled.
    dialogs_.chooseFile(file);
    clickBrowse(ScreenSaver);

    ASSERT_EQ(dialogs_.fileDialogs().size(), 1u);
    const dialogs::FileDialog asked = dialogs_.fileDialogs()[0];
    EXPECT_EQ(asked.mode, dialogs::FileDialog::Mode::Open);
    EXPECT_EQ(asked.title, "Open Screen saver");
    EXPECT_EQ(asked.filter, "Graphics (GIF, JPEG)|*.gif; *.jpg");
    EXPECT_EQ(asked.defaultExtension, "");
    EXPECT_EQ(asked.fileName, "");
    EXPECT_TRUE(asked.mustExist);

    EXPECT_EQ(slotList()->valueAt(ScreenSaver), file);
    EXPECT_TRUE(form_->Modified);
    EXPECT_EQ(form_->mStatusBarPanels[0]->text(), "Modified");
    EXPECT_EQ(picture().size(), QSize(132, 176));
    // A GIF of one colour keeps it exactly, so no margin is needed.
    EXPECT_EQ(shownAt(60, 80), QColor(200, 30, 40));
    // A picture in this slot must not reach the colour page.
    EXPECT_TRUE(form_->BackgroundImageFile.isEmpty());

    // The next browse starts from the slot's path; cancelling it changes nothing.
    form_->SetModified(false);
    dialogs_.cancelFile();
    clickBrowse(ScreenSaver);
    ASSERT_EQ(dialogs_.fileDialogs().size(), 2u);
    // The record keeps the first dialog, so the cancelled one is at index 1.
    EXPECT_EQ(dialogs_.fileDialogs()[1].fileName, file);
    EXPECT_EQ(slotList()->valueAt(ScreenSaver), file);
    EXPECT_FALSE(form_->Modified);
    EXPECT_EQ(shownAt(60, 80), QColor(200, 30, 40));
}

TEST_F(Resources, EachKindOfSlotOpensItsOwnFilter)
{
    // One or two rows stand for each kind. The dialog's title is "Open " followed by the slot's
    // key.
    const struct {
        int row;
        const char* title;
        const char* filter;
    } cases[] = {
        {SwitchOnAnimation, "Open Switch on animation", "Graphics (GIF, JPEG)|*.gif; *.jpg"},
        {SkinApplicationImage, "Open Skin Application Image", "Graphics (JPEG)|*.jpg"},
        {SkinMenuIdleImage, "Open Skin Menu Idle Image", "Graphics (JPEG)|*.jpg"},
        {SwitchOnMelody, "Open Switch on melody", "Sound (WAV, MIDI)|*.wav; *.mid"},
        {PreferredBookTone, "Open Preferred book tone", "Sound (WAV, MIDI)|*.wav; *.mid"},
    };
    showPage(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        dialogs_.clear();
        // Cancelling keeps the slots empty, which the check of the modified mark at the end relies
        // on.
        dialogs_.cancelFile();
        clickBrowse(c.row);
        ASSERT_EQ(dialogs_.fileDialogs().size(), 1u);
        EXPECT_EQ(dialogs_.fileDialogs()[0].title, c.title);
        EXPECT_EQ(dialogs_.fileDialogs()[0].filter, c.filter);
    }
    EXPECT_FALSE(form_->Modified);
}

TEST_F(Resources, SoundSlotsEmptyThePictureAndPlayThroughThePlayer)
{
    mediatest::writeWav(path("hello.wav"));
    mediatest::writeMidi(path("tone.mid"));
    const struct {
        int row;
        QString file;
    } cases[] = {{SwitchOnMelody, path("hello.wav")}, {PreferredBookTone, path("tone.mid")}};
    showPage(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        // Starts each sound from a visible picture, so an empty preview proves that selecting the
        // sound removed it. It also moves the current row away from the sound slot.
        select(ScreenSaver, gif("saver.gif", QSize(20, 20), Qt::blue));
        ASSERT_FALSE(previewEmpty());

        select(c.row, c.file);
        EXPECT_TRUE(previewEmpty());
        EXPECT_TRUE(form_->MediaPlayer.isOpen());
        EXPECT_EQ(form_->MediaPlayer.fileName(), c.file);
        // The buttons are clicked in turn because pausing and stopping are checked on a sound that
        // is already playing.
        QTest::mouseClick(form_->MediaButtons->playButton(), Qt::LeftButton);
        EXPECT_EQ(form_->MediaPlayer.mode(), Mode::Playing);
        QTest::mouseClick(form_->MediaButtons->pauseButton(), Qt::LeftButton);
        EXPECT_EQ(form_->MediaPlayer.mode(), Mode::Paused);
        QTest::mouseClick(form_->MediaButtons->stopButton(), Qt::LeftButton);
        EXPECT_EQ(form_->MediaPlayer.mode(), Mode::Stopped);
    }
    // Neither a file dialog nor an error message may appear on the way.
    EXPECT_TRUE(dialogs_.requests().empty());
}

// The kernel lists the libraries mapped into the process in this file, so finding the name means
// SDL is loaded. The answer is also false when the list cannot be opened.
bool soundLibrariesLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libSDL2");
}

// SDL and its decoders would cost the start-up a third of its time.
TEST_F(Resources, TheSoundLibrariesLoadWithTheFirstSoundPreviewOnly)
{
    showPage(1);
    QApplication::processEvents();
    select(ScreenSaver, gif("saver.gif", QSize(20, 20), Qt::blue));
    // Pressing Play with no sound open must not load the libraries either.
    QTest::mouseClick(form_->MediaButtons->playButton(), Qt::LeftButton);
    // The list covers the whole process. A library that an earlier test left loaded would show
    // here too, so this test needs a process in which no sound was previewed before.
    EXPECT_FALSE(soundLibrariesLoaded());

    mediatest::writeWav(path("hello.wav"));
    select(SwitchOnMelody, path("hello.wav"));
    EXPECT_TRUE(form_->MediaPlayer.isOpen());
    EXPECT_TRUE(soundLibrariesLoaded());
}

TEST_F(Resources, OnlyExactLowerCaseExtensionsArePreviewed)
{
    const QString shown = gif("first.gif", QSize(20, 20), QColor(0, 0, 255));
    // These three files are valid red pictures, so only their names can keep them from being
    // shown. The picture before them is blue, and red in the preview would give a wrong match
    // away.
    const QString capitals = path("SECOND.JPG");
    writeJpeg(capitals, QSize(20, 20), Qt::red);
    const QString mixed = path("third.Gif");
    writeGif(mixed, {filled(QSize(20, 20), Qt::red)});
    const QString png = path("fourth.png");
    ASSERT_TRUE(filled(QSize(20, 20), Qt::red).save(png, "PNG"));

    // Setting the unsupported name must not empty the preview either, unlike a missing file with a
    // known extension.
    for (const QString& kept : {capitals, mixed, png}) {
        SCOPED_TRACE(kept.toStdString());
        select(ScreenSaver, shown);
        select(SwitchOnAnimation, kept);
        EXPECT_EQ(shownAt(10, 10), QColor(0, 0, 255)) << "the previous picture stays";
    }

    // "jpeg" is previewed as well as "jpg", although the browse filter offers only the shorter
    // one.
    const struct {
        const char* name;
        int row;
    } previewed[] = {{"a.jpg", ScreenSaver}, {"b.jpeg", SwitchOnAnimation}, {"c.jpg", SkinApplicationImage}};
    for (const auto& c : previewed) {
        SCOPED_TRACE(c.name);
        select(ScreenSaver, shown);
        // Yellow is far from the blue shown before it. The bounds of red above 200 and blue below
        // 60 leave room for JPEG loss and still rule out the old picture.
        writeJpeg(path(c.name), QSize(20, 20), QColor(250, 250, 0));
        select(c.row, path(c.name));
        EXPECT_GT(shownAt(10, 10).red(), 200);
        EXPECT_LT(shownAt(10, 10).blue(), 60);
    }
}

TEST_F(Resources, AGoneFileOrAFolderEmptiesThePreviewAndClosesThePlayer)
{
    mediatest::writeWav(path("hello.wav"));
    // The folders carry extensions that are otherwise previewed, so the name alone must not be
    // enough to try to open them.
    ASSERT_TRUE(QDir(folder_.path()).mkdir("folder.gif"));
    ASSERT_TRUE(QDir(folder_.path()).mkdir("folder.wav"));
    const QString shown = gif("shown.gif", QSize(20, 20), Qt::blue);
    // None of the cases uses the last slot. The loop can therefore move there for its open sound,
    // and coming back to the case's row is a real change of row.
    const struct {
        const char* name;
        int row;
        QString file;
    } cases[] = {
        {"gone picture", 1, path("gone.gif")},
        {"folder as picture", 2, path("folder.gif")},
        {"empty picture slot", 3, ""},
        {"gone sound", SwitchOnMelody, path("gone.wav")},
        {"folder as sound", SwitchOnMelody + 1, path("folder.wav")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // From a shown picture, and from an open sound.
        select(ScreenSaver, shown);
        // The first pass must take away a shown picture. The second, below, must close an open
        // sound.
        select(c.row, c.file);
        EXPECT_TRUE(previewEmpty());
        EXPECT_FALSE(form_->MediaPlayer.isOpen());

        select(PreferredBookTone, path("hello.wav"));
        ASSERT_TRUE(form_->MediaPlayer.isOpen());
        select(c.row, c.file);
        EXPECT_TRUE(previewEmpty());
        EXPECT_FALSE(form_->MediaPlayer.isOpen());
        // Closing also forgets the file name, while the slot itself keeps its path.
        EXPECT_EQ(form_->MediaPlayer.fileName(), "");
        EXPECT_EQ(slotList()->valueAt(c.row), c.file);
    }
    // A path that leads to no file is passed over silently, whereas a file that exists but does
    // not decode is reported.
    EXPECT_TRUE(dialogs_.requests().empty());
}

TEST_F(Resources, OnlySkinMenuIdleImageBecomesTheColourPagesBackground)
{
    showPage(1);
    // The red parts of the two pictures are 30 and 160, far enough apart to tell them from each
    // other after JPEG loss.
    const QString other = jpeg("application.jpg", QColor(30, 160, 60));
    dialogs_.chooseFile(other);
    clickBrowse(SkinApplicationImage);
    EXPECT_TRUE(form_->BackgroundImageFile.isEmpty());
    EXPECT_TRUE(form_->Modified);

    form_->SetModified(false);
    const QString idle = jpeg("idle.jpg", QColor(160, 30, 60));
    dialogs_.chooseFile(idle);
    clickBrowse(SkinMenuIdleImage);
    EXPECT_EQ(form_->BackgroundImageFile, idle);
    EXPECT_TRUE(form_->Modified);
    // Draws the colour page's picture now, so the pixel read next comes from the new background.
    form_->DrawPreview();
    EXPECT_NEAR(QColor(form_->PreviewImage->picture().pixel(2, 60)).red(), 160, 8);

    // Emptying the slot takes the picture away again.
    slotList()->setValueAt(SkinMenuIdleImage, QString());
    // Both the name and the loaded image must go, since one without the other would leave the two
    // out of step.
    EXPECT_TRUE(form_->BackgroundImageFile.isEmpty());
    EXPECT_TRUE(form_->BackgroundImage.isNull());
}

TEST_F(Resources, APictureIsCentredAndAnAnimationPlays)
{
    // One red pixel in the middle of a white picture. The label is 132 by 176, so centring shifts
    // the picture by (132 - 300) / 2 = -84 and (176 - 300) / 2 = -62, which brings pixel 150, 150
    // to 66, 88.
    QImage marked = filled(QSize(300, 300), Qt::white);
    marked.setPixel(150, 150, qRgb(255, 0, 0));
    writeGif(path("large.gif"), {marked});
    select(ScreenSaver, path("large.gif"));
    // grab() renders the label as it appears on screen. The stored pixmap would not show where the
    // picture is placed.
    QImage shown = form_->PreviewRes->grab().toImage();
    EXPECT_EQ(QColor(shown.pixel(66, 88)), QColor(255, 0, 0)) << "the middle of a large picture";

    // Centring 40 by 30 leaves 46 pixels at the left and 73 at the top, so the picture covers
    // columns 46 to 85 and rows 73 to 102. The checks take two opposite corners, then column 45
    // and row 103 just outside.
    select(ScreenSaver, gif("small.gif", QSize(40, 30), QColor(0, 200, 0)));
    shown = form_->PreviewRes->grab().toImage();
    EXPECT_EQ(QColor(shown.pixel(66, 88)), QColor(0, 200, 0));
    EXPECT_EQ(QColor(shown.pixel(46, 73)), QColor(0, 200, 0));
    EXPECT_EQ(QColor(shown.pixel(85, 102)), QColor(0, 200, 0));
    EXPECT_NE(QColor(shown.pixel(45, 88)), QColor(0, 200, 0));
    EXPECT_NE(QColor(shown.pixel(66, 103)), QColor(0, 200, 0));

    // Two frames make this an animation, which the label holds as a movie.
    writeGif(path("blink.gif"), {filled(QSize(20, 20), Qt::red), filled(QSize(20, 20), Qt::blue)});
    select(ScreenSaver, path("blink.gif"));
    QMovie* movie = form_->PreviewRes->movie();
    ASSERT_NE(movie, nullptr);
    EXPECT_EQ(movie->state(), QMovie::Running);
    EXPECT_EQ(movie->frameCount(), 2);
    // This slot was never filled, and the null string leaves it empty. The running movie has to go
    // with the selection.
    select(SwitchOnAnimation, QString());
    EXPECT_TRUE(previewEmpty());
}

TEST_F(Resources, AFileThatDoesNotDecodeIsReportedAndKeepsItsPath)
{
    // The extensions are ones the preview accepts, so the contents are what must fail. Each file
    // is closed when its turn of the loop ends, before a slot reads it.
    for (const char* name : {"broken.gif", "broken.jpg", "broken.wav", "broken.mid"}) {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("This is no picture and no sound.\n");
    }
    const struct {
        int row;
        const char* name;
        const char* message;
    } cases[] = {
        {ScreenSaver, "broken.gif", "cannot be read as GIF"},
        {SwitchOnAnimation, "broken.jpg", "cannot be read as JPEG"},
        {SwitchOnMelody, "broken.wav", "Cannot play the file"},
        // The MIDI decoder takes any file named so, and would play nothing.
        {PreferredBookTone, "broken.mid", "Cannot play the file"},
    };
    showPage(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A picture is put up first, so the empty preview below comes from the failure and not
        // from the start.
        select(ScreenSaver, gif("shown.gif", QSize(20, 20), Qt::blue));
        dialogs_.clear();
        // Two replies in the order they are used: the file for the browse dialog, then Ok for the
        // error message.
        dialogs_.chooseFile(path(c.name)).answer(dialogs::Answer::Ok);
        clickBrowse(c.row);
        ASSERT_EQ(dialogs_.messages().size(), 1u);
        EXPECT_EQ(dialogs_.messages()[0].icon, dialogs::Icon::Error);
        EXPECT_TRUE(dialogs_.messages()[0].text.contains(c.message)) << dialogs_.messages()[0].text.toStdString();
        EXPECT_TRUE(dialogs_.messages()[0].text.contains(path(c.name)));
        // The choice stands although it cannot be shown, so the slot holds the new path and the
        // project counts as modified.
        EXPECT_EQ(slotList()->valueAt(c.row), path(c.name));
        EXPECT_TRUE(form_->Modified);
        EXPECT_TRUE(previewEmpty());
        EXPECT_FALSE(form_->MediaPlayer.isOpen());
    }
}

TEST_F(Resources, TheResolutionRowCanNeitherBeSelectedNorEdited)
{
    showPage(0);
    auto* title = form_->GeneralDefs;
    EXPECT_EQ(title->valueAt(Resolution), "132x176 pixel");
    // The call reports the refusal through its result, and the keyboard and mouse attempts follow.
    EXPECT_FALSE(title->setCurrentRow(Resolution));

    // The row just above Resolution, so one step down would land on the forbidden row.
    ASSERT_TRUE(title->setCurrentRow(Copyright));
    // Keys go to whichever widget has the focus, which may be the value editor inside the list.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(title->currentRow(), Copyright);
    // Ctrl+End would otherwise jump to the last row, which is Resolution.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(title->currentRow(), Copyright);

    const QRect cell = title->visualRect(title->model()->index(Resolution, 1));
    QTest::mouseClick(title->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(title->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(title->currentRow(), Copyright);
    // No editor may have been placed in the cell, even after the double click.
    EXPECT_EQ(title->indexWidget(title->model()->index(Resolution, 1)), nullptr);
    EXPECT_EQ(title->valueAt(Resolution), "132x176 pixel");
    EXPECT_FALSE(form_->Modified);
}

TEST_F(Resources, EditingATitleRowMarksModified)
{
    // Setting the page that is already current does nothing, so the detour makes the return to
    // page 0 a real change.
    showPage(2);
    showPage(0);
    auto* title = form_->GeneralDefs;
    // The focus may be on the list itself or on the editor inside it.
    ASSERT_TRUE(title->hasFocus() || title->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(title->currentRow(), Title);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << "the value editor is shown at once";
    QTest::keyClicks(editor, "Night");
    // No Enter was pressed, so the typed text must reach the list while the editor is still open.
    EXPECT_EQ(title->valueAt(Title), "Night");
    EXPECT_TRUE(form_->Modified);
    EXPECT_EQ(form_->mStatusBarPanels[0]->text(), "Modified");
    EXPECT_TRUE(dialogs_.requests().empty());
}

} // namespace
} // namespace lumarq
