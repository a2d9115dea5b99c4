#include "platform/dialogs/ScriptedDialogHost.h"
#include "platform/text/Failure.h"
#include "platform/vcl/ValueListEditor.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

// GoogleTest finds PrintTo by argument-dependent lookup, so it must stand in QString's own
// namespace. The macros keep that true for a Qt built inside a namespace.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

using vcl::ValueListEditor;

// Zero-based positions in the strings that SetUp assigns; reordering those means changing these.
constexpr int resolution = 3;
constexpr int browse = 4;

// A title block in small: Resolution is read-only and can never be selected; the last
// row is a read-only slot with a browse button.
class ValueListEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        list.setColumnTitles(QString::fromUtf8("Тег"), QString::fromUtf8("Значение"));
        list.setColumnWidths(87, 351);
        list.setStrings({"Title=Night", "Author=", "Version=1.0", "Resolution=132x176 pixel", "Screen saver=/a/b.gif"});
        // The states come after setStrings, because assigning the strings clears them.
        list.setReadOnly(resolution, true);
        list.setReadOnly(browse, true);
        list.setEllipsis(browse, true);
        // Row 3 is read-only without a button: !true || false refuses it. Row 4 is read-only with
        // one: !true || true admits it.
        list.setSelectCellHandler([this](int row) {
            asked.push_back(row);
            return !list.isReadOnly(row) || list.hasEllipsis(row);
        });
        list.resize(460, 200);
        list.show();
        list.activateWindow();
        // Focus and key events depend on an active window. A fatal failure here also keeps the
        // test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
        list.setFocus();
    }

    // Eight pixels in from the left edge, well away from a button at the right end. Column 0 is
    // the key, column 1 the value.
    QPoint textPoint(int row, int column = 1) const
    {
        const QRect cell = list.visualRect(list.model()->index(row, column));
        return QPoint(cell.left() + 8, cell.center().y());
    }

    QPoint buttonPoint(int row) const
    {
        const QRect cell = list.visualRect(list.model()->index(row, 1));
        return QPoint(cell.right() - 4, cell.center().y());
    }

    void click(const QPoint& point) { QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, point); }
    void doubleClick(const QPoint& point) { QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, point); }
    // The focus is looked up on each call, since it moves between the list and its editor as
    // editors open and close.
    void key(int key, Qt::KeyboardModifiers modifiers = {})
    {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &list;
        QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
    }

    // Null when the current cell has no editor, so tests check it before they use it.
    QLineEdit* openEditor() const { return qobject_cast<QLineEdit*>(list.indexWidget(list.currentIndex())); }

    // Exactly one cell, in the value column: a selected key cell or a whole selected row fails
    // this.
    bool selectedOnly(int row) const
    {
        const QModelIndexList selected = list.selectionModel()->selectedIndexes();
        return selected.size() == 1 && selected.first().row() == row && selected.first().column() == 1;
    }

    ValueListEditor list;
    std::vector<int> asked;
};

TEST_F(ValueListEditorTest, KeysAreFoundWithoutRegardToLetterCase)
{
    EXPECT_EQ(list.findRow("RESOLUTION"), resolution);
    EXPECT_EQ(list.value("title"), "Night");
    // The key is matched without case but keeps its stored spelling: "author" changes the row that
    // still reads "Author".
    EXPECT_TRUE(list.setValue("author", "Somebody"));
    // An unknown key is refused, not added as a new row.
    EXPECT_FALSE(list.setValue("Vendor", "x"));
    EXPECT_EQ(list.strings(), (QStringList{"Title=Night", "Author=Somebody", "Version=1.0",
                                           "Resolution=132x176 pixel", "Screen saver=/a/b.gif"}));
    EXPECT_EQ(list.findRow("Vendor"), -1);
    // The empty result alone does not tell a missing key from one with an empty value.
    EXPECT_EQ(list.value("Vendor"), "");
}

TEST_F(ValueListEditorTest, ColumnsCarryTheCallersTitlesAndWidths)
{
    EXPECT_EQ(list.horizontalHeaderItem(0)->text(), QString::fromUtf8("Тег"));
    EXPECT_EQ(list.horizontalHeaderItem(1)->text(), QString::fromUtf8("Значение"));
    EXPECT_EQ(list.columnWidth(0), 87);
    EXPECT_EQ(list.columnWidth(1), 351);
}

