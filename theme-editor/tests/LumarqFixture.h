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

    // Clicks the centre of a colour-table cell.
    void clickCell(int row, int column);
    void doubleClickCell(int row, int column);
    void focusColorGrid();
    // A file in the test's own temporary folder.
    QString path(const QString& name) const;

    dialogs::ScriptedDialogHost dialogs_;
    QTemporaryDir folder_;
    std::unique_ptr<TMForm> form_;
};

} // namespace lumarq
