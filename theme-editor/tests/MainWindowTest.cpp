#include "LumarqFixture.h"

#include "platform/vcl/StatusPanel.h"
#include "platform/vcl/ValueListEditor.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTest>
#include <QWindow>

#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace lumarq {
namespace {

using MainWindow = LumarqFixture;

// Separators come out as "-", so one comparison covers the texts, their order and the grouping.
QStringList captions(const QMenu* menu)
{
    QStringList out;
    for (const QAction* action : menu->actions())
        out << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return out;
}

TEST_F(MainWindow, FrameHasItsCaptionPagesAndMenus)
{
    EXPECT_EQ(form_->windowTitle(), "Orvalin mobile W88 Lumarq");
    EXPECT_EQ(form_->minimumSize(), QSize(460, 360));
    ASSERT_EQ(form_->mPages->count(), 3);
    EXPECT_EQ(form_->mPages->tabText(0), "Основная информация");
    EXPECT_EQ(form_->mPages->tabText(1), "Ресурсы");
    EXPECT_EQ(form_->mPages->tabText(2), "Цветовая схема");
    EXPECT_EQ(form_->ColorDefs->title(), "Выбор цвета");
    EXPECT_EQ(form_->ColPreviewBox->title(), "Просмотр");
    EXPECT_GE(form_->ColPreviewBox->width(), 145);

    const QList<QAction*> top = form_->menuBar()->actions();
    // The size is asserted, not merely expected, because the lines below index the list.
    ASSERT_EQ(top.size(), 3);
    EXPECT_EQ(top[0]->text(), "Файл");
    EXPECT_EQ(top[1]->text(), "Правка");
    EXPECT_EQ(top[2]->text(), "Тема");
    EXPECT_EQ(captions(form_->mmFile),
              (QStringList{"Открыть проект...", "Сохранить проект", "Сохранить проект как...", "-",
                           "Импортировать тему", "-", "Импорт цветовой схемы", "Экспорт цветовой схемы", "-",
                           "Выход"}));
    EXPECT_EQ(captions(form_->mmEdit), (QStringList{"Копировать цвет", "Вставить цвет"}));
    EXPECT_EQ(captions(form_->mmTheme), (QStringList{"Создать тему", "-", "Правка темы"}));
    EXPECT_EQ(form_->mmCopyColor->shortcut(), QKeySequence("Ctrl+C"));
    EXPECT_EQ(form_->mmPasteColor->shortcut(), QKeySequence("Ctrl+V"));
}

TEST_F(MainWindow, StartsOnTheGeneralPageWithTheDefaultScheme)
{
    EXPECT_EQ(form_->mPages->currentIndex(), 0);
    EXPECT_FALSE(form_->Modified);
    EXPECT_EQ(form_->mStatusBarPanels[0]->text(), "");
    EXPECT_EQ(form_->mStatusBarPanels[2]->text(), "");
    // Both commands are off here because page 0 is in front and the table has no focus.
    EXPECT_FALSE(form_->mmCopyColor->isEnabled());
    EXPECT_FALSE(form_->mmPasteColor->isEnabled());
    EXPECT_EQ(form_->CurrentScene, 5);
    // startEditor zeroed the colours and cleared the flags, so defaults here prove that the new
    // form filled both tables.
    EXPECT_EQ(ElementColors, DefaultColors);
    for (bool opaque : ElementOpaque)
        EXPECT_TRUE(opaque);
    EXPECT_EQ(form_->ColorGrid->rowCount(), 60);
    EXPECT_EQ(form_->ColorGrid->columnCount(), 4);
    // The first column counts from 1 while rows and the colour arrays count from 0: row 23 shows
    // "24".
    EXPECT_EQ(form_->ColorGrid->item(23, 0)->text(), "24");
    EXPECT_EQ(form_->ColorGrid->item(23, 1)->text(), "Main window font background");
    EXPECT_FALSE(form_->CheckedBitmap.isNull());
    EXPECT_EQ(form_->CheckedBitmap.size(), QSize(12, 12));
    EXPECT_EQ(form_->ProjectFileName, "");
}

// The archive library loads with the first archive a command writes or reads.
TEST_F(MainWindow, StartsWithoutTheArchiveLibrary)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    EXPECT_FALSE(maps.readAll().contains("/libzip.so"));
}

