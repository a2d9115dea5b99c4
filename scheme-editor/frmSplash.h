#pragma once

// The splash window, Tavik's start-up form. Its first activation runs the start-up
// in order: the processor, the first-run language choice, the language, the display
// depth test, the previews' hit map (frmSplash_HitMap.cpp), then the main window is
// shown and the splash goes.

#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/ProgressBar.h"

namespace tavik {

class frmSplash : public forms::Form {
public:
    frmSplash();

    forms::PictureBox Picture1{*this, "Picture1"};
    forms::Frame Frame1{*this, "Frame1"};
    forms::Label Label3{Frame1, "Label3"};
    forms::Label Label4{Frame1, "Label4"};
    forms::Label Label5{Frame1, "Label5"};
    forms::Label lblLevel{Frame1, "lblLevel"};
    forms::Label lblRevision{Frame1, "lblRevision"};
    forms::Label lblRychlost{Frame1, "lblRychlost"};
    forms::PictureBox picZdroj{*this, "picZdroj"};
    forms::ProgressBar pb1{*this, "pb1"};
    forms::Label lblInfo{*this, "lblInfo"};

    // The texts of the start-up steps, empty until ApplySplashTexts fills them.
    QString MsgReadRegistry;
    QString MsgBuildMap;
    QString MsgTestColour;
    QString MsgColourDepth;
    QString MsgErrorTitle;

    // Fills the five texts for "Czech", "English" or "Deutsch"; any other word
    // leaves them as they are.
    void ApplySplashTexts(const QString& word);

    // The steps of the start-up.
    void CheckFirstRun();
    void LoadLanguage();
    // False when the display has fewer than 16 bits per pixel: the message has been
    // shown and the program ends.
    bool TestColourDepth();
    void ApplyMainMenuTexts();
    void LoadRecentFiles();
    void BuildHitMap();

protected:
    void Form_Activate() override;

private:
    void createLayout();
    void showProcessor();

    bool started_ = false;
};

} // namespace tavik
