#include "platform/forms/tests/FormsFixture.h"

#include "platform/forms/ListBox.h"

#include <QListWidget>
#include <QStyleOptionViewItem>
#include <QTest>

namespace forms {
namespace {

using testing::EventLog;
using testing::events;
using testing::record;

class frmList : public Form {
public:
    frmList()
    {
        setClientSize(4000, 4000);
        lstItem.setStyle(vbListBoxCheckbox);
        lstItem.Move(120, 120, 3000, 3000);
        for (const char* row : {"01 - Font", "02 - Surface", "03 - Title", "04 - Base"})
            lstItem.AddItem(QString::fromUtf8(row));
        lstItem.Click = [this] { record("Click " + std::to_string(lstItem.ListIndex())); };
        // The selection is logged with the tick, which shows what came first: a mouse click on the
        // tick box of row 2 logs selection 2, a tick set by program still logs -1.
        lstItem.ItemCheck = [this](int Item) {
            record("ItemCheck " + std::to_string(Item) + (lstItem.Selected(Item) ? " ticked" : " unticked")
                   + " at selection " + std::to_string(lstItem.ListIndex()));
        };
        lstSecure.Move(3200, 120, 700, 3000);
        lstSecure.Click = [this] { record("lstSecure Click " + std::to_string(lstSecure.ListIndex())); };
    }
    ListBox lstItem{*this, "lstItem"};
    ListBox lstSecure{*this, "lstSecure"};
};

class ListBoxTest : public testing::FormsTest {
protected:
    ListBoxTest()
        : list(form<frmList>())
    {
        list.Show();
        testing::settle();
        events().clear();
    }

    QListWidget* view() const { return static_cast<QListWidget*>(list.lstItem.widget()); }

    // The 20 pixels to the right of the row's centre keep the point clear of the tick box at the
    // left edge.
    QPoint textOf(int row) const { return view()->visualItemRect(view()->item(row)).center() + QPoint(20, 0); }

    QPoint tickBoxOf(int row) const
    {
        const QRect rect = view()->visualItemRect(view()->item(row));
        return QPoint(rect.left() + 8, rect.center().y());
    }

    // visualItemRect gives viewport coordinates, so the click has to go to the viewport and not to
    // the list widget around it.
    void click(QPoint at) { QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, at); }

    frmList& list;
};

TEST_F(ListBoxTest, programSelectionRaisesClickOnlyForAnotherRow)
{
    list.lstItem.setListIndex(1);
    // Row 1 is already selected, so this adds no event. Neither does the -1 below, which removes
    // the selection.
    list.lstItem.setListIndex(1);
    list.lstItem.setListIndex(0);
    list.lstItem.setListIndex(-1);
    EXPECT_EQ(events(), (EventLog{"Click 1", "Click 0"}));
    EXPECT_EQ(list.lstItem.ListIndex(), -1);
    EXPECT_THROW(list.lstItem.setListIndex(4), Error);
}

TEST_F(ListBoxTest, programTicksRaiseItemCheckForRealChangesOnly)
{
    list.lstItem.setSelected(2, true);
    list.lstItem.setSelected(2, true);
    list.lstItem.setSelected(2, false);
    list.lstItem.setSelected(3, false);
    EXPECT_EQ(events(), (EventLog{"ItemCheck 2 ticked at selection -1", "ItemCheck 2 unticked at selection -1"}));
}

TEST_F(ListBoxTest, clickOnATickBoxSelectsTicksAndThenClicks)
{
    click(tickBoxOf(2));
    click(tickBoxOf(2));
    // A click on the text leaves the tick alone but still raises Click for the row already
    // selected, unlike setListIndex.
    click(textOf(2));
    EXPECT_EQ(events(), (EventLog{"ItemCheck 2 ticked at selection 2", "Click 2", "ItemCheck 2 unticked at selection 2",
                                  "Click 2", "Click 2"}));
    EXPECT_FALSE(list.lstItem.Selected(2));
}

// Space is reported as a click on the tick box is, so Click sees every user's tick.
TEST_F(ListBoxTest, keyboard)
{
    list.lstItem.setListIndex(0);
    events().clear();
    view()->setFocus();
    QTest::keyClick(view(), Qt::Key_Down);
    QTest::keyClick(view(), Qt::Key_Space);
    EXPECT_EQ(events(), (EventLog{"Click 1", "ItemCheck 1 ticked at selection 1", "Click 1"}));
}

TEST_F(ListBoxTest, spaceWithAModifierChangesNothing)
{
    list.lstItem.setListIndex(1);
    events().clear();
    view()->setFocus();
    // Alt+Space never gets here: it opens the window menu.
    for (const Qt::KeyboardModifiers modifiers :
         {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::KeyboardModifiers(Qt::ShiftModifier),
          Qt::KeyboardModifiers(Qt::MetaModifier), Qt::ControlModifier | Qt::ShiftModifier}) {
        QTest::keyClick(view(), Qt::Key_Space, modifiers);
        EXPECT_FALSE(list.lstItem.Selected(1)) << modifiers.toInt();
        EXPECT_EQ(list.lstItem.ListIndex(), 1) << modifiers.toInt();
    }
    EXPECT_EQ(events(), EventLog{});
}

TEST_F(ListBoxTest, replacingTheTextKeepsTickAndPlaceButNotTheSelection)
{
    list.lstItem.setSelected(1, true);
    list.lstItem.setListIndex(1);
    events().clear();
    list.lstItem.setList(1, "02 - Surface around time");
    list.lstItem.setList(3, "04 - Base window");
    EXPECT_EQ(list.lstItem.List(1), "02 - Surface around time");
    EXPECT_TRUE(list.lstItem.Selected(1));
    EXPECT_EQ(list.lstItem.ListIndex(), -1);
    EXPECT_EQ(list.lstItem.ListCount(), 4);
    // Selecting the same row again now runs the selection handling.
    list.lstItem.setListIndex(1);
    // Setting an unchanged selection is silent, so this Click proves that setList had dropped the
    // selection. It also shows that setList itself raised nothing.
    EXPECT_EQ(events(), (EventLog{"Click 1"}));
    EXPECT_EQ(list.lstItem.List(9), "");
    EXPECT_THROW(list.lstItem.setList(9, "x"), Error);
    EXPECT_THROW(list.lstItem.Selected(-1), Error);
}

TEST_F(ListBoxTest, plainListSelects)
{
    for (const char* row : {"01 - Font", "04 - Base", "05 - Title"})
        list.lstSecure.AddItem(QString::fromUtf8(row));
    EXPECT_EQ(list.lstSecure.ListCount(), 3);
    // In a list without tick boxes setSelected moves the selection, so it raises Click.
    list.lstSecure.setSelected(1, true);
    EXPECT_TRUE(list.lstSecure.Selected(1));
    EXPECT_FALSE(list.lstSecure.Selected(0));
    list.lstSecure.RemoveItem(0);
    EXPECT_EQ(list.lstSecure.List(0), "04 - Base");
    list.lstSecure.Clear();
    EXPECT_EQ(list.lstSecure.ListCount(), 0);
    EXPECT_EQ(events(), (EventLog{"lstSecure Click 1"}));
}

TEST_F(ListBoxTest, disabledListTakesNoClicks)
{
    list.lstItem.setEnabled(false);
    click(tickBoxOf(0));
    EXPECT_EQ(events(), EventLog{});
    EXPECT_FALSE(list.lstItem.Selected(0));
}

} // namespace
} // namespace forms