TEST_F(MainWindow, ColumnsAndRowsHaveTheirSizes)
{
    focusColorGrid();
    auto* grid = form_->ColorGrid;
    auto cell = [&](int row, int column) { return grid->visualRect(grid->model()->index(row, column)); };
    EXPECT_EQ(cell(0, 0).width(), 20);
    EXPECT_EQ(cell(0, 2).width(), 16);
    EXPECT_EQ(cell(0, 3).width(), 40);
    // The name column takes the rest. The other three need 20 + 16 + 40 = 76, and four more
    // pixels, one per column, lie outside the cells: a viewport of 400 leaves 320.
    EXPECT_EQ(cell(0, 1).width(), grid->viewport()->width() - 80);
    EXPECT_EQ(cell(0, 0).height(), 18);
}

TEST_F(MainWindow, GlyphCellTogglesOpacityAndMarksModified)
{
    focusColorGrid();
    clickCell(9, 2);
    EXPECT_FALSE(ElementOpaque[9]);
    EXPECT_TRUE(form_->Modified);
    EXPECT_EQ(form_->mStatusBarPanels[0]->text(), "Modified");
    // Hiding an element keeps its colour: the scheme line still begins with 160 000 000.
    EXPECT_EQ(ColorSchemeLines(false)[9], "160 000 000 000");
    clickCell(9, 2);
    EXPECT_TRUE(ElementOpaque[9]);
    // Toggling back restores the flag but not the unmodified state; changes are not compared with
    // the saved work.
    EXPECT_TRUE(form_->Modified);
    clickCell(9, 1); // other columns only select
    EXPECT_TRUE(ElementOpaque[9]);
    EXPECT_EQ(form_->ColorGrid->currentRow(), 9);
}

// A press on one cell dragged to another is no click: only a press and a release on
// the same glyph cell flip that element.
TEST_F(MainWindow, OnlyAPressAndAReleaseOnOneGlyphCellToggle)
{
    const struct {
        const char* name;
        int pressRow, pressColumn, releaseRow, releaseColumn;
        int flipped; // the row whose element flips, or -1
    } cases[] = {
        {"glyph onto another row's glyph", 3, 2, 9, 2, -1},
        {"name onto another row's glyph", 3, 1, 9, 2, -1},
        {"glyph onto its row's name", 9, 2, 9, 1, -1},
        {"glyph onto the same glyph", 9, 2, 9, 2, 9},
    };
    focusColorGrid();
    QWidget* viewport = form_->ColorGrid->viewport();
    auto centre = [&](int row, int column) {
        return form_->ColorGrid->visualRect(form_->ColorGrid->model()->index(row, column)).center();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form_->SetModified(false);
        const auto before = ElementOpaque;
        const QPoint press = centre(c.pressRow, c.pressColumn);
        const QPoint release = centre(c.releaseRow, c.releaseColumn) + QPoint(1, 1);
        QTest::mousePress(viewport, Qt::LeftButton, {}, press);
        QTest::mouseMove(viewport, (press + release) / 2);
        QTest::mouseMove(viewport, release);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, release);
        auto expected = before;
        if (c.flipped >= 0)
            expected[static_cast<size_t>(c.flipped)] = !expected[static_cast<size_t>(c.flipped)];
        EXPECT_EQ(ElementOpaque, expected);
        EXPECT_EQ(form_->Modified, c.flipped >= 0);
    }
}

TEST_F(MainWindow, DoubleClickTogglesOnceAndOpensTheColourDialog)
{
    focusColorGrid();
    // The answer has to be queued before the click, since the dialog opens while the click is
    // being handled.
    dialogs_.cancelColor();
    doubleClickCell(9, 2);
    // A double click presses the button twice. Were each press to toggle, the flag would be true
    // again here.
    EXPECT_FALSE(ElementOpaque[9]);
    ASSERT_EQ(dialogs_.colorDialogs().size(), 1u);
    EXPECT_EQ(dialogs_.colorDialogs()[0].initial, QColor(160, 0, 0));
    // Cancelling leaves the colour that the dialog started from.
    EXPECT_EQ(ElementColors[9], MakeColor(160, 0, 0));
}

