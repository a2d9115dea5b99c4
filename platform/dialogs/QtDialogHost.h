#pragma once

#include "platform/dialogs/DialogHost.h"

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
};

// "Graphics (GIF, JPEG)|*.gif; *.jpg|All|*" as Qt name filters. Each pattern is also
// offered in capitals, since the originals matched file names without regard to case.
QStringList qtNameFilters(const QString& filter);

} // namespace dialogs
