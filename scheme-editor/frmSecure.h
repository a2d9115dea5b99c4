#pragma once

// The safe scheme's help: what the option protects, and the elements it still lets
// the user make transparent, as the element list names them.

#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/Line.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/PictureBox.h"

namespace tavik {

struct SecureTexts;

class frmSecure : public forms::Form {
public:
    frmSecure();

    forms::PictureBox Picture1{*this, "Picture1"};
    forms::Label lblText{*this, "lblText"};
    forms::Label lblPrvky{*this, "lblPrvky"};
    forms::ListBox lstSecure{*this, "lstSecure"};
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
    void showTexts(const SecureTexts& texts);
};

} // namespace tavik