TEST_F(MainWindow, ColourDialogConfirmedOrCancelled)
{
    focusColorGrid();
    clickCell(4, 1);
    // Cleared so that the next check sees only what the cancelled dialog does to the flag.
    form_->SetModified(false);
    dialogs_.cancelColor();
    doubleClickCell(4, 1);
    EXPECT_FALSE(form_->Modified);
    EXPECT_EQ(ElementColors[4], DefaultColors[4]);

    dialogs_.chooseColor(QColor(1, 2, 3));
    doubleClickCell(4, 1);
    EXPECT_EQ(ElementColors[4], MakeColor(1, 2, 3));
    EXPECT_TRUE(form_->Modified);

    form_->SetModified(false);
    dialogs_.chooseColor(QColor(1, 2, 3)); // unchanged colour still marks the work
    doubleClickCell(4, 1);
    EXPECT_TRUE(form_->Modified);
}

TEST_F(MainWindow, SelectionSwitchesToTheElementsScene)
{
    focusColorGrid();
    // The window starts in scene 5, so arriving at 1 shows that the selection made the switch.
    form_->ColorGrid->setCurrentCell(23, 0);
    EXPECT_EQ(form_->CurrentScene, 1);
    form_->ColorGrid->setCurrentCell(7, 0); // "undefined", no scene
    EXPECT_EQ(form_->CurrentScene, 1);
    form_->ColorGrid->setCurrentCell(53, 0);
    EXPECT_EQ(form_->CurrentScene, 7);
    // Looking at other elements is not a change to the theme.
    EXPECT_FALSE(form_->Modified);
}

