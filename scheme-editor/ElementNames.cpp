/*
 * Builds the text of a row in the element list from a constant table with one row per colour
 * element and one column per interface language. The element number picks the row, the language's
 * numeric value picks the column, and a null entry falls back to that language's word for a
 * reserved element. A row's position is the only link between a name and its element, so inserting
 * or dropping a row in the middle renames every element after it. Too many rows do not compile,
 * but missing ones at the end become null entries and read as reserved.
 */
#include "scheme-editor/ElementNames.h"

#include "scheme-editor/SchemeFile.h"

#include <array>

namespace tavik {
namespace {

// Per element its name in Czech, English and German; nullptr where the element is
// reserved in that language. German names elements 12 and 13 differently and has 15
// reserved.
constexpr std::array<std::array<const char*, 3>, ElementCount> Names = {{
    {"Datum a čas/Data v adresáři", "Font display date / time", "Schrift Display Datum/Zeit innen"},
    {"Podklad - Operátor/SMS/Adresář", "Surface around time / date / provider",
     "Schrift Display Datum/Zeit aussen / Hintergrundfarbe Standby"},
    {"Záhlaví", "Base window font", "Basisfenstertitel Schrift"},
    {"Pozadí záhlaví", "Base window background", "Basisfenstertitel Hintergrund"},
    {"Číslo aktuálního menu", "Base window title font number", "Basisfenstertitel Schrift Menünummer"},
    {"Text tlačítka v dolní části", "Softkeys font", "Softkeys Schrift"},
    {"Pozadí tlačítek 06", "Softkeys background", "Softkeys Hintergrund"},
    {nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr},
    {"Adresář - Telefonní číslo", "Font phone numbers", "Textfarbe für Telefonnummern"},
    {nullptr, nullptr, "Textfarbe für eMail und Homepage"},
    {"Adresář - Email, Webová adresa", "Font email, homepage", "Textfarbe für Adresse"},
    {nullptr, nullptr, nullptr},
    {"Adresář - Adresa", "Font address", nullptr},
    {"Menu1 - Vybraná položka", "Select menu font", "Menüauswahl Schrift"},
    {"Menu1 - Pozadí 16", "Select menu background", "Menüauswahl Hintergrund"},
    {"Menu1 - Okraj 16 / Kalendář", "Select menu border (calendar border)",
     "Menüauswahl Rahmen (Kalender Auswahl Rahmen)"},
    {"Menu1 - Stín vybrané položky", "Select menu shaddow", "Menüauswahl Schatten"},
    {"Menu1 - Nevybrané položky", "Menu font not selected", "Menü Text nicht ausgewählt"},
    {"Menu1 - Pozadí", "Text menu background", "Textmenüs Hintergrund"},
    {"Stín záhlaví", "Base window shaddow", "Basisfenstertitel Schatten"},
    {"Operátor - vnitřní text", "Provider font inner", "Providername Text innen"},
    {"Operátor - vnější text", "Provider font border", "Providername Text aussen"},
    {"Indikátor MARK - text", "Marked text", "Markierter Text"},
    {"Indikátor MARK - pozadí", "Marked text background", "Markierung Hintergrund"},
    {"Kurzor", "Cursor", "Cursor"},
    {"Scroll - jezdec", "Scroll mark text menu", "Scrollmarkierung Textmenü"},
    {"Scroll - dráha", "Scrollbar text menu", "Scrollleiste Textmenüs"},
    {"Menu2 - nevybrané položky", "Message window text not marked", "Meldungsfenster Text nicht markiert / Meldung"},
    {"Menu2 - podklad", "Message window background", "Meldungsfenster Hintergrund"},
    {"Menu2 - nadpis", "Message window title text", "Meldungsfenster Titelleiste Text"},
    {"Menu2 - podklad pod nadpis", "Message window title text background", "Meldungsfenster Titelleiste Hintergrund"},
    {"Menu2 - okraj okna", "Message window border", "Meldungsfenster Rahmen"},
    {"Menu2 - stín okna", "Message window shaddow", "Meldungsfenster Schatten"},
    {"Menu2 - vybraná položka", "Message window text marked", "Meldungsfenster Text markiert"},
    {"Menu2 - podklad vybrané položky", "Message window text marked background",
     "Meldungsfenster Text markiert Markierungsbalken"},
    {"Menu2 - stín podkladu pod nadpis", "Message window title border shaddow", "Meldungsfenster Titelleiste Schatten"},
    {"Stavový řádek - podklad", "Statusbar background", "Statusbalken Hintergrund"},
    {"Stavový řádek - výplň", "Statusbar filling", "Statusbalken Füllung"},
    {"Stavový řádek - okraj", "Statusbar border", "Statusbalken Rahmen"},
    {"Ikony/tlačítka - obrys", "Radiobutton / symbol border", "Radiobutton / Symbol Rahmen"},
    {"Ikony/tlačítka - výplň", "Radiobutton / symbol background 1", "Radiobutton / Symbol Hintergrund 1"},
    {"Ikony/tlačítka - okraj/vybrané", "Radiobutton selection", "Radiobutton Auswahl"},
    {"Ikony/tlačítka - jeho okoli", "Radiobutton / symbol background 2", "Radiobutton / Symbol Hintergrund 2"},
    {"Kalendář - podklad", "Calendar date background", "Kalender Datum Hintergrund"},
    {nullptr, nullptr, nullptr},
    {"Kalendář - narozeniny", "Calendar mark / birthday", "Kalender Markierung / Geburtstag"},
    {nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr},
    {"Kalendář - text", "Calendar date text", "Kalender Datum Text"},
    {nullptr, nullptr, nullptr},
    {"WAP - odkaz", "WAP Browser - link", "WAP Browser Link auf Seite"},
    {"WAP - navštívený odkaz", "WAP Browser - visitor link", "WAP Browser Link (besucht)"},
    {"Název textového pole", "Form field text", "Formularfelder Text"},
    {"Textové pole / SMS text", "Text input preset text", "Texteingabe fertiger Text"},
    {"Pozadí pod ikony", "Iconmenu background", "Iconmenü Hintergrund (1. Menüebene)"},
    {nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr},
}};

// The columns follow the same language order as those of Names, because one index serves both
// tables. A further language needs a column here as well as in every row above.
constexpr std::array<const char*, 3> ReservedName = {"!! Rezervované místo !!", "???", "???"};

} // namespace

QString elementName(InterfaceLanguage language, int element)
{
    // Relies on the enumeration counting Czech, English, German from 0; the column is used below
    // without a range check.
    const auto column = static_cast<std::size_t>(language);
    // Elements count from 1 and rows from 0. An element of 0 becomes a huge index after the cast,
    // so at() throws std::out_of_range for it just as it does for 61, instead of reading past the
    // table.
    const char* name = Names.at(static_cast<std::size_t>(element - 1))[column];
    // The number is padded with zeros to two digits, so 8 shows as "08" and the names line up. The
    // names are stored as UTF-8 bytes and must be decoded as such, or the Czech and German accents
    // would come out garbled.
    return QStringLiteral("%1 - %2")
        .arg(element, 2, 10, QLatin1Char('0'))
        .arg(QString::fromUtf8(name ? name : ReservedName[column]));
}

} // namespace tavik
