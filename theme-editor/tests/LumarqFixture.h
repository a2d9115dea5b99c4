#pragma once

#include "Printers.h"

#include "platform/dialogs/ScriptedDialogHost.h"
#include "theme-editor/Main.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace lumarq {

// A shown main window on the offscreen platform with scripted dialogs.
class LumarqFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new editor, shown and active, as at the program's start.
    void startEditor();

    // Clicks the centre of a colour-table cell.
    void clickCell(int row, int column);
    void doubleClickCell(int row, int column);
    void focusColorGrid();
    // A file in the test's own temporary folder.
    QString path(const QString& name) const;
    // The file a complete theme gives the slot of the row: a small picture or sound of
    // the slot's kind in the folder "res", named after the slot.
    QString resourceFile(int row) const;
    // Fills the title block and gives every slot its resource file, which is made
    // first: a theme that builds.
    void assignCompleteTheme(const QString& title);
    // Everything in the folder, hidden entries included, in byte order.
    QStringList entriesIn(const QString& folder) const;
    // The 8-character temporary folders left in the folder: none may remain.
    QStringList temporaryFoldersIn(const QString& folder) const;

    dialogs::ScriptedDialogHost dialogs_;
    QTemporaryDir folder_;
    std::unique_ptr<TMForm> form_;
};

} // namespace lumarq
