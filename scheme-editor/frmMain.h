#pragma once

// Tavik's main window: the scheme document, its element list, palettes, ten
// previews with the zoomed map, the options and the menu bar.
//
// The window's units: frmMain.cpp holds its life (load, paint, activation) and the
// menu commands, frmMain_Layout.cpp the controls' design, frmMain_Document.cpp the
// colour scheme document with its file, frmMain_Preview.cpp the previews' layers and
// their drawing, frmMain_Recent.cpp Open and the recent files, frmMain_Texts.cpp the
// texts of the interface language, frmMain_Items.cpp the element list and
// the options, frmMain_Schemes.cpp the built-in schemes of File > New,
// frmMain_History.cpp the undo history of palette picks, frmMain_Palettes.cpp the
// palettes and the colour mixer, frmMain_Dialogs.cpp the dialogs of the menus and
// the launches of other programs, frmMain_Picking.cpp pointing at the previews,
// picking and the flash, frmMain_Menu.cpp the icon menu control's set-up.

#include "scheme-editor/BuiltInSchemes.h"
#include "scheme-editor/SchemeFile.h"

#include "icon-menu/IconMenu.h"

#include "platform/forms/CheckBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/ImageControl.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/Menu.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TabControl.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Timer.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace tavik {

class frmMain : public forms::Form {
public:
    frmMain();

    // The menu bar, in menu order.
    forms::Menu mnuSouborTOP{*this, "mnuSouborTOP", "Soubor"};
    forms::Menu mnuNovyIco{mnuSouborTOP, "mnuNovyIco", "Nový"};
    forms::Menu mnuBlueIco{mnuNovyIco, "mnuBlueIco", "Modrá", "Ctrl+N"};
    forms::Menu mnuRedIco{mnuNovyIco, "mnuRedIco", "Červená"};
    forms::Menu mnuGreenIco{mnuNovyIco, "mnuGreenIco", "Zelená"};
    forms::Menu mnuOtevritIco{mnuSouborTOP, "mnuOtevritIco", "Otevřít", "Ctrl+O"};
    forms::Menu mnuOtevritPosledniIco{mnuSouborTOP, "mnuOtevritPosledniIco", "Otevřít poslední"};
    forms::Menu mnuRecent1Ico{mnuOtevritPosledniIco, "mnuRecent1Ico", "(žádný)"};
    forms::Menu mnuRecent2Ico{mnuOtevritPosledniIco, "mnuRecent2Ico", "(žádný)"};
    forms::Menu mnuRecent3Ico{mnuOtevritPosledniIco, "mnuRecent3Ico", "(žádný)"};
    forms::Menu mnuRecent4Ico{mnuOtevritPosledniIco, "mnuRecent4Ico", "(žádný)"};
    forms::Menu mnuRecent5Ico{mnuOtevritPosledniIco, "mnuRecent5Ico", "(žádný)"};
    forms::Menu mnuSep3{mnuSouborTOP, "mnuSep3", "-"};
    forms::Menu mnuMobilExplorerIco{mnuSouborTOP, "mnuMobilExplorerIco", "Y44 Explorer", "Ctrl+E"};
    forms::Menu mnuSep2{mnuSouborTOP, "mnuSep2", "-"};
    forms::Menu mnuUlozitIco{mnuSouborTOP, "mnuUlozitIco", "Uložit", "Ctrl+S"};
    forms::Menu mnuSaveAsIco{mnuSouborTOP, "mnuSaveAsIco", "Uložit jako..."};
    forms::Menu mnuSep{mnuSouborTOP, "mnuSep", "-"};
    forms::Menu mnuKonecIco{mnuSouborTOP, "mnuKonecIco", "Konec", "Ctrl+Q"};
    forms::Menu mnuEditTOP{*this, "mnuEditTOP", "Úpravy"};
    forms::Menu mnuUndoIco{mnuEditTOP, "mnuUndoIco", "Zpět", "Ctrl+Z"};
    forms::Menu mnuRedoIco{mnuEditTOP, "mnuRedoIco", "Znovu", "Ctrl+R"};
    forms::Menu mnuToolsTOP{*this, "mnuToolsTOP", "Nástroje"};
    forms::Menu mnuLanguageIco{mnuToolsTOP, "mnuLanguageIco", "Jazyk"};
    forms::Menu mnuCzechIco{mnuLanguageIco, "mnuCzechIco", "Čeština"};
    forms::Menu mnuEnglishIco{mnuLanguageIco, "mnuEnglishIco", "English"};
    forms::Menu mnuDeutschIco{mnuLanguageIco, "mnuDeutschIco", "Deutsch"};
    forms::Menu mnuAsoIco{mnuToolsTOP, "mnuAsoIco", "Asociace *.col"};
    forms::Menu mnuNapovedaTOP{*this, "mnuNapovedaTOP", "Nápověda"};
    forms::Menu mnuSecureIco{mnuNapovedaTOP, "mnuSecureIco", "Bezpečné schéma"};
    forms::Menu mnuFlashIco{mnuNapovedaTOP, "mnuFlashIco", "Bliknutí při..."};
    forms::Menu mnuSep4{mnuNapovedaTOP, "mnuSep4", "-"};
    forms::Menu mnuLinksIco{mnuNapovedaTOP, "mnuLinksIco", "Odkazy"};
    forms::Menu mnuSep5{mnuNapovedaTOP, "mnuSep5", "-"};
    forms::Menu mnuAboutIco{mnuNapovedaTOP, "mnuAboutIco", "O programu"};

