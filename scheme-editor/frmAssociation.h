#pragma once

// The file association: one row for ".col" files, ticked while any program is
// associated with them; OK associates them with Tavik when ticked and removes the
// association when not.

#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListView.h"

namespace tavik {

class frmAssociation : public forms::Form {
public:
    frmAssociation();

    forms::Label lblType{*this, "lblType"};
    forms::ListView lwType{*this, "lwType"};
    forms::ImageList imgList{*this, "imgList"};
    forms::CommandButton cmdOK{*this, "cmdOK"};
    // Not shown: Escape closes the dialog by it, as the close box does.
    forms::CommandButton cmdClose{*this, "cmdClose"};

    // The texts of "Czech", "English" or "Deutsch" and the "COL" row described in
    // that language; any other word leaves the created texts and adds the row
    // described in Czech.
    void ApplyLanguage(const QString& word);

    void cmdOK_Click();

protected:
    void Form_Load() override;
};

} // namespace tavik
