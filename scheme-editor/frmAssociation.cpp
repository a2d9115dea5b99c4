#include "scheme-editor/frmAssociation.h"

#include "scheme-editor/DialogDesign.h"
#include "scheme-editor/Module1.h"
#include "scheme-editor/SettingsNotices.h"
#include "scheme-editor/modAssociate.h"
#include "scheme-editor/modReg.h"

#include "assets/tavikAssets.h"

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
// A language word other than the three adds no row, and then there is nothing to tick.
void frmAssociation::Form_Load()
{
    ApplyLanguage(Language);
    if (lwType.ListItems.Count() == 0)
        return;
    forms::ListItem& row = lwType.ListItems(1);
    row.setChecked(false);
    if (!GetClassesRootValue(QStringLiteral(".col"), QString(), ValueKind::Text).toText().isEmpty())
        row.setChecked(true);
}

void frmAssociation::ApplyLanguage(const QString& word)
{
    const AssociationTexts* texts = textsFor(word, Texts);
    if (!texts)
        return;
    setCaption(utf8(texts->caption));
    lblType.setCaption(utf8(texts->type));
    for (int column = 1; column <= 3; ++column)
        lwType.ColumnHeaders(column).setText(utf8(texts->columns[static_cast<std::size_t>(column - 1)]));
    forms::ListItem& row = lwType.ListItems.Add(QStringLiteral("COL"), 1);
    row.setSubItems(1, utf8(texts->description));
    row.setSubItems(2, QStringLiteral("COL"));
}

// OK writes or removes even when nothing was changed; without a row it only closes,
// since the user saw no choice. The desktop learns of the association through its own
// default program, which only a tick can set.
void frmAssociation::cmdOK_Click()
{
    if (lwType.ListItems.Count() == 0) {
        Unload();
        return;
    }
    forms::ListItem& row = lwType.ListItems(1);
    const QString extension = QStringLiteral(".") + row.SubItems(2).toLower();
    if (row.Checked()) {
        CreateAssociation(SchemeProgID, extension, SchemeDescription, programIcon(runningProgram()), QString());
        setDesktopDefault();
    } else {
        RemoveAssociation(SchemeProgID, extension);
    }
    Unload();
    TellSettingsNotices(Language);
}

} // namespace tavik
