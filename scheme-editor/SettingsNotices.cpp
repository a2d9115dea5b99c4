/*
 * Shows the notices taken from the registry layer as exclamation boxes, one after another in the
 * order they come. A flag kept for the whole run limits failed writes to a single box, while
 * broken files are not limited.
 */
#include "scheme-editor/SettingsNotices.h"

#include "scheme-editor/modReg.h"

#include "platform/forms/MessageBox.h"
#include "platform/win32/Registry.h"

namespace tavik {
namespace {

bool writeFailureTold = false;

void show(const SettingsNotice& notice)
{
    forms::MsgBox(notice.text, forms::vbExclamation, notice.title);
}

} // namespace

void TellSettingsNotices(const QString& language)
{
    for (const win32::RegistryNotice& notice : win32::takeRegistryNotices()) {
        switch (notice.kind) {
        case win32::RegistryNotice::Kind::BrokenFileKept:
            show(brokenSettingsNotice(language, notice.file));
            break;
        case win32::RegistryNotice::Kind::WriteFailed:
            if (!writeFailureTold)
                show(settingsWriteNotice(language, notice.file));
            // Stays set across calls until resetSettingsNotices clears it.
            writeFailureTold = true;
            break;
        }
    }
}

void resetSettingsNotices()
{
    writeFailureTold = false;
    // The result is dropped, so these notices are not shown.
    win32::takeRegistryNotices();
}

} // namespace tavik
