// The main window's dialogs: About, the helps of the safe scheme and of flash on
// select, the links and the file association; and File > "Y44 Explorer", which
// hands the phone maker's PC-suite folder to Windows Explorer.

#include "scheme-editor/frmMain.h"

#include "scheme-editor/DialogDesign.h"
#include "scheme-editor/Module1.h"
#include "scheme-editor/frmAbout.h"
#include "scheme-editor/frmAssociation.h"
#include "scheme-editor/frmFlash.h"
#include "scheme-editor/frmLinks.h"
#include "scheme-editor/frmSecure.h"

#include "platform/forms/Errors.h"
#include "platform/forms/MessageBox.h"
#include "platform/forms/Shell.h"

namespace tavik {
namespace {

// The PC suite's folder lies inside My Computer.
const QString PhoneSuiteCommand = QStringLiteral("explorer.exe ::{20D04FE0-3AEA-1069-A2D8-08002B30309D}\\::");

struct ExplorerMissing {
    const char* text;
    const char* title;
};

constexpr std::array<ExplorerMissing, 3> ExplorerMissingTexts{{
    {"Y44 Explorer otevírá složku PC sady výrobce telefonu v Průzkumníku Windows, který v tomto systému není.",
        "Chyba"},
    {"Y44 Explorer opens the phone maker's PC suite folder in Windows Explorer, which this system does not have.",
        "Error"},
    {"Y44 Explorer öffnet den Ordner der PC-Suite des Telefonherstellers im Windows-Explorer, den es auf diesem "
     "System nicht gibt.",
        "Fehler"},
}};

// Once a dialog has been shown, the window's activation leaves the scheme as it is.
template <class Dialog>
void showDialog()
{
    DialogShown = true;
    forms::form<Dialog>().Show(forms::vbModal);
}

} // namespace

void frmMain::mnuAboutIco_Click()
{
    showDialog<frmAbout>();
}

void frmMain::mnuSecureIco_Click()
{
    showDialog<frmSecure>();
}

void frmMain::mnuFlashIco_Click()
{
    showDialog<frmFlash>();
}

void frmMain::mnuLinksIco_Click()
{
    showDialog<frmLinks>();
}

void frmMain::mnuAsoIco_Click()
{
    showDialog<frmAssociation>();
}

// Where there is no Windows Explorer to start, the user is told so rather than left
// with a command that did nothing; in Czech, as every window's texts are, for a
// language word other than the three.
void frmMain::mnuMobilExplorerIco_Click()
{
    forms::onError([] { forms::Shell(PhoneSuiteCommand + PhoneSuiteFolderId, forms::vbMinimizedFocus); },
        [](const forms::Error&) {
            const ExplorerMissing& message = textsOrCzech(Language, ExplorerMissingTexts);
            forms::MsgBox(design::utf8(message.text), forms::vbCritical, design::utf8(message.title));
        });
}

} // namespace tavik
