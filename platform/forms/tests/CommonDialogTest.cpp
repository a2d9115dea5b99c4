/*
 * Runs one common dialog control against scripted answers: a test queues choices or cancels on the
 * fixture's dialogs object, calls a Show method, then checks the control's properties and the
 * requests that were recorded. Answers are used up in the order they were queued, so each has to
 * be queued before the Show call that takes it. The same control serves the open, save and colour
 * dialogs, and the tests fix what carries over from one to the next: path, flags, cancel setting
 * and colour.
 */
#include "platform/forms/tests/FormsFixture.h"

#include "platform/forms/CommonDialog.h"

namespace forms {
namespace {

class frmMain : public Form {
public:
    CommonDialog cd1{*this, "cd1"};
};

class CommonDialogTest : public testing::FormsTest {
protected:
    CommonDialog& cd1 = form<frmMain>().cd1;
};

TEST_F(CommonDialogTest, openAndSaveShareTheLastPath)
{
    cd1.setDialogTitle("Open");
    cd1.setFilter("Files colour Scheme (*.col)|*.col");
    cd1.setFlags(cdlOFNHideReadOnly);
    dialogs.chooseFile("/home/ann/blue.col").chooseFile("/home/ann/red.col");
    cd1.ShowOpen();
    EXPECT_EQ(cd1.FileName(), "/home/ann/blue.col");
    cd1.setDialogTitle("Save As...");
    cd1.ShowSave();
    EXPECT_EQ(cd1.FileName(), "/home/ann/red.col");
    // Before a double colon the compiler looks only for namespaces and types, so
    // dialogs::FileDialog finds the namespace although the fixture's object has the same name.
    const std::vector<dialogs::FileDialog> asked = dialogs.fileDialogs();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].mode, dialogs::FileDialog::Mode::Open);
    EXPECT_EQ(asked[0].title, "Open");
    EXPECT_EQ(asked[0].filter, "Files colour Scheme (*.col)|*.col");
    EXPECT_EQ(asked[0].fileName, "");
    EXPECT_EQ(asked[0].defaultExtension, "");
    EXPECT_EQ(asked[1].mode, dialogs::FileDialog::Mode::Save);
    EXPECT_EQ(asked[1].title, "Save As...");
    // The path chosen in the open dialog is what the save dialog proposes.
    EXPECT_EQ(asked[1].fileName, "/home/ann/blue.col");
    // The dialog asks nothing before replacing a file unless told to.
    EXPECT_FALSE(asked[1].confirmOverwrite);
    EXPECT_EQ(dialogs.unexpected(), 0);
}

TEST_F(CommonDialogTest, cancelNeverYieldsAPath)
{
    dialogs.chooseFile("/home/ann/blue.col").cancelFile().chooseFile("/home/ann/green.col");
    cd1.ShowOpen();
    cd1.ShowOpen();
    // The cancel empties FileName although the first dialog had set it to blue.col, so a caller
    // that tests for an empty name notices it.
    EXPECT_EQ(cd1.FileName(), "");
    cd1.ShowOpen();
    const std::vector<dialogs::FileDialog> asked = dialogs.fileDialogs();
    ASSERT_EQ(asked.size(), 3u);
    // The last chosen path is still the proposal after a cancel.
    EXPECT_EQ(asked[2].fileName, "/home/ann/blue.col");
    EXPECT_EQ(cd1.FileName(), "/home/ann/green.col");
}

TEST_F(CommonDialogTest, cancelErrorPersistsForEveryLaterDialog)
{
    cd1.setCancelError(true);
    dialogs.cancelFile().cancelFile().cancelColor();
    // Each lambda has its own type; wrapping them in std::function gives the braced list one
    // element type to loop over.
    for (const auto& show : {std::function<void()>([this] { cd1.ShowSave(); }), std::function<void()>([this] { cd1.ShowOpen(); }),
                             std::function<void()>([this] { cd1.ShowColor(); })}) {
        try {
            show();
            // Reached only when a cancelled dialog returns without throwing.
            ADD_FAILURE();
        } catch (const Error& error) {
            EXPECT_EQ(error.Number(), errCancelSelected);
        }
    }
    EXPECT_EQ(cd1.FileName(), "");
}

TEST_F(CommonDialogTest, colourDialogStartsFromColorAndKeepsItOnCancel)
{
    cd1.setColor(0xFFFFFF);
    dialogs.chooseColor(QColor(10, 20, 30)).cancelColor();
    cd1.ShowColor();
    // Red is in the low byte: 10 + 20 * 256 + 30 * 65536 = 1971210, or 0x1E140A.
    EXPECT_EQ(cd1.Color(), 10 | 20 << 8 | 30 << 16);
    cd1.ShowColor();
    EXPECT_EQ(cd1.Color(), 10 | 20 << 8 | 30 << 16);
    const std::vector<dialogs::ColorDialog> asked = dialogs.colorDialogs();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].initial, QColor(255, 255, 255));
    EXPECT_EQ(asked[1].initial, QColor(10, 20, 30));
}

// The flags an Open sets mean other things to a colour dialog elsewhere; here the
// mixer opens as it did before.
TEST_F(CommonDialogTest, colourDialogIgnoresTheFileDialogsFlags)
{
    const long both = cdlOFNOverwritePrompt | cdlOFNHideReadOnly;
    for (const long flags : {0L, cdlOFNOverwritePrompt, cdlOFNHideReadOnly, both}) {
        cd1.setFlags(flags);
        dialogs.cancelColor();
        cd1.ShowColor();
    }
    const std::vector<dialogs::ColorDialog> asked = dialogs.colorDialogs();
    ASSERT_EQ(asked.size(), 4u);
    for (std::size_t i = 0; i < asked.size(); ++i)
        EXPECT_TRUE(asked[i].fullOpen) << "dialog " << i;
}

TEST_F(CommonDialogTest, overwriteQuestionOnlyWhenAsked)
{
    cd1.setFlags(cdlOFNOverwritePrompt);
    dialogs.chooseFile("/tmp/x.col");
    cd1.ShowSave();
    EXPECT_TRUE(dialogs.fileDialogs()[0].confirmOverwrite);
}

} // namespace
} // namespace forms
