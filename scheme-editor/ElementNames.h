#pragma once

// The names of the 60 colour elements in the interface languages, as the element
// list shows them: "01 - Font display date / time".

#include "scheme-editor/Module1.h"

#include <QString>

namespace tavik {

// The row text of element 1 to 60; a reserved element is named as reserved in the
// language ("08 - ???").
QString elementName(InterfaceLanguage language, int element);

} // namespace tavik