    // The element list with the scheme's name and file, and the current element.
    forms::Frame frmItems{*this, "frmItems"};
    forms::Label lblSchema{frmItems, "lblSchema"};
    forms::TextBox txtName{frmItems, "txtName"};
    forms::Label lblSoubor{frmItems, "lblSoubor"};
    forms::Label lblFile{frmItems, "lblFile"};
    forms::ListBox lstItem{frmItems, "lstItem"};
    forms::Label lblSelItem{frmItems, "lblSelItem"};
    forms::PictureBox Picture6{frmItems, "Picture6"};
    forms::Label Label1{frmItems, "Label1"};
    forms::Label lblRS{frmItems, "lblRS"};
    forms::Label Label2{frmItems, "Label2"};
    forms::Label lblGS{frmItems, "lblGS"};
    forms::Label Label3{frmItems, "Label3"};
    forms::Label lblBS{frmItems, "lblBS"};

    // The palettes: three pictures and the custom colour, with the colour under the pointer.
    forms::Frame frmColor{*this, "frmColor"};
    forms::TabControl SSTab1{frmColor, "SSTab1", 4};
    forms::PictureBox Picture1{SSTab1.page(0), "Picture1"};
    forms::PictureBox Picture2{SSTab1.page(1), "Picture2"};
    forms::PictureBox Picture3{SSTab1.page(2), "Picture3"};
    forms::PictureBox Picture7{SSTab1.page(3), "Picture7"};
    forms::CommandButton cmdColorMixed{Picture7, "cmdColorMixed"};
    forms::PictureBox picOver{frmColor, "picOver"};
    forms::Label Label4{frmColor, "Label4"};
    forms::Label lblR{frmColor, "lblR"};
    forms::Label Label5{frmColor, "Label5"};
    forms::Label lblG{frmColor, "lblG"};
    forms::Label Label6{frmColor, "Label6"};
    forms::Label lblB{frmColor, "lblB"};

    // The ten previews of the phone's screens.
    forms::Frame frmPreview{*this, "frmPreview"};
    forms::ControlArray<forms::PictureBox> picPrev{frmPreview, "picPrev", 10};
    forms::CheckBox chkLCD{frmPreview, "chkLCD"};

    // One preview at twice its size, with the element under the pointer.
    forms::Frame frmZoom{*this, "frmZoom"};
    forms::Image imgMap{frmZoom, "imgMap"};
    forms::Label lblOver{frmZoom, "lblOver"};
    forms::Label lblNeobsahuji{frmZoom, "lblNeobsahuji"};

    forms::Frame frmOption{*this, "frmOption"};
    forms::CheckBox chkAuto{frmOption, "chkAuto"};
    forms::CheckBox chkBlink{frmOption, "chkBlink"};
    forms::CommandButton cmdFlash{frmOption, "cmdFlash"};
    forms::CheckBox chkSecure{frmOption, "chkSecure"};
    forms::CommandButton cmdSecure{frmOption, "cmdSecure"};
    forms::CheckBox chkOP{frmOption, "chkOP"};

    forms::CommandButton cmdRefresh{*this, "cmdRefresh"};
    forms::Label lblPozor{*this, "lblPozor"};
    forms::TextBox txtInfo{*this, "txtInfo"};

