/*
 * Checks the Qt translation switch, the scripted host, the extension and filter helpers, and the
 * folder that Qt's file dialog opens in. A host installs itself when constructed, so the scripted
 * tests make their requests through dialogs::message() and dialogs::host() and then inspect the
 * local host object. The translation and the current host are shared by the whole process, so what
 * one test leaves installed is what the next one meets. The last test runs a real modal dialog,
 * answered from a timer while the host's call blocks.
 */
#include "platform/dialogs/QtDialogHost.h"
#include "platform/dialogs/QtTranslation.h"
#include "platform/dialogs/ScriptedDialogHost.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

using dialogs::Answer;
using dialogs::Buttons;
using dialogs::Icon;

// Qt's own text of a Cancel button, as a message box takes it.
QString cancelOfAMessageBox()
{
    // The box is never shown. A new one for each call takes its button text from the translator in
    // place at that moment.
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Cancel);
    return box.button(QMessageBox::Cancel)->text();
}

TEST(QtTranslation, QtsOwnTextsFollowTheLanguage)
{
    const struct {
        const char* code;
        const char* cancel;
    } cases[] = {{"cs", "Zrušit"}, {"de", "Abbrechen"}, {"ru", "Отмена"}};
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // One missing translation skips the whole test, before any translator is installed.
    for (const auto& c : cases)
        if (!QFile::exists(folder + "/qtbase_" + c.code + ".qm"))
            GTEST_SKIP() << "Qt's translations are not installed in " << folder.toStdString();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        ASSERT_TRUE(dialogs::useQtTranslation(c.code));
        // The lookup is checked by itself first, then through a real button, which shows that
        // widgets use it too.
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString::fromUtf8(c.cancel));
        EXPECT_EQ(cancelOfAMessageBox(), QString::fromUtf8(c.cancel));
    }
    EXPECT_TRUE(dialogs::useQtTranslation({}));
    EXPECT_EQ(cancelOfAMessageBox(), "Cancel");
    // German goes in first so that the failing call has something to remove: the old translator is
    // dropped before the new one is loaded. This also leaves the texts English for later tests.
    ASSERT_TRUE(dialogs::useQtTranslation("de"));
    EXPECT_FALSE(dialogs::useQtTranslation("xx")) << "no such translation";
    EXPECT_EQ(cancelOfAMessageBox(), "Cancel") << "the one before is gone all the same";
}

TEST(ScriptedDialogHost, AnswersInOrderAndRecords)
{
    dialogs::ScriptedDialogHost host;
    // Queued in the order of the requests below, since a reply of another kind at the front would
    // not be used.
    host.answer(Answer::Yes).chooseFile("/tmp/a.qxe").cancelColor();
    EXPECT_EQ(dialogs::message(Icon::Question, Buttons::YesNoCancel, "Save?"), Answer::Yes);
    EXPECT_EQ(dialogs::host().file({dialogs::FileDialog::Mode::Save, "Save As", "A|*.a", ".a", "", true, true}),
              std::optional<QString>("/tmp/a.qxe"));
    EXPECT_EQ(dialogs::host().color({Qt::red, true}), std::nullopt);
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.messages()[0].text, "Save?");
    EXPECT_EQ(host.messages()[0].buttons, Buttons::YesNoCancel);
    ASSERT_EQ(host.fileDialogs().size(), 1u);
    EXPECT_EQ(host.fileDialogs()[0].title, "Save As");
    EXPECT_EQ(host.unexpected(), 0);
}

TEST(ScriptedDialogHost, UnscriptedRequestIsClosedAndCounted)
{
    dialogs::ScriptedDialogHost host;
    // With nothing queued the box counts as closed: Cancel where there is one, otherwise No.
    EXPECT_EQ(dialogs::message(Icon::Question, Buttons::YesNoCancel, "?"), Answer::Cancel);
    EXPECT_EQ(dialogs::message(Icon::Question, Buttons::YesNo, "?"), Answer::No);
    host.answer(Answer::Yes);
    EXPECT_EQ(dialogs::host().file({}), std::nullopt); // a file request meets a message reply
    // Two requests without a reply and one mismatch make three. The mismatched reply stays in the
    // queue, so one is still pending.
    EXPECT_EQ(host.unexpected(), 3);
    EXPECT_EQ(host.pending(), 1u);
}

