#include "scheme-editor/QtLanguage.h"

#include "scheme-editor/Module1.h"

#include "platform/dialogs/QtTranslation.h"

namespace tavik {

// A translation that is not installed leaves Qt's English: nothing to tell the user.
void useQtLanguage(const QString& word)
{
    const std::optional<InterfaceLanguage> language = interfaceLanguage(word);
    if (language == InterfaceLanguage::English)
        dialogs::useQtTranslation(QString());
    else
        dialogs::useQtTranslation(language == InterfaceLanguage::Deutsch ? QStringLiteral("de") : QStringLiteral("cs"));
}

} // namespace tavik