    // Not shown: the renderer's work picture, the menu's popup background, the
    // previews' layer lists, the menu icons, the file and colour dialog, the flash timer.
    forms::PictureBox picGet{*this, "picGet"};
    forms::PictureBox picBackground{*this, "picBackground"};
    forms::ControlArray<forms::ImageList> ImageList{*this, "ImageList", 10};
    forms::ImageList ilsIcons{*this, "ilsIcons"};
    forms::CommonDialog cd1{*this, "cd1"};
    forms::TimerControl tmrBlink{*this, "tmrBlink"};
    // Draws the menus with their icons once the first activation has set it up.
    IconMenu ctlMenu{*this, "ctlMenu", forms::PropertyBag{{"HighlightCheckedItems", false}, {"TickIconIndex", 0}}};

    // The colour scheme document: keywords, name (the copy of txtName), colours and
    // the flags as last read or written. The ticks of lstItem are the live shown state.
    ColourScheme Scheme;
    // The file the scheme came from or was last saved to; "" for a built-in scheme.
    QString CurrentFile;
    bool Modified = false;
    // False while a scheme is being set up: tick and name changes then mark nothing.
    bool ProjectOpen = false;
    // The preview imgMap shows at twice its size.
    std::int16_t CurPreview = 0;
    // What the last pointer position with a layer under it found: the preview pixel,
    // the topmost layer there (0 before the first) and its element (0 for none).
    int MouseX = 0;
    int MouseY = 0;
    std::int16_t CurLayer = 0;
    std::int16_t CurItem = 0;
    // An element flashes in the zoomed map until tmrBlink ends it.
    bool Blinking = false;

    // The undo history of palette picks, entry i at index i - 1: the element list's
    // row, the colour before the pick and the colour it gave, as decimal text.
    // Entries 1 to UndoPos are applied; the ones after them can be redone.
    QStringList UndoItem;
    QStringList UndoOld;
    QStringList UndoNew;
    std::int16_t UndoPos = 0;

    // The colour last read under the pointer over a palette, or last mixed, and where
    // the pointer was last seen over a palette, in its pixels: a click picks there.
    int PickR = 0;
    int PickG = 0;
    int PickB = 0;
    float PickX = 0;
    float PickY = 0;

    // Reads and takes over a scheme file; False (the message shown) when it is not one.
    bool LoadScheme(const QString& path);
    // Writes the scheme: "" to CurrentFile without asking, any other path as Save As.
    // 0 finished (written, or the failure shown), 1 the user declined to overwrite,
    // 2 the user cancelled.
    std::int16_t SaveScheme(const QString& path);
    // Asks to save unsaved changes; False when the caller must stop.
    bool TestMakeProject();

    // Repaints the previews: "all", or only those holding a mask of the element
    // numbered so, and that only while chkAuto is ticked. imgMap then shows
    // CurPreview anew, except after a redraw skipped.
    void RedrawPreview(const QString& Which);
    // Paints the mask layer that picGet holds into preview Cil in the colour, mapped
    // to the display's colours first while chkLCD is ticked (Color then holds the
    // colour painted). Zdroj, the layer's place in the list, is not read. A display
    // below 16 bits per pixel, or a layer whose bitmap differs from the preview's,
    // ends the program with a message.
    void Prevod(std::int16_t Cil, std::int16_t Zdroj, ColorValue& Color);
    // Records a pick after the applied entries, dropping those that could be redone.
    void PushUndoEntry(int row, ColorValue oldColour, ColorValue newColour);
    // Undo and Redo enabled as far as the history goes.
    void UpdateUndoRedoMenus();
    // Empties the history; both commands disabled.
    void DisableUndoRedo();
    void UpdateRecentMenu();
    // The icon menu control takes the menus over with its looks and the items' icons.
    // A step that fails abandons the rest.
    void InitMenu();
    // Its looks again; a step that fails is skipped.
    void RefreshMenu();

    // The window's texts for "Czech", "English" or "Deutsch", then the element names;
    // any other word changes none of them. The created texts are Czech.
    void SetFormCaptions(const QString& word);
    // The 60 rows of lstItem named in the language; the ticks and the selected
    // element stay, and the selection handling runs for it again.
    void SetElementNames(const QString& word);
    // The menu's captions in the language; a recent-file item only while its slot is empty.
    void SetMenuCaptions(const QString& word);

