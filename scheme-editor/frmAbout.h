#pragma once

// The About dialog: the program's title, version and terms of use, and a notice
// whose click opens the home page.

#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/Line.h"
#include "platform/forms/PictureBox.h"

namespace tavik {

struct AboutTexts;

class frmAbout : public forms::Form {
public:
    frmAbout();

    forms::PictureBox Picture1{*this, "Picture1"};
    forms::PictureBox Picture2{*this, "Picture2"};
    forms::Label lblTitle{*this, "lblTitle"};
    forms::Label lblVersion{*this, "lblVersion"};
    forms::Label lblMobil{*this, "lblMobil"};
    forms::Label lblSpy{*this, "lblSpy"};
    forms::Label lblDescription{*this, "lblDescription"};
    forms::Label lblOmluva{*this, "lblOmluva"};
    forms::Label lblCopy{*this, "lblCopy"};
    forms::CommandButton cmdOK{*this, "cmdOK"};
    forms::Line Line1{*this, "Line1"};
    forms::Line Line2{*this, "Line2"};
    forms::Line Line3{*this, "Line3"};
    forms::Line Line4{*this, "Line4"};

    // The texts of "Czech", "English" or "Deutsch"; any other word keeps the design's.
    void ApplyLanguage(const QString& word);

    void lblCopy_Click();
    void cmdOK_Click();

protected:
    void Form_Load() override;

private:
    void showTexts(const AboutTexts& texts);
};

} // namespace tavik
