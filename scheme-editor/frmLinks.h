#pragma once

// The links: the home page and the makers' mail address, each opened by a click.

#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/Line.h"

namespace tavik {

class frmLinks : public forms::Form {
public:
    frmLinks();

    forms::Label lblHome{*this, "lblHome"};
    forms::Label lblWeb{*this, "lblWeb"};
    forms::Label lblEmail{*this, "lblEmail"};
    forms::Label lblPosta{*this, "lblPosta"};
    forms::CommandButton cmdOK{*this, "cmdOK"};
    forms::Line Line1{*this, "Line1"};
    forms::Line Line2{*this, "Line2"};

    // The texts of "Czech", "English" or "Deutsch"; any other word keeps the design's.
    // The address follows its label whatever the label's length.
    void ApplyLanguage(const QString& word);

    void lblWeb_Click();
    void lblPosta_Click();
    void cmdOK_Click();

protected:
    void Form_Load() override;
};

} // namespace tavik
