/*
 * Answers dialog requests with real Qt dialogs, each run modally, so a call returns only once the
 * user has finished. A request's fields are translated into Qt's settings, the dialog is executed,
 * and its result is mapped back to the neutral answer types. The host installs itself on
 * construction, and remembers between file dialogs the folder of the last accepted choice.
 */
#include "platform/dialogs/QtDialogHost.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace dialogs {
namespace {

QString defaultTitle(Icon icon)
{
    switch (icon) {
    case Icon::Error:
        return QStringLiteral("Error");
    case Icon::Warning:
        return QStringLiteral("Warning");
    case Icon::Information:
        return QStringLiteral("Information");
    case Icon::Question:
        return QStringLiteral("Confirm");
    case Icon::None:
        break;
    }
    return QApplication::applicationDisplayName();
}

QMessageBox::Icon qtIcon(Icon icon)
{
    switch (icon) {
    case Icon::Error:
        return QMessageBox::Critical;
    case Icon::Warning:
        return QMessageBox::Warning;
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QWidget* dialogParent()
{
    // An open modal dialog comes before the active window, so a box raised from inside a dialog is
    // parented to that dialog and not to the window behind it.
    return QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                             : QApplication::activeWindow();
}

} // namespace

QtDialogHost::QtDialogHost()
{
    // The colour dialog's custom colours start white.
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        QColorDialog::setCustomColor(i, Qt::white);
    setHost(this);
}

QtDialogHost::~QtDialogHost()
{
    // No earlier host is put back: after this, host() aborts until another one is installed.
    setHost(nullptr);
}

Answer QtDialogHost::message(const MessageBox& box)
{
    QString text = box.text;
    // The pairs must be replaced first. Otherwise the "\r" of each "\r\n" would become a line
    // break of its own and the text would show doubled breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    QMessageBox dialog(qtIcon(box.icon), box.title.isEmpty() ? defaultTitle(box.icon) : box.title,
                       text, QMessageBox::NoButton, dialogParent());
    QMessageBox::StandardButton escape = QMessageBox::Ok;
    switch (box.buttons) {
    case Buttons::Ok:
        dialog.setStandardButtons(QMessageBox::Ok);
        break;
    case Buttons::OkCancel:
        dialog.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        escape = QMessageBox::Cancel;
        break;
    case Buttons::YesNo:
        dialog.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        escape = QMessageBox::No;
        break;
    case Buttons::YesNoCancel:
        dialog.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        escape = QMessageBox::Cancel;
        break;
    }
    // Qt presses this button for the Escape key and the window's close button, which is how
    // closing the box gives the answer the interface promises for each button set.
    dialog.setEscapeButton(escape);
    const int result = dialog.exec();
    switch (result) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    case QMessageBox::Ok:
        return Answer::Ok;
    default:
        break;
    }
    return escape == QMessageBox::Ok ? Answer::Ok : escape == QMessageBox::No ? Answer::No : Answer::Cancel;
}

QStringList qtNameFilters(const QString& filter)
{
    QStringList filters;
    const QStringList parts = filter.split(u'|');
    // Parts are taken in twos, description then patterns. A last description without patterns is
    // dropped, and an empty filter gives an empty list.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (QString pattern : parts.at(i + 1).split(u';', Qt::SkipEmptyParts)) {
            pattern = pattern.trimmed();
            if (pattern.isEmpty())
                continue;
            patterns << pattern;
            // A pattern without lower-case letters, such as "*", equals its capitals and is listed
            // once.
            if (pattern.toUpper() != pattern)
                patterns << pattern.toUpper();
        }
        // The two-argument arg() fills both places in one pass, so a "%2" inside a description
        // isn't replaced.
        filters << QStringLiteral("%1 (%2)").arg(parts.at(i), patterns.join(u' '));
    }
    return filters;
}

std::optional<QString> QtDialogHost::file(const FileDialog& request)
{
    QFileDialog dialog(dialogParent(), request.title);
    const bool save = request.mode == FileDialog::Mode::Save;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save || !request.mustExist ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!request.confirmOverwrite)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QStringList filters = qtNameFilters(request.filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    QString suffix = request.defaultExtension;
    if (suffix.startsWith(u'.'))
        suffix.remove(0, 1);
    dialog.setDefaultSuffix(suffix);
    const QFileInfo proposed(request.fileName);
    // Only a name with a "/" brings its own folder. A bare name or none uses the remembered one,
    // and before any choice was made Qt's own default applies.
    if (request.fileName.contains(u'/'))
        dialog.setDirectory(proposed.absolutePath());
    else if (!lastFolder_.isEmpty())
        dialog.setDirectory(lastFolder_);
    // Just the name is selected, since the folder was set above.
    if (!request.fileName.isEmpty())
        dialog.selectFile(proposed.fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString chosen = dialog.selectedFiles().constFirst();
    // Reached only after acceptance, so a cancelled dialog leaves the remembered folder as it was.
    lastFolder_ = QFileInfo(chosen).absolutePath();
    return chosen;
}

std::optional<QColor> QtDialogHost::color(const ColorDialog& request)
{
    QColorDialog dialog(request.initial, dialogParent());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedColor();
}

} // namespace dialogs
