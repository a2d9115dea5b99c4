#pragma once

// The common dialog: one object for the Open, Save As and colour dialogs, shown
// through the dialog seam (dialogs::host()).
//
// FileName is the result, and the path last chosen is the next dialog's proposal.
// Cancel never yields a path: with CancelError it raises error 32755, otherwise
// FileName reads "" afterwards; either way the proposal stays. The colour dialog
// starts from Color and leaves it as it was on Cancel. CancelError is kept until the
// program changes it, for every later dialog.

#include "platform/forms/Control.h"

namespace forms {

// File dialog flags; the others have no effect here.
constexpr long cdlOFNOverwritePrompt = 0x2;
constexpr long cdlOFNHideReadOnly = 0x4;

class CommonDialog : public Control {
public:
    CommonDialog(Container& container, QString name, std::optional<int> index = std::nullopt);

    QString DialogTitle() const { return title_; }
    void setDialogTitle(const QString& title) { title_ = title; }
    // "description|patterns" pairs, patterns separated by ";".
    QString Filter() const { return filter_; }
    void setFilter(const QString& filter) { filter_ = filter; }
    long Flags() const { return flags_; }
    void setFlags(long flags) { flags_ = flags; }
    bool CancelError() const { return cancelError_; }
    void setCancelError(bool cancelError) { cancelError_ = cancelError; }
    QString FileName() const { return fileName_; }
    void setFileName(const QString& fileName);
    long Color() const { return color_; }
    void setColor(long colour) { color_ = colour; }

    void ShowOpen();
    void ShowSave();
    void ShowColor();

private:
    void showFile(bool save);
    void cancelled();

    QString title_;
    QString filter_;
    long flags_ = 0;
    bool cancelError_ = false;
    QString fileName_;
    QString proposal_;
    long color_ = 0;
};

} // namespace forms
