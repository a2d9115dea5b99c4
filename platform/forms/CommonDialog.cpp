/*
 * Each dialog is a request filled from the properties, handed to the dialog host and answered with
 * a value or nothing. Open and Save share one path, and every Cancel ends in cancelled(), which
 * raises an error or returns quietly.
 */
#include "platform/forms/CommonDialog.h"

#include "platform/dialogs/DialogHost.h"

namespace forms {

CommonDialog::CommonDialog(Container& container, QString name, std::optional<int> index)
    : Control(container, std::move(name), index, nullptr)
{
}

void CommonDialog::setFileName(const QString& fileName)
{
    fileName_ = fileName;
    // A name set by the program also becomes the next proposal, replacing the path last chosen.
    proposal_ = fileName;
}

void CommonDialog::ShowOpen()
{
    showFile(false);
}

void CommonDialog::ShowSave()
{
    showFile(true);
}

void CommonDialog::ShowColor()
{
    dialogs::ColorDialog request;
    request.initial = qColorOf(color_);
    const std::optional<QColor> chosen = dialogs::host().color(request);
    if (!chosen)
        return cancelled();
    color_ = colorValueOf(*chosen);
}

void CommonDialog::showFile(bool save)
{
    dialogs::FileDialog request;
    request.mode = save ? dialogs::FileDialog::Mode::Save : dialogs::FileDialog::Mode::Open;
    request.title = title_;
    request.filter = filter_;
    request.fileName = proposal_;
    request.confirmOverwrite = save && (flags_ & cdlOFNOverwritePrompt) != 0;
    const std::optional<QString> chosen = dialogs::host().file(request);
    // An empty path counts as Cancel.
    if (!chosen || chosen->isEmpty()) {
        // Cleared before cancelled(), which may throw and would otherwise leave the old path
        // readable.
        fileName_.clear();
        return cancelled();
    }
    fileName_ = *chosen;
    proposal_ = *chosen;
}

void CommonDialog::cancelled()
{
    if (cancelError_)
        raiseError(errCancelSelected, QStringLiteral("CommonDialog"));
}

} // namespace forms
