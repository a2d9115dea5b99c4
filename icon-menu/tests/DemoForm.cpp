/*
 * Sets up the demonstration window and hands its menus to the icon menu control. The constructor
 * prepares captions, pictures and Click handlers; Form_Load then gives the control its background,
 * images and style before letting it take the menus over. Menu handlers and the control's own
 * Click both report through command, which keeps the names in order of arrival. Menu names double
 * as image list keys, so renaming an entry also changes which icon is looked up for it.
 */
#include "icon-menu/tests/DemoForm.h"

#include "assets/tavikAssets.h"

namespace iconmenu::demo {

frmIconMenu::frmIconMenu()
{
    initTavikAssetsResource();
    setCaption("Icon menu demonstration");
    setBorderStyle(BorderStyle::FixedSingle);
    setStartUpPosition(StartUpPosition::CenterScreen);
    setClientSize(6000, 3000);
    mnuEnglishIco.setChecked(true);
    mnuAutoRedraw.setChecked(true);
    lblLast.setAutoSize(true);
    lblLast.Move(240, 240, 5000, 300);
    picBackground.setPicture(forms::LoadPicture(QString::fromLatin1(assets::tavik::MenuBackgroundPath)));
    picBackground.setVisible(false);
    for (const assets::tavik::MenuIcon& icon : assets::tavik::menuIcons())
        ilsIcons.ListImages.Add(std::nullopt, QString::fromLatin1(icon.key),
                                forms::LoadPicture(QString::fromLatin1(icon.path)));

    // Default handler for each menu among the controls. It is set first because the assignments
    // below replace it for the entries that do more than report their name.
    for (forms::Control* control : Controls())
        if (auto* menu = dynamic_cast<forms::Menu*>(control))
            menu->Click = [this, name = menu->Name().toStdString()] { command(name + "_Click"); };
    mnuKonecIco.Click = [this] {
        command("mnuKonecIco_Click");
        Unload();
    };
    mnuTakeOverAgain.Click = [this] {
        command("mnuTakeOverAgain_Click");
        takeOverMenus();
    };
    // The inner handler keeps a reference to the entry, so the entry has to outlive it; those
    // passed below are members of the form.
    const auto styleEntry = [this](forms::Menu& entry, std::int32_t style) {
        entry.Click = [this, &entry, style] {
            command(entry.Name().toStdString() + "_Click");
            useStyle(style);
        };
    };
    styleEntry(mnuStandardStyle, IconMenu::HighlightStyleStandard);
    styleEntry(mnuButtonStyle, IconMenu::HighlightStyleButton);
    styleEntry(mnuFlatStyle, IconMenu::HighlightStyleFlat);
    ctlMenu.Click = [this](std::int32_t& ItemNumber) {
        command("ctlMenu_Click " + ctlMenu.MenuKey(ItemNumber).toStdString());
    };
}

void frmIconMenu::Form_Load()
{
    mnuUndoIco.setEnabled(false);
    ctlMenu.setBackgroundPicture(picBackground.Picture());
    ctlMenu.setImageList(&ilsIcons);
    useStyle(IconMenu::HighlightStyleFlat);
    takeOverMenus();
    // Through the control, not through the menu control.
    ctlMenu.setEnabled("mnuDisabled", false);
}

void frmIconMenu::takeOverMenus()
{
    ctlMenu.SubClassMenu(this);
    for (std::int32_t index = 1; index <= ctlMenu.Count(); ++index) {
        const QString key = ctlMenu.MenuKey(index);
        // Popup entries with Ico in their name get an icon; mnuSep3 and mnuThinLetters do not.
        // ListImages counts from 1 and the control's icons from 0, so the first picture becomes
        // icon 0.
        if (!key.contains(QLatin1String("TOP")) && key.contains(QLatin1String("Ico")))
            ctlMenu.setItemIcon(index, ilsIcons.ListImages(key).Index() - 1);
    }
    ctlMenu.setMenuDefault("mnuOtevritIco", true);
}

void frmIconMenu::useStyle(std::int32_t style)
{
    ctlMenu.setHighlightStyle(style);
    mnuStandardStyle.setChecked(style == IconMenu::HighlightStyleStandard);
    mnuButtonStyle.setChecked(style == IconMenu::HighlightStyleButton);
    mnuFlatStyle.setChecked(style == IconMenu::HighlightStyleFlat);
}

void frmIconMenu::command(const std::string& name)
{
    commands.push_back(name);
    lblLast.setCaption(QStringLiteral("Last: %1").arg(QString::fromStdString(name)));
}

} // namespace iconmenu::demo