// The titles are measured in the face they are drawn in, not in bold as a highlighted
// section would be; the header stands as high as Qt's own, and its titles' rows and
// columns lie where they would.
TEST_F(ValueListEditorTest, TheHeaderStandsAsQtsOwnWould)
{
    QTableWidget plain(0, 2);
    plain.setFont(list.font());
    plain.setHorizontalHeaderLabels({QString::fromUtf8("Тег"), QString::fromUtf8("Значение")});
    plain.horizontalHeader()->setHighlightSections(false);
    plain.verticalHeader()->hide();
    plain.setColumnWidth(0, 87);
    plain.setColumnWidth(1, 351);
    plain.resize(list.size());
    plain.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&plain));
    EXPECT_EQ(list.horizontalHeader()->sizeHint().height(), plain.horizontalHeader()->sizeHint().height());
    EXPECT_EQ(list.horizontalHeader()->geometry(), plain.horizontalHeader()->geometry());
    EXPECT_EQ(list.viewport()->geometry(), plain.viewport()->geometry());
    EXPECT_FALSE(list.horizontalHeader()->highlightSections());
    EXPECT_FALSE(list.horizontalHeader()->sectionsClickable());
}

TEST_F(ValueListEditorTest, AssigningTheStringsResetsRowStatesAndSignalsOnce)
{
    QSignalSpy changed(&list, &ValueListEditor::stringsChanged);
    // An entry without "=" gains one, and the second "=" of "Version=a=b" stays in the value. Five
    // rows still give a single signal.
    list.setStrings({"title=Day", "Author", "Version=a=b", "Resolution=", "Screen saver="});
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(list.strings(), (QStringList{"title=Day", "Author=", "Version=a=b", "Resolution=", "Screen saver="}));
    EXPECT_FALSE(list.isReadOnly(resolution));
    EXPECT_FALSE(list.hasEllipsis(browse));
}

TEST_F(ValueListEditorTest, EveryValueChangeSignalsTheProgramsAndEachKeystroke)
{
    QSignalSpy changed(&list, &ValueListEditor::stringsChanged);
    // Title is already "Night": assigning an equal value signals too.
    list.setValue("Title", "Night");
    list.setValueAt(1, "Me");
    EXPECT_EQ(changed.count(), 2);
    list.setReadOnly(1, true);
    list.setEllipsis(1, true);
    list.setReadOnly(1, false);
    list.setEllipsis(1, false);
    EXPECT_EQ(changed.count(), 2);

    ASSERT_TRUE(list.setCurrentRow(2));
    list.showEditor();
    QLineEdit* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "2.5");
    // Two signals from before and one for each of the three characters. The first replaces the
    // selected text in a single change.
    EXPECT_EQ(changed.count(), 5);
    // Written through at once: a menu command that runs while the editor is open sees it.
    EXPECT_EQ(list.value("Version"), "2.5");
}

// Typing and pasting inside a value keep the cursor where the text went in; a value
// that took a line break would be saved as two lines of a file.
TEST_F(ValueListEditorTest, TextGoesInAtTheCursorOnOneLine)
{
    ASSERT_TRUE(list.setCurrentRow(0));
    list.showEditor();
    QLineEdit* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    // The cursor stands between "Ni" and "ght"; two typed characters move it from 2 to 4.
    editor->setCursorPosition(2);
    QTest::keyClicks(editor, "pq");
    EXPECT_EQ(list.value("Title"), "Nipqght");
    EXPECT_EQ(editor->cursorPosition(), 4);

    // Each kind of line break becomes one space, with "\r\n" counted as one break. Seven
    // characters go in at 4, so the cursor ends at 11.
    QApplication::clipboard()->setText("a\r\nb\rc\nd");
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(list.value("Title"), "Nipqa b c dght");
    EXPECT_EQ(editor->text(), "Nipqa b c dght");
    EXPECT_EQ(editor->cursorPosition(), 11);
}

