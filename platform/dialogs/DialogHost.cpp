/*
 * Keeps one process-wide pointer to the installed dialog host, which the free functions send
 * requests through. The pointer isn't owned: a host must outlive its installation or uninstall
 * itself first.
 */
#include "platform/dialogs/DialogHost.h"

#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

namespace dialogs {
namespace {

DialogHost* current = nullptr;

} // namespace

DialogHost& host()
{
    if (!current) {
        std::fputs("dialogs: no dialog host installed\n", stderr);
        std::abort();
    }
    return *current;
}

void setHost(DialogHost* host)
{
    current = host;
}

Answer message(Icon icon, Buttons buttons, const QString& text, const QString& title)
{
    return host().message(MessageBox{icon, buttons, title, text});
}

QString withDefaultExtension(const QString& path, const QString& defaultExtension)
{
    QString extension = defaultExtension;
    if (extension.startsWith(u'.'))
        extension.remove(0, 1);
    // Any suffix counts, so "v1.2" already has "2" and stays unchanged.
    if (path.isEmpty() || extension.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + u'.' + extension;
}

} // namespace dialogs
