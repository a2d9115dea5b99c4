#include "platform/dialogs/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace dialogs {

bool useQtTranslation(const QString& language)
{
    // Owned by the application, so that it goes with it.
    static QPointer<QTranslator> installed;
    static QString installedLanguage;
    // Asked again for what is in place (each start asks twice): nothing is loaded again.
    if (installed ? installedLanguage == language : language.isEmpty())
        return true;
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed.data();
    }
    if (language.isEmpty())
        return true;
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
    installedLanguage = language;
    return true;
}

} // namespace dialogs
