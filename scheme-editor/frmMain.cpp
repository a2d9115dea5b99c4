#include "scheme-editor/frmMain.h"

#include "scheme-editor/Module1.h"
#include "scheme-editor/SettingsNotices.h"

#include "platform/forms/Basic.h"
#include "platform/forms/Errors.h"

#include <QScopedValueRollback>

namespace tavik {
namespace {

// The client area at design, below the menu bar. The outer size (10425 x 8250 twips
// on the designer's desktop) follows from it and this desktop's frame and menu bar.
constexpr double DesignClientWidth = 10290;
constexpr double DesignClientHeight = 7545;

// The slowest processor that still flashes a clicked element by default.
constexpr int SlowProcessorMhz = 300;

} // namespace

frmMain::frmMain()
{
    // The layout sets the design's client area, which the load keeps with the menu
    // bar in place: the window is made at the size each paint puts back, since
    // resizing it inside its first paint left what the first activation changed in
    // the element list unpainted.
    createLayout();
    connectMenus();
    connectControls();
    connectPicking();
    connectPalettes();
}

void frmMain::connectMenus()
{
    mnuBlueIco.Click = [this] { mnuBlueIco_Click(); };
    mnuRedIco.Click = [this] { mnuRedIco_Click(); };
    mnuGreenIco.Click = [this] { mnuGreenIco_Click(); };
    mnuOtevritIco.Click = [this] { mnuOtevritIco_Click(); };
    mnuRecent1Ico.Click = [this] { mnuRecent1Ico_Click(); };
    mnuRecent2Ico.Click = [this] { mnuRecent2Ico_Click(); };
    mnuRecent3Ico.Click = [this] { mnuRecent3Ico_Click(); };
    mnuRecent4Ico.Click = [this] { mnuRecent4Ico_Click(); };
    mnuRecent5Ico.Click = [this] { mnuRecent5Ico_Click(); };
    mnuMobilExplorerIco.Click = [this] { mnuMobilExplorerIco_Click(); };
    mnuUlozitIco.Click = [this] { mnuUlozitIco_Click(); };
    mnuSaveAsIco.Click = [this] { mnuSaveAsIco_Click(); };
    mnuKonecIco.Click = [this] { mnuKonecIco_Click(); };
    mnuUndoIco.Click = [this] { mnuUndoIco_Click(); };
    mnuRedoIco.Click = [this] { mnuRedoIco_Click(); };
    mnuCzechIco.Click = [this] { mnuCzechIco_Click(); };
    mnuEnglishIco.Click = [this] { mnuEnglishIco_Click(); };
    mnuDeutschIco.Click = [this] { mnuDeutschIco_Click(); };
    mnuAsoIco.Click = [this] { mnuAsoIco_Click(); };
    mnuSecureIco.Click = [this] { mnuSecureIco_Click(); };
    mnuFlashIco.Click = [this] { mnuFlashIco_Click(); };
    mnuLinksIco.Click = [this] { mnuLinksIco_Click(); };
    mnuAboutIco.Click = [this] { mnuAboutIco_Click(); };
}

void frmMain::connectControls()
{
    txtName.Change = [this] { txtName_Change(); };
    connectElementList();
}

// The pixel fill needs no preparing: it picks its vector code by itself.
void frmMain::Form_Load()
{
    SetFormCaptions(Language);
    SetElementNames(Language);
    // Set up quietly: no preview is drawn and nothing is marked modified. Writing
    // the names has put the setting-up mark on.
    ProjectOpen = false;
    mnuBlueIco_Click();
    ProjectOpen = true;
}

// Any change of size is undone.
void frmMain::Form_Paint()
{
    keepDesignSize();
}

// The layout is made for the design's client area, whatever the frame and the menu
// bar take around it.
void frmMain::keepDesignSize()
{
    setWidth(DesignClientWidth + Width() - ScaleWidth());
    setHeight(DesignClientHeight + Height() - ScaleHeight());
}

// Each step that fails is skipped and the next one runs. Only the first activation
// works: the later ones follow a dialog closing, or the splash window going away.
void frmMain::Form_Activate()
{
    forms::resumeNext([] { forms::DoEvents(); });
    if (DialogShown || activated_)
        return;
    activated_ = true;
    forms::resumeNext([this] { cmdRefresh_Click(); });
    forms::resumeNext([this] { InitMenu(); });
    // The menus the control draws may make the bar taller; resized here rather than
    // in a paint.
    forms::resumeNext([this] { keepDesignSize(); });
    forms::resumeNext([this] {
        if (forms::IsNumeric(CpuSpeed) && forms::CLng(CpuSpeed) <= SlowProcessorMhz)
            chkBlink.setValue(forms::vbUnchecked);
    });
    if (!forms::Command().isEmpty() && !openCommandLineFile())
        return;
    Modified = false;
}

// The file named on the command line, quoted or not; False when it was not opened.
bool frmMain::openCommandLineFile()
{
    QString path = forms::Command();
    if (path.startsWith(u'"'))
        path = path.mid(1, path.size() - 2);
    bool proceed = false;
    forms::resumeNext([this, &proceed] { proceed = TestMakeProject(); });
    if (!proceed)
        return false;
    forms::resumeNext([this] { DisableUndoRedo(); });
    forms::resumeNext([this, &proceed, &path] { proceed = LoadScheme(path); });
    if (!proceed)
        return false;
    forms::resumeNext([this] { UpdateRecentMenu(); });
    CurrentFile = path;
    lblFile.setCaption(forms::GetFileName(path));
    TellSettingsNotices(Language);
    return true;
}

void frmMain::mnuKonecIco_Click()
{
    Unload();
}

// Every way of closing the window comes here (File > Exit, Ctrl+Q, the close box, the
// window menu), so unsaved changes are asked about once, as Open asks. A language
// word without texts asks in Czech, as the window was created: the program must not
// refuse to end without a word.
void frmMain::Form_Unload(int& Cancel)
{
    if (ending_ || !Modified)
        return;
    const QScopedValueRollback<bool> asking(exiting_, true);
    if (!askToSave(*boxTexts()))
        Cancel = 1;
}

// The commands and steps below come with their parts of the editor.


} // namespace tavik
