#include "scheme-editor/frmAssociation.h"

#include "scheme-editor/DialogDesign.h"
#include "scheme-editor/Module1.h"
#include "scheme-editor/SettingsNotices.h"
#include "scheme-editor/modAssociate.h"
#include "scheme-editor/modReg.h"

#include "assets/tavikAssets.h"
#include "platform/forms/MessageBox.h"

namespace tavik {
namespace {

using design::px;
using design::utf8;

struct AssociationTexts {
    const char* caption;
    const char* type;
    std::array<const char*, 3> columns;
    const char* description;
};

constexpr std::array<AssociationTexts, 3> Texts{{
    {"Asociace souboru", "Z následujícího seznamu vyberte položky k asociaci s tímto programem.",
        {"Formát", "Popis", "Přípony"}, "Soubor barevného schéma"},
    {"File Association",
        "From the list below, select the file types which you would like Tavik to open when you double-click "
        "on them in Explorer.",
        {"Format", "Description", "File extensions"}, "File Colour Scheme"},
    {"Datei Assoziation",
        "Aus des folgenden Verzeichnisses ausschöpfen des Postens zu Assoziation mit diesem Programm.",
        {"Format", "Legende", "Dateinameerweiterunge"}, "Datei farbig schema"},
}};

constexpr std::array<const char*, 3> DesignColumns{"Formát", "Popis", "Přípona"};
constexpr std::array<double, 3> ColumnWidths{px(80), px(200), px(110)};

} // namespace

frmAssociation::frmAssociation()
{
    const AssociationTexts& czech = Texts[0];
    design::makeDialog(*this, utf8(czech.caption), 420, 250, cmdOK);
    lblType.setWordWrap(true);
    lblType.Move(px(12), px(12), px(396), px(46));
    lblType.setCaption(utf8(czech.type));
    imgList.ListImages.Add(std::nullopt, {}, forms::LoadPicture(QString::fromLatin1(assets::tavik::AssociationIconPath)));
    lwType.setCheckboxes(true);
    lwType.setSmallIcons(&imgList);
    lwType.Move(px(12), px(62), px(396), px(130));
    for (std::size_t column = 0; column < DesignColumns.size(); ++column)
        lwType.ColumnHeaders.Add(utf8(DesignColumns[column]), ColumnWidths[column]);
    cmdOK.Click = [this] { cmdOK_Click(); };
    // OK writes; Escape must change nothing.
    cmdClose.setVisible(false);
    cmdClose.setCancel(true);
    cmdClose.Click = [this] { Unload(); };
}

// The row is ticked for any program associated with ".col" files, this one or not.
void frmAssociation::Form_Load()
{
    ApplyLanguage(Language);
    forms::ListItem& row = lwType.ListItems(1);
    row.setChecked(false);
    if (!GetClassesRootValue(QStringLiteral(".col"), QString(), ValueKind::Text).toText().isEmpty())
        row.setChecked(true);
}

// A word other than the three leaves the texts as created, and the row, which the
// window is not created with, comes with the Czech description like them: there is
// always a row to tick.
void frmAssociation::ApplyLanguage(const QString& word)
{
    const AssociationTexts* texts = textsFor(word, Texts);
    if (texts) {
        setCaption(utf8(texts->caption));
        lblType.setCaption(utf8(texts->type));
        for (int column = 1; column <= 3; ++column)
            lwType.ColumnHeaders(column).setText(utf8(texts->columns[static_cast<std::size_t>(column - 1)]));
    }
    forms::ListItem& row = lwType.ListItems.Add(QStringLiteral("COL"), 1);
    row.setSubItems(1, utf8(textsOrCzech(word, Texts).description));
    row.setSubItems(2, QStringLiteral("COL"));
}

// OK writes or removes even when nothing was changed. The desktop keeps its own
// default program for the type: a tick makes it Tavik, an untick gives back the one
// before. A desktop that could not be set is told once for the OK, after the settings'
// own notice.
void frmAssociation::cmdOK_Click()
{
    forms::ListItem& row = lwType.ListItems(1);
    const QString extension = QStringLiteral(".") + row.SubItems(2).toLower();
    const bool ticked = row.Checked();
    DesktopFailure desktop = DesktopFailure::None;
    if (ticked) {
        CreateAssociation(SchemeProgID, extension, SchemeDescription, programIcon(runningProgram()), QString());
        desktop = setDesktopDefault();
    } else {
        const QString previous = previousDesktopDefault();
        RemoveAssociation(SchemeProgID, extension);
        desktop = restoreDesktopDefault(previous);
    }
    Unload();
    TellSettingsNotices(Language);
    if (desktop != DesktopFailure::None) {
        const SettingsNotice notice = desktopNotice(Language, ticked, desktop);
        forms::MsgBox(notice.text, forms::vbExclamation, notice.title);
    }
}

} // namespace tavik