TEST(ScriptedDialogHost, NestedHostRestoresThePrevious)
{
    dialogs::ScriptedDialogHost outer;
    {
        dialogs::ScriptedDialogHost inner;
        EXPECT_EQ(&dialogs::host(), &inner);
    }
    EXPECT_EQ(&dialogs::host(), &outer);
}

TEST(DefaultExtension, AppendedOnlyToANameWithoutOne)
{
    EXPECT_EQ(dialogs::withDefaultExtension("/x/Night", ".wtz"), "/x/Night.wtz");
    EXPECT_EQ(dialogs::withDefaultExtension("/x/Night.wtz", ".wtz"), "/x/Night.wtz");
    EXPECT_EQ(dialogs::withDefaultExtension("/x/Night.zip", "wtz"), "/x/Night.zip");
    // An empty path, as from a cancelled choice, must not turn into a bare ".wtz".
    EXPECT_EQ(dialogs::withDefaultExtension("", ".wtz"), "");
}

TEST(QtNameFilters, TranslatesTheProgramsFilters)
{
    EXPECT_EQ(dialogs::qtNameFilters("Graphics (GIF, JPEG)|*.gif; *.jpg"),
              QStringList{"Graphics (GIF, JPEG) (*.gif *.GIF *.jpg *.JPG)"});
    // A pattern without letters, such as "*", is the same in capitals and is listed once.
    EXPECT_EQ(dialogs::qtNameFilters("A|*.qxe|All files|*"),
              (QStringList{"A (*.qxe *.QXE)", "All files (*)"}));
}

// Shows the request in Qt's file dialog, notes the folder it opens in and accepts the
// file name given, as a user typing it would.
QString openedFolder(dialogs::QtDialogHost& host, const dialogs::FileDialog& request, const QString& typed,
                     std::optional<QString>& chosen)
{
    QString folder;
    // Captured by reference so that it can schedule itself again; it stays alive because
    // host.file() returns only after the dialog closes.
    std::function<void()> answer = [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return QTimer::singleShot(10, answer); // not shown yet
        // Read before a name is entered, since accepting a path elsewhere could change it.
        folder = dialog->directory().absolutePath();
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        // Without this field nothing could be typed, so the dialog is closed to keep the test from
        // hanging.
        if (!name)
            return dialog->reject();
        name->setText(typed);
        QMetaObject::invokeMethod(dialog, "accept");
    };
    // Must be scheduled before host.file(), which blocks in the dialog's own event loop.
    QTimer::singleShot(0, answer);
    chosen = host.file(request);
    return folder;
}

TEST(QtDialogHost, AFileDialogWithoutAFolderOpensWhereTheLastOneChose)
{
    QTemporaryDir first;
    QTemporaryDir second;
    ASSERT_TRUE(first.isValid() && second.isValid());
    // If both were the same folder, opening in the current one would look like remembering.
    ASSERT_NE(QDir::currentPath(), first.path());
    dialogs::QtDialogHost host;
    dialogs::FileDialog save;
    save.mode = dialogs::FileDialog::Mode::Save;
    save.confirmOverwrite = false;

    std::optional<QString> chosen;
    openedFolder(host, save, first.filePath("Night.qxe"), chosen);
    ASSERT_EQ(chosen, first.filePath("Night.qxe"));

    // A bare name proposed, as for a build: the folder of the last choice.
    save.fileName = "Night.wtz";
    // Opens in first, remembered from the call above; the full path typed then moves the memory to
    // second.
    EXPECT_EQ(openedFolder(host, save, second.filePath("Night.wtz"), chosen), first.path());
    EXPECT_EQ(chosen, second.filePath("Night.wtz"));
    // A path proposed still opens in its own folder.
    save.fileName = first.filePath("Night.qxe");
    // The proposed path wins over the remembered second, and choosing it makes first the last
    // folder again, which the next call relies on.
    EXPECT_EQ(openedFolder(host, save, first.filePath("Night.qxe"), chosen), first.path());
    save.fileName.clear();
    EXPECT_EQ(openedFolder(host, save, second.filePath("x.ykm"), chosen), first.path());
}

} // namespace
