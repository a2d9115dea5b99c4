#pragma once

// Flash on select's help: the advice for slow processors, and this processor's clock
// on a gauge up to 4 GHz.

#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/Line.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/ProgressBar.h"

namespace tavik {

struct FlashTexts;

class frmFlash : public forms::Form {
public:
    frmFlash();

    forms::PictureBox Picture1{*this, "Picture1"};
    forms::Label lblText{*this, "lblText"};
    forms::Label lblPC{*this, "lblPC"};
    forms::Label lblSpeed{*this, "lblSpeed"};
    forms::ProgressBar pb1{*this, "pb1"};
    forms::Label Label3{*this, "Label3"};
    forms::Label Label5{*this, "Label5"};
    forms::Label Label4{*this, "Label4"};
    forms::Label lblOmluva{*this, "lblOmluva"};
    forms::CommandButton cmdOK{*this, "cmdOK"};
    forms::Line Line1{*this, "Line1"};
    forms::Line Line2{*this, "Line2"};

    // The texts of "Czech", "English" or "Deutsch"; any other word keeps the design's.
    void ApplyLanguage(const QString& word);

    void cmdOK_Click();

protected:
    void Form_Load() override;

private:
    void showTexts(const FlashTexts& texts);
};

} // namespace tavik