    // The menu commands.
    void mnuBlueIco_Click();
    void mnuRedIco_Click();
    void mnuGreenIco_Click();
    void mnuOtevritIco_Click();
    void mnuRecent1Ico_Click();
    void mnuRecent2Ico_Click();
    void mnuRecent3Ico_Click();
    void mnuRecent4Ico_Click();
    void mnuRecent5Ico_Click();
    void mnuMobilExplorerIco_Click();
    void mnuUlozitIco_Click();
    void mnuSaveAsIco_Click();
    void mnuKonecIco_Click();
    void mnuUndoIco_Click();
    void mnuRedoIco_Click();
    void mnuCzechIco_Click();
    void mnuEnglishIco_Click();
    void mnuDeutschIco_Click();
    void mnuAsoIco_Click();
    void mnuSecureIco_Click();
    void mnuFlashIco_Click();
    void mnuLinksIco_Click();
    void mnuAboutIco_Click();

    void txtName_Change();

    // The element list and the options (frmMain_Items.cpp).

    // The elements that may be transparent under the safe scheme; every other
    // element is protected: kept ticked while chkSecure is ticked.
    static constexpr std::array<int, 20> SafeExemptItems = {1,  4,  5,  17, 19, 22, 23, 24, 28, 29,
                                                            33, 34, 35, 37, 38, 43, 44, 45, 46, 48};
    static constexpr bool isProtected(int element)
    {
        return std::find(SafeExemptItems.begin(), SafeExemptItems.end(), element) == SafeExemptItems.end();
    }
    // Keep the selection handling and the provider-name option from re-entering
    // each other; each is set and cleared within one handler.
    bool SuppressListClick = false;
    bool SuppressOptionClick = false;

    void lstItem_Click();
    void lstItem_ItemCheck(int Item);
    void chkOP_Click();
    void chkSecure_Click();
    void chkAuto_Click();
    void chkLCD_Click();
    void cmdRefresh_Click();
    void cmdFlash_Click();
    void cmdSecure_Click();

    // Pointing and clicking on the previews (X and Y in pixels) and on the zoomed map
    // (in twips from its outer corner); the end of a flash.
    void picPrev_MouseMove(int Index, int Button, int Shift, float X, float Y);
    void imgMap_MouseMove(int Button, int Shift, float X, float Y);
    void picPrev_Click(int Index);
    void imgMap_Click();
    void tmrBlink_Timer();
    // The palettes: the colour under the pointer, and a click gives it to the
    // current element. The mixer sets the custom colour of Picture7.
    void Picture1_MouseMove(int Button, int Shift, float X, float Y);
    void Picture2_MouseMove(int Button, int Shift, float X, float Y);
    void Picture3_MouseMove(int Button, int Shift, float X, float Y);
    void Picture7_MouseMove(int Button, int Shift, float X, float Y);
    void Picture1_Click();
    void Picture2_Click();
    void Picture3_Click();
    void Picture7_Click();
    void cmdColorMixed_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Paint() override;
    void Form_Unload(int& Cancel) override;

private:
    // frmMain_Layout.cpp
    void createLayout();
    void createElementList();
    void createPalettes();
    void createPreviews();
    void createOptions();
    void createHiddenControls();

    void connectMenus();
    void connectControls();
    bool openCommandLineFile();
    void keepDesignSize();

    // frmMain_Preview.cpp
    void loadPreviewLayers();
    bool ticked(int element) const;
    void drawLayer(int preview, int layer);
    void endProgram(const QString& text, int buttons, const QString& title);

    // frmMain_Items.cpp
    void connectElementList();

    // frmMain_Schemes.cpp
    void applyBuiltIn(BuiltInScheme which);

    // frmMain_Picking.cpp
    void connectPicking();
    void pointAt(int preview, int x, int y);
    bool invertClickedPixels(int preview);
    void showZoomed(int preview);

    // frmMain_History.cpp
    void applyUndoEntry(int entry, const QStringList& colours);
    void showCurrentColour(ColorValue colour);

    // frmMain_Palettes.cpp
    void connectPalettes();
    void hoverPalette(const forms::PictureBox& palette, float X, float Y);
    void pickFromPalette(const forms::PictureBox& palette);

    // frmMain_Document.cpp
    void takeOverScheme(const ColourScheme& read);
    void putOnRecentList(const QString& path);
    ElementTicks ticks() const;
    void showFailure(const std::function<QString(const SchemeMessages&)>& text);
    const SchemeMessages* boxTexts() const;
    bool askToSave(const SchemeMessages& texts);

    bool activated_ = false;
    // While the exit asks: the boxes speak Czech for a word that has no texts.
    bool exiting_ = false;
    // A failure ends the program: nothing is asked on the way out.
    bool ending_ = false;
    // The raw bits of the layer and of the preview while a mask is painted.
    std::vector<std::uint8_t> maskBits_;
    std::vector<std::uint8_t> previewBits_;
};

} // namespace tavik
