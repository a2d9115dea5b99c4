#pragma once

#include <QColor>
#include <QString>

#include <optional>

namespace dialogs {

enum class Icon { None, Error, Warning, Information, Question };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

struct MessageBox {
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    QString title; // empty: the host's usual caption for the icon
    QString text;
};

struct FileDialog {
    enum class Mode { Open, Save };
    Mode mode = Mode::Open;
    QString title;
    // As the programs give it: description "|" patterns ["|" description "|" patterns ...],
    // patterns separated by ";" with optional blanks, for example "Graphics (GIF, JPEG)|*.gif; *.jpg".
    QString filter;
    QString defaultExtension; // with or without the leading dot; empty for none
    QString fileName;         // proposed path or name; empty for none
    bool confirmOverwrite = false; // Save: ask before replacing an existing file
    bool mustExist = true;         // Open: the chosen file must exist
};

struct ColorDialog {
    QColor initial;
    bool fullOpen = true; // the custom-colour part shown from the start
};

// Every modal dialog the programs show goes through the current host, so tests can
// answer them and record what was asked.
class DialogHost {
public:
    virtual ~DialogHost() = default;

    // Closing the box without a button answers Cancel where there is one, else No,
    // else Ok.
    virtual Answer message(const MessageBox& box) = 0;
    // The chosen path, or nothing when cancelled.
    virtual std::optional<QString> file(const FileDialog& dialog) = 0;
    // The chosen colour, or nothing when cancelled.
    virtual std::optional<QColor> color(const ColorDialog& dialog) = 0;
};

// The host in use. Until one is installed every call fails loudly, so that a test
// cannot show a real dialog by accident and a program cannot forget to install one.
DialogHost& host();
void setHost(DialogHost* host);

// Shorthands used by the programs.
Answer message(Icon icon, Buttons buttons, const QString& text, const QString& title = {});
inline void showError(const QString& text) { message(Icon::Error, Buttons::Ok, text); }

// Windows-style default extension: appended to a chosen name that has none.
QString withDefaultExtension(const QString& path, const QString& defaultExtension);

} // namespace dialogs