TEST_F(MainWindow, CopyAndPasteAColourWithoutTheClipboard)
{
    // Known text on the system clipboard; finding it intact at the end shows that copying a colour
    // went through the form's own CopiedColor.
    QApplication::clipboard()->setText("sentinel");
    focusColorGrid();
    form_->ColorGrid->setCurrentCell(23, 0);
    EXPECT_TRUE(form_->mmCopyColor->isEnabled());
    // Focus alone does not enable pasting: a colour has to be copied first.
    EXPECT_FALSE(form_->mmPasteColor->isEnabled());
    // Sent as a key press to the focused table, so the route from Ctrl+C to the copy is covered as
    // well, which a call of CopyColor would skip.
    QTest::keyClick(form_->ColorGrid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(form_->ColorCopied);
    EXPECT_EQ(form_->CopiedColor, MakeColor(0, 84, 128));
    EXPECT_TRUE(form_->mmPasteColor->isEnabled());
    EXPECT_FALSE(form_->Modified);

    // Paste writes to the current row, so moving the selection picks the target: row 1 receives
    // the colour of row 23.
    form_->ColorGrid->setCurrentCell(1, 0);
    QTest::keyClick(form_->ColorGrid, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(ElementColors[1], MakeColor(0, 84, 128));
    EXPECT_TRUE(form_->Modified);
    EXPECT_EQ(QApplication::clipboard()->text(), "sentinel");

    // Status panel 1 shows the copied colour in a black-edged swatch.
    const QImage panel = form_->mStatusBarPanels[1]->grab().toImage();
    // contentsRect leaves out the panel's frame. The swatch's black edge is looked for one pixel
    // inside it, and the copied colour at the centre.
    const QRect inner = form_->mStatusBarPanels[1]->contentsRect();
    EXPECT_EQ(QColor(panel.pixel(inner.center())), QColor(0, 84, 128));
    EXPECT_EQ(QColor(panel.pixel(inner.left() + 1, inner.center().y())), QColor(Qt::black));
}

TEST_F(MainWindow, StatusPanelStaysEmptyBeforeTheFirstCopy)
{
    const QImage before = form_->mStatusBarPanels[1]->grab().toImage();
    // Same pixel as the swatch's left edge in the copy test; black here would mean a swatch drawn
    // with nothing copied.
    const QRect inner = form_->mStatusBarPanels[1]->contentsRect();
    EXPECT_NE(QColor(before.pixel(inner.left() + 1, inner.center().y())), QColor(Qt::black));
}

TEST_F(MainWindow, EditMenuFollowsTheTablesFocus)
{
    focusColorGrid();
    // Copying first makes the table's focus the only thing left that can switch pasting off.
    form_->CopyColor();
    EXPECT_TRUE(form_->mmCopyColor->isEnabled());
    EXPECT_TRUE(form_->mmPasteColor->isEnabled());

    // Opening the Edit menu moves Qt's focus to the popup, not the user's.
    form_->mmEdit->popup(form_->mapToGlobal(QPoint(40, 10)));
    QApplication::processEvents();
    EXPECT_TRUE(form_->mmCopyColor->isEnabled());
    EXPECT_TRUE(form_->mmPasteColor->isEnabled());
    form_->mmEdit->close();
    QApplication::processEvents();

    // Leaving the colour page takes the focus from the table, which disables both commands
    // although a colour is still copied.
    form_->mPages->setCurrentIndex(0);
    QApplication::processEvents();
    EXPECT_FALSE(form_->mmCopyColor->isEnabled());
    EXPECT_FALSE(form_->mmPasteColor->isEnabled());
}

// File > Exit and the close box ask about unsaved work first, as Open does: only an
// unchanged project, No and a save that succeeded let the window close.
TEST_F(MainWindow, ClosingWithUnsavedChangesAsksFirst)
{
    using dialogs::Answer;
    const QString saved = path("saved.qxe");
    const QString unwritable = path("missing/saved.qxe");
    const struct {
        const char* name;
        std::function<void(TMForm&)> close;
    } ways[] = {
        {"File > Exit", [](TMForm& form) { form.mmExit->trigger(); }},
        // What the window manager's close box delivers.
        {"close box", [](TMForm& form) { form.windowHandle()->close(); }},
    };
    const struct {
        const char* name;
        bool modified;
        std::vector<std::variant<Answer, QString>> replies; // answers and chosen files, in order
        bool closes;
        QString projectFile; // the project's file name afterwards, saved there when it closes
    } cases[] = {
        {"unchanged", false, {}, true, ""},
        {"Cancel", true, {Answer::Cancel}, false, ""},
        {"No", true, {Answer::No}, true, ""},
        {"Yes, Save dialog cancelled", true, {Answer::Yes, QString()}, false, ""},
        {"Yes, the save fails", true, {Answer::Yes, unwritable, Answer::Ok}, false, unwritable},
        {"Yes, saved", true, {Answer::Yes, saved}, true, saved},
    };
    for (const auto& way : ways)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(way.name) + ", " + c.name);
            startEditor();
            QFile::remove(saved);
            if (c.modified)
                form_->GeneralDefs->setValueAt(0, "Unsaved");
            dialogs_.clear();
            for (const auto& reply : c.replies) {
                if (const auto* answer = std::get_if<Answer>(&reply))
                    dialogs_.answer(*answer);
                else if (std::get<QString>(reply).isEmpty())
                    dialogs_.cancelFile();
                else
                    dialogs_.chooseFile(std::get<QString>(reply));
            }
            way.close(*form_);

            EXPECT_EQ(dialogs_.pending(), 0u);
            const std::vector<dialogs::MessageBox> boxes = dialogs_.messages();
            if (c.modified) {
                ASSERT_FALSE(boxes.empty());
                EXPECT_EQ(boxes[0].buttons, dialogs::Buttons::YesNoCancel);
                EXPECT_EQ(boxes[0].text, "The theme has unsaved changes. Do you want to save them now?");
            } else {
                EXPECT_TRUE(dialogs_.requests().empty());
            }
            if (c.projectFile == unwritable) {
                ASSERT_EQ(boxes.size(), 2u);
                EXPECT_TRUE(boxes[1].text.startsWith("Cannot create file \"" + unwritable + "\""))
                    << boxes[1].text.toStdString();
            }
            EXPECT_EQ(form_->isVisible(), !c.closes);
            EXPECT_EQ(form_->ProjectFileName, c.projectFile);
            if (!c.closes) {
                EXPECT_TRUE(form_->Modified);
                EXPECT_EQ(form_->mStatusBarPanels[0]->text(), "Modified");
                EXPECT_EQ(form_->GeneralDefs->valueAt(0), "Unsaved");
            }
            QFile file(saved);
            EXPECT_EQ(file.open(QIODevice::ReadOnly) && file.readAll().contains("\r\nTitle=Unsaved\r\n"),
                      c.projectFile == saved);
        }
}

} // namespace
} // namespace lumarq
