#pragma once

// The language window: asked once, before any other text, when no interface
// language is stored. Its texts are the same in every language.

#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"

namespace tavik {

class frmLanguage : public forms::Form {
public:
    frmLanguage();

    forms::Frame Frame1{*this, "Frame1"};
    forms::CommandButton cmdCzech{Frame1, "cmdCzech"};
    forms::CommandButton cmdEnglish{Frame1, "cmdEnglish"};
    forms::CommandButton cmdDeutsch{Frame1, "cmdDeutsch"};
    // Not shown: Escape closes the window by it without a choice, as the close box does.
    forms::CommandButton cmdClose{*this, "cmdClose"};

    // Empties the five stored recent files: the new language's "none" texts show then.
    void ResetRecentFiles();

private:
    void cmdCzech_Click();
    void cmdEnglish_Click();
    void cmdDeutsch_Click();
    void choose(const QString& word);
};

} // namespace tavik
