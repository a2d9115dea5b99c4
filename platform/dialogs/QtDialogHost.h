#pragma once

#include "platform/dialogs/DialogHost.h"

#include <QString>
#include <QStringList>

namespace dialogs {

// Shows Qt's message boxes, file dialogs and colour dialog, parented to the active window.
class QtDialogHost : public DialogHost {
public:
    QtDialogHost(); // installs itself
    ~QtDialogHost() override;

    Answer message(const MessageBox& box) override;
    std::optional<QString> file(const FileDialog& dialog) override;
    std::optional<QColor> color(const ColorDialog& dialog) override;

private:
    // Where a file dialog that is given no folder opens: the folder of the file last
    // chosen, however it was chosen (a path typed whole included).
    QString lastFolder_;
};

// "Graphics (GIF, JPEG)|*.gif; *.jpg|All|*" as Qt name filters. Each pattern is also
// offered in capitals, since the originals matched file names without regard to case.
QStringList qtNameFilters(const QString& filter);

} // namespace dialogs