TEST_F(ValueListEditorTest, EscapePutsTheValueBackThatTheEditorOpenedWith)
{
    ASSERT_TRUE(list.setCurrentRow(0));
    list.showEditor();
    ASSERT_NE(openEditor(), nullptr);
    // End drops any selection, so that the typing adds to the text instead of replacing it.
    key(Qt::Key_End);
    QTest::keyClicks(openEditor(), " Sky");
    EXPECT_EQ(list.value("Title"), "Night Sky");
    // Created after the typing, so it counts only the signal of the restored value.
    QSignalSpy changed(&list, &ValueListEditor::stringsChanged);
    key(Qt::Key_Escape);
    EXPECT_EQ(list.value("Title"), "Night");
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(ValueListEditorTest, ARefusedRowIsNeverCurrentSelectedOrEdited)
{
    ASSERT_TRUE(list.setCurrentRow(2));
    asked.clear();

    // Every attempt starts from row 2 and must leave it current, so the order of the entries does
    // not matter.
    const struct {
        const char* name;
        std::function<void()> attempt;
    } attempts[] = {
        {"click on the value", [&] { click(textPoint(resolution)); }},
        {"click on the key", [&] { click(textPoint(resolution, 0)); }},
        {"double-click on the value", [&] { doubleClick(textPoint(resolution)); }},
        {"arrow key", [&] { key(Qt::Key_Down); }},
        {"program", [&] { EXPECT_FALSE(list.setCurrentRow(resolution)); }},
    };
    for (const auto& a : attempts) {
        SCOPED_TRACE(a.name);
        a.attempt();
        EXPECT_EQ(list.currentRow(), 2);
        EXPECT_TRUE(selectedOnly(2));
        EXPECT_EQ(list.value("Resolution"), "132x176 pixel");
        EXPECT_EQ(list.indexWidget(list.model()->index(resolution, 1)), nullptr);
    }
    // The arrow key must not go on to ask about row 4 once row 3 is refused. The check below keeps
    // this loop from passing on an empty record.
    for (int row : asked)
        EXPECT_EQ(row, resolution);
    EXPECT_FALSE(asked.empty());
}

TEST_F(ValueListEditorTest, KeysAndRowsStayAsTheyAre)
{
    ASSERT_TRUE(list.setCurrentRow(0));
    doubleClick(textPoint(0, 0));
    key(Qt::Key_Delete);
    key(Qt::Key_Insert);
    key(Qt::Key_Escape);
    EXPECT_EQ(list.rowCount(), 5);
    EXPECT_EQ(list.key(0), "Title");
    // Without these flags a key cell can neither open an editor nor join the selection.
    EXPECT_FALSE(list.model()->index(0, 0).flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(list.model()->index(0, 0).flags() & Qt::ItemIsSelectable);
}

TEST_F(ValueListEditorTest, AReadOnlyRowCanBeSelectedButNotEdited)
{
    click(textPoint(browse));
    EXPECT_EQ(list.currentRow(), browse);
    doubleClick(textPoint(browse));
    // Typing, the edit key and the program's own call are each tried; none may open an editor.
    key(Qt::Key_X);
    key(Qt::Key_F2);
    list.showEditor();
    EXPECT_EQ(openEditor(), nullptr);
    EXPECT_EQ(list.value("Screen saver"), "/a/b.gif");
}

TEST_F(ValueListEditorTest, TheEllipsisButtonSignalsForItsRowOnceItIsCurrent)
{
    ASSERT_TRUE(list.setCurrentRow(0));
    asked.clear();
    QSignalSpy clicked(&list, &ValueListEditor::editButtonClicked);
    list.setSelectCellHandler([&](int row) {
        // The row is not current yet while the handler runs.
        EXPECT_EQ(list.currentRow(), 0);
        asked.push_back(row);
        return true;
    });

    click(buttonPoint(browse));
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(list.currentRow(), browse);
    // One click asks once, although it consists of a press and a release.
    EXPECT_EQ(asked, std::vector<int>{browse});

    click(textPoint(browse));
    EXPECT_EQ(clicked.count(), 1);
    // Ctrl+Return does from the keyboard what the button does.
    key(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(clicked.count(), 2);
}

TEST_F(ValueListEditorTest, ARefusedRowsButtonDoesNothing)
{
    ASSERT_TRUE(list.setCurrentRow(0));
    list.setEllipsis(resolution, true);
    // With a button the row would pass the fixture's handler, so this one refuses it by number.
    list.setSelectCellHandler([](int row) { return row != resolution; });
    QSignalSpy clicked(&list, &ValueListEditor::editButtonClicked);
    click(buttonPoint(resolution));
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_EQ(list.currentRow(), 0);
}

TEST_F(ValueListEditorTest, TheAlwaysShownEditorFollowsTheCurrentRow)
{
    list.setAlwaysShowEditor(true);
    ASSERT_TRUE(list.setCurrentRow(0));
    ASSERT_NE(openEditor(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), openEditor());
    EXPECT_EQ(openEditor()->text(), "Night");

    // The key goes to the open editor, which has the focus, and must still move the list's row.
    key(Qt::Key_Down);
    EXPECT_EQ(list.currentRow(), 1);
    ASSERT_NE(openEditor(), nullptr);
    QTest::keyClicks(openEditor(), "Me");
    EXPECT_EQ(list.value("Author"), "Me");

    key(Qt::Key_Down);
    key(Qt::Key_Down); // onto Resolution: refused
    EXPECT_EQ(list.currentRow(), 2);
    ASSERT_NE(openEditor(), nullptr);
    EXPECT_EQ(openEditor()->text(), "1.0");

    click(textPoint(browse)); // read-only: no editor
    EXPECT_EQ(list.currentRow(), browse);
    EXPECT_EQ(openEditor(), nullptr);
}

TEST_F(ValueListEditorTest, AFailingHandlerIsShownAndTheMoveGoesAhead)
{
    dialogs::ScriptedDialogHost host;
    host.answer(dialogs::Answer::Ok);
    ASSERT_TRUE(list.setCurrentRow(0));
    // The return type is spelled out because a body that only throws would be deduced as void.
    list.setSelectCellHandler([](int) -> bool { throw text::Failure("Cannot open the sound file."); });
    // A handler that throws counts as consent: the failure is shown once and the row changes.
    EXPECT_TRUE(list.setCurrentRow(1));
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.messages()[0].text, "Cannot open the sound file.");
}

} // namespace
