#include "scheme-editor/frmSplash.h"

#include "scheme-editor/MainMenu.h"
#include "scheme-editor/Module1.h"
#include "scheme-editor/QtLanguage.h"
#include "scheme-editor/SettingsNotices.h"
#include "scheme-editor/StartUpPictures.h"
#include "scheme-editor/frmLanguage.h"
#include "scheme-editor/frmMain.h"
#include "scheme-editor/modCPU.h"
#include "scheme-editor/modReg.h"

#include "assets/tavikAssets.h"
#include "platform/forms/MessageBox.h"
#include "platform/win32/Gdi.h"

namespace tavik {
namespace {

struct SplashTexts {
    const char* readRegistry;
    const char* buildMap;
    const char* testColour;
};

// In the order of InterfaceLanguage.
constexpr SplashTexts Texts[] = {
    {"Spouštím aplikaci: Čtení registru", "Spouštím aplikaci: Generuji klikací mapu",
     "Spouštím aplikaci: Testuji hloubku barev"},
    {"Loading: Reading Register", "Loading: Generating ImageMap", "Loading: Test Color"},
    {"Einlesen: Register", "Einlesen: Bildmappe", "Einlesen: Farbetest"},
};

QString storedLanguage()
{
    return GetRegValue(SettingsKey, QStringLiteral("Language"), ValueKind::Text).toText();
}

} // namespace

frmSplash::frmSplash()
{
    createLayout();
}

// No caption and a white face; the picture across the top, the processor below it
// beside the work picture, the progress and the step at the bottom.
void frmSplash::createLayout()
{
    setBorderStyle(BorderStyle::None);
    setStartUpPosition(StartUpPosition::CenterScreen);
    setBackColor(0xFFFFFF);
    setClientSize(5880, 4020);

    Picture1.setBorderStyle(0);
    Picture1.setBackColor(0xFFFFFF);
    Picture1.Move(90, 90, 5700, 1860);
    Picture1.setPicture(startUpPicture(assets::tavik::SplashPath));

    Frame1.setCaption(QStringLiteral("CPU Info"));
    Frame1.setBackColor(0xFFFFFF);
    Frame1.Move(90, 2010, 4080, 1230);
    const struct {
        forms::Label& caption;
        const char* text;
        forms::Label& value;
    } rows[] = {
        {Label3, "Třída:", lblLevel},
        {Label4, "Identifikace:", lblRevision},
        {Label5, "Ryhlost:", lblRychlost},
    };
    double top = 300;
    for (const auto& row : rows) {
        row.caption.setCaption(QString::fromUtf8(row.text));
        row.caption.Move(120, top, 1200, 255);
        row.value.Move(1380, top, 2580, 255);
        top += 300;
    }

    // A picture of the display's format, as the depth test and the hit map need it.
    picZdroj.setBorderStyle(0);
    picZdroj.setBackColor(0xFFFFFF);
    picZdroj.setScaleMode(forms::vbPixels);
    picZdroj.Move(4275, 2040, 101 * forms::Screen::TwipsPerPixelX(), 80 * forms::Screen::TwipsPerPixelY());

    pb1.Move(90, 3330, 5700, 240);
    lblInfo.setCaption(QStringLiteral("Spouštím aplikaci:"));
    lblInfo.setBackColor(0xFFFFFF);
    lblInfo.Move(90, 3660, 5700, 270);
}

void frmSplash::Form_Activate()
{
    // The language window is modal over the splash: closing it activates the splash
    // again, and the start-up must not begin anew.
    if (started_)
        return;
    started_ = true;
    showProcessor();
    // The splash is there to be seen while the start-up works: its face first.
    Refresh();
    CheckFirstRun();
    LoadLanguage();
    if (!TestColourDepth())
        return;
    ApplyMainMenuTexts();
    LoadRecentFiles();
    BuildHitMap();
    forms::form<frmMain>().Show();
    Unload();
}

void frmSplash::showProcessor()
{
    const tCPUInfo info = GetCPUInfo();
    lblLevel.setCaption(info.Name);
    lblRevision.setCaption(info.ModelStepping);
    lblRychlost.setCaption(info.Speed.toText() + QStringLiteral(" MHz"));
    CpuSpeed = info.Speed.toText();
}

void frmSplash::CheckFirstRun()
{
    // No language is known yet: this step is Czech in every case.
    lblInfo.setCaption(QStringLiteral("Spouštím aplikaci: Čtení registru"));
    // A settings file kept aside as broken is told of before anything is asked; the
    // settings are then empty, as on a first run.
    const QString stored = storedLanguage();
    useQtLanguage(stored);
    TellSettingsNotices(stored);
    if (!stored.isEmpty())
        return;
    forms::form<frmLanguage>().Show(forms::vbModal);
    // A choice that could not be stored, once the window has closed.
    TellSettingsNotices(storedLanguage());
}

void frmSplash::LoadLanguage()
{
    // Read again: a choice just made in the language window counts.
    Language = storedLanguage();
    useQtLanguage(Language);
    ApplySplashTexts(interfaceLanguage(Language) ? Language : QStringLiteral("Czech"));
}

void frmSplash::ApplySplashTexts(const QString& word)
{
    const std::optional<InterfaceLanguage> language = interfaceLanguage(word);
    if (!language)
        return;
    const SplashTexts& texts = Texts[static_cast<std::size_t>(*language)];
    MsgReadRegistry = QString::fromUtf8(texts.readRegistry);
    MsgBuildMap = QString::fromUtf8(texts.buildMap);
    MsgTestColour = QString::fromUtf8(texts.testColour);
    const ColourDepthMessage depth = colourDepthMessage(*language);
    MsgColourDepth = depth.text;
    MsgErrorTitle = depth.title;
}

bool frmSplash::TestColourDepth()
{
    lblInfo.setCaption(MsgTestColour);
    win32::GetObjectA(picZdroj.Image().Handle(), sizeof BitmapInfo, &BitmapInfo);
    if (BitmapInfo.bmBitsPixel >= 16)
        return true;
    // No window of the editor has been loaded and no setting has changed.
    forms::MsgBox(MsgColourDepth, forms::vbInformation, MsgErrorTitle);
    Unload();
    forms::End();
    return false;
}

// The main window's own items, before the icon menu control takes them over. The
// first caption loads the main window.
void frmSplash::ApplyMainMenuTexts()
{
    forEachMenuCaption(Language, [](const QString& key, const QString& caption) {
        menuItem(forms::form<frmMain>(), key).setCaption(caption);
    });
}

// The main window is referred to only when a file is stored: with a language word
// none of the three, this may be its first reference.
void frmSplash::LoadRecentFiles()
{
    lblInfo.setCaption(MsgReadRegistry);
    bool anyFile = false;
    for (std::size_t slot = 1; slot < RecentFiles.size(); ++slot) {
        RecentFiles[slot] = GetRegValue(RecentKey, QStringLiteral("File%1").arg(slot), ValueKind::Text).toText();
        anyFile = anyFile || !RecentFiles[slot].isEmpty();
    }
    if (anyFile)
        captionRecentItems(forms::form<frmMain>());
}

} // namespace tavik
