#pragma once

#include <QString>

namespace dialogs {

// Qt's own texts (the buttons of message boxes, the file and colour dialogs) in the
// language of the code ("cs", "de", "ru"), from Qt's installed translations; an empty
// code gives Qt's own English back. Each call replaces the one before. False when no
// translation for the code is installed: the texts are then English.
bool useQtTranslation(const QString& language);

} // namespace dialogs
