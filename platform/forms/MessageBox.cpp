/*
 * Splits one style number into buttons and an icon, shows the box through dialogs::host() and
 * turns the answer back into a vb constant. An unsupported button set raises its error before
 * anything is shown.
 */
#include "platform/forms/MessageBox.h"

#include "platform/dialogs/DialogHost.h"
#include "platform/forms/Errors.h"
#include "platform/forms/Program.h"

namespace forms {
namespace {

dialogs::Buttons buttonsOf(int style)
{
    // The low four bits hold the buttons and the next three the icon: 52 is 4 + 48, so 52 & 0xF
    // gives vbYesNo here and 52 & 0x70 gives vbExclamation in iconOf.
    switch (style & 0xF) {
    case vbOKOnly:
        return dialogs::Buttons::Ok;
    case vbOKCancel:
        return dialogs::Buttons::OkCancel;
    case vbYesNoCancel:
        return dialogs::Buttons::YesNoCancel;
    case vbYesNo:
        return dialogs::Buttons::YesNo;
    default:
        raiseError(errInvalidProcedureCall);
    }
}

dialogs::Icon iconOf(int style)
{
    switch (style & 0x70) {
    case vbCritical:
        return dialogs::Icon::Error;
    case vbQuestion:
        return dialogs::Icon::Question;
    case vbExclamation:
        return dialogs::Icon::Warning;
    case vbInformation:
        return dialogs::Icon::Information;
    default:
        return dialogs::Icon::None;
    }
}

int answerOf(dialogs::Answer answer)
{
    switch (answer) {
    case dialogs::Answer::Ok:
        return vbOK;
    case dialogs::Answer::Cancel:
        return vbCancel;
    case dialogs::Answer::Yes:
        return vbYes;
    case dialogs::Answer::No:
        return vbNo;
    }
    // Reached only by a value outside the enumerators, which counts as a cancel.
    return vbCancel;
}

} // namespace

int MsgBox(const QString& prompt, int buttons, const QString& title)
{
    dialogs::MessageBox box;
    box.buttons = buttonsOf(buttons);
    box.icon = iconOf(buttons);
    box.title = title.isEmpty() ? App::Title() : title;
    box.text = prompt;
    return answerOf(dialogs::host().message(box));
}

} // namespace forms
