/*
 * Holds the names, defaults, scenes and current values of the theme's colour elements, and turns
 * the current values into text lines and back. The tables and the two current arrays share one
 * index from 0, while lines and numbered keys count from 1. Saving puts a header before the lines
 * of ColorSchemeLines; loading cuts the header off and hands the rest to ParseColorSchemeLines.
 * The parser replaces the current colours and flags together, or leaves both as they were.
 */
#include "theme-editor/ColorDefinitions.h"

#include "platform/dialogs/DialogHost.h"
#include "platform/text/CodePage.h"
#include "platform/text/TextFile.h"
#include "theme-editor/ResourceSlots.h"
#include "theme-editor/Utils.h"

#include <optional>

namespace lumarq {

// The position is the element's number, so the "undefined" entries must stay to keep the later
// ones in place. A missing entry would still compile: the names after it would move up and the
// last one would be a null pointer.
const std::array<const char*, ElementCount> ElementNames = {
    "Application font (alarm clock, timer, sound recorder etc)",
    "Application background",
    "Caption font",
    "Caption background",
    "Menu item number font",
    "Soft keys font",
    "Soft keys background",
    "undefined",
    "undefined",
    "undefined",
    "undefined",
    "undefined",
    "undefined",
    "undefined",
    "undefined",
    "Selected menu item font",
    "Selected menu item background",
    "Selected menu item border",
    "Selected menu item shadow",
    "Menu item font",
    "undefined",
    "Caption divider",
    "Main window font (network, date/time)",
    "Main window font background",
    "Calendar: Whole day event font",
    "Calendar: Whole day event background/divider",
    "undefined",
    "Scrollbar slider",
    "Scrollbar",
    "Pop-ups: Font",
    "Pop-ups: Background",
    "Pop-ups: Caption font",
    "Pop-ups: Caption background",
    "Pop-ups: Border",
    "Pop-ups: Shadow",
    "Pop-ups: Selected item font",
    "Pop-ups: Selected item background",
    "Pop-ups: Caption divider",
    "Progress bar fillng",
    "Progress bar interior",
    "Progress bar border",
    "undefined",
    "undefined",
    "undefined",
    "undefined",
    "Calendar: Days background",
    "Calendar: Holidays background",
    "Calendar: Events background",
    "undefined",
    "undefined",
    "undefined",
    "Calendar: Font",
    "undefined",
    "Address book: E-mail/URL font",
    "undefined",
    "Input field label font",
    "Input field font",
    "undefined",
    "undefined",
    "undefined",
};

// In the order of ElementNames; undefined elements have a colour too, because a scheme has a line
// for each index.
const std::array<ColorValue, ElementCount> DefaultColors = {
    MakeColor(0, 0, 0),
    MakeColor(216, 224, 224),
    MakeColor(0, 0, 0),
    MakeColor(224, 224, 192),
    MakeColor(0, 0, 0),
    MakeColor(0, 0, 0),
    MakeColor(224, 224, 192),
    MakeColor(64, 64, 64),
    MakeColor(224, 224, 192),
    MakeColor(160, 0, 0),
    MakeColor(0, 0, 0),
    MakeColor(32, 160, 192),
    MakeColor(0, 0, 0),
    MakeColor(224, 160, 0),
    MakeColor(0, 0, 0),
    MakeColor(0, 0, 0),
    MakeColor(248, 252, 248),
    MakeColor(0, 100, 152),
    MakeColor(160, 180, 184),
    MakeColor(0, 0, 0),
    MakeColor(224, 224, 192),
    MakeColor(224, 224, 192),
    MakeColor(248, 252, 248),
    MakeColor(0, 84, 128),
    MakeColor(240, 240, 240),
    MakeColor(0, 152, 200),
    MakeColor(0, 88, 128),
    MakeColor(0, 88, 128),
    MakeColor(136, 184, 184),
    MakeColor(0, 0, 0),
    MakeColor(192, 224, 232),
    MakeColor(240, 252, 248),
    MakeColor(72, 152, 176),
    MakeColor(0, 84, 128),
    MakeColor(72, 152, 176),
    MakeColor(0, 0, 0),
    MakeColor(240, 252, 248),
    MakeColor(72, 152, 176),
    MakeColor(224, 244, 240),
    MakeColor(152, 0, 0),
    MakeColor(0, 100, 152),
    MakeColor(136, 188, 200),
    MakeColor(184, 232, 240),
    MakeColor(48, 104, 112),
    MakeColor(224, 224, 192),
    MakeColor(168, 208, 216),
    MakeColor(112, 172, 192),
    MakeColor(240, 252, 248),
    MakeColor(104, 148, 160),
    MakeColor(0, 100, 152),
    MakeColor(152, 0, 0),
    MakeColor(0, 0, 0),
    MakeColor(96, 0, 48),
    MakeColor(96, 0, 48),
    MakeColor(0, 0, 0),
    MakeColor(0, 0, 0),
    MakeColor(0, 100, 152),
    MakeColor(136, 184, 184),
    MakeColor(0, 0, 0),
    MakeColor(0, 0, 0),
};

// In the order of ElementNames, so the soft keys at index 5 and 6 have scene 1. The undefined
// elements have 0, but so do the three progress bar entries at 38 to 40; 0 therefore does not mean
// that an element is undefined.
const std::array<int, ElementCount> ElementScenes = {
    5, 5, 2, 2, 2, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 2, 2, 2, 0, 2, 1, 1, 4, 4, 0, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 0, 0, 0, 0, 0, 0, 0, 4, 4, 4, 0, 0, 0, 4, 0, 7, 0, 6, 6, 0, 0, 0,
};

// The current scheme, zeroed at program start rather than filled from DefaultColors. Together with
// ElementOpaque it is what ColorSchemeLines writes and what a successful parse replaces.
std::array<ColorValue, ElementCount> ElementColors{};
std::array<bool, ElementCount> ElementOpaque{};

namespace {

// A field of a colour line: optional leading blanks, an optional sign, then digits
// only. Anything else, or no digit at all, fails.
std::optional<int> ParseField(const QString& field)
{
    qsizetype i = 0;
    while (i < field.size() && (field.at(i) == u' ' || field.at(i) == u'\t'))
        ++i;
    bool negative = false;
    if (i < field.size() && (field.at(i) == u'+' || field.at(i) == u'-')) {
        negative = field.at(i) == u'-';
        ++i;
    }
    // Catches an empty field, one of blanks only and a lone sign. A column beyond the end of a
    // short line arrives here as an empty field, so short lines fail too.
    if (i == field.size())
        return std::nullopt;
    int value = 0;
    // Blanks are allowed before the number but not after it: "  7" gives 7, while "7  " fails. The
    // callers here pass at most three characters, so the value stays below 1000 and cannot
    // overflow.
    for (; i < field.size(); ++i) {
        const QChar c = field.at(i);
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return negative ? -value : value;
}

struct ColorLine {
    ColorValue color = 0;
    bool opaque = false;
};

// Fixed columns counted from 1: red 1-3, green 5-7, blue 9-11, flag 13-15.
std::optional<ColorLine> ParseColorLine(const QString& line)
{
    // mid counts from 0, so "216 224 224 100" is cut at 0, 4, 8 and 12 into 216, 224, 224 and 100.
    // The characters between the columns are not looked at.
    const auto red = ParseField(line.mid(0, 3));
    const auto green = ParseField(line.mid(4, 3));
    const auto blue = ParseField(line.mid(8, 3));
    const auto flag = ParseField(line.mid(12, 3));
    if (!red || !green || !blue || !flag)
        return std::nullopt;
    // A channel outside 0-255 would carry into its neighbour and be saved back as
    // other numbers, so such a line is refused.
    for (int channel : {*red, *green, *blue})
        if (channel < 0 || channel > 255)
            return std::nullopt;
    // The flag has to be a number, but 100 alone means opaque; 0, 50 or 999 all give false.
    return ColorLine{MakeColor(*red, *green, *blue), *flag == 100};
}

} // namespace

// Fills up to three characters and never shortens: "7" becomes "007", "216" stays. The columns
// that ParseColorLine reads depend on this width.
QString PadColorComponent(const QString& text)
{
    return text.rightJustified(3, u'0');
}

// With the first element at 216, 224, 224 and opaque, the first line is "216 224 224 100", or
// "1=216 224 224 100" when numbered. The number before the equals sign is not padded and is the
// key that ParseColorSchemeLines looks up.
QStringList ColorSchemeLines(bool Numbered)
{
    QStringList lines;
    lines.reserve(ElementCount);
    for (int i = 0; i < ElementCount; ++i) {
        const ColorValue c = ElementColors[static_cast<size_t>(i)];
        QString line = PadColorComponent(QString::number(RedOf(c))) + u' '
            + PadColorComponent(QString::number(GreenOf(c))) + u' '
            + PadColorComponent(QString::number(BlueOf(c)))
            + (ElementOpaque[static_cast<size_t>(i)] ? QLatin1String(" 100") : QLatin1String(" 000"));
        if (Numbered)
            line.prepend(QString::number(i + 1) + u'=');
        lines << line;
    }
    return lines;
}

void SaveColorScheme(const QString& Name, int ID, const QString& Version, const QString& FileName, text::Sync Sync)
{
    // "Data" has to be the last header line, since DropColorSchemeHeader cuts up to and including
    // it. The colour lines follow without numbers, because LoadColorScheme reads them by position.
    QStringList lines{QStringLiteral("ColourScheme ") + Name, QStringLiteral("ID ") + QString::number(ID),
                      QStringLiteral("Version ") + Version, QStringLiteral("Data")};
    lines += ColorSchemeLines(false);
    text::writeLines(FileName, lines, Sync);
}

bool ParseColorSchemeLines(const QStringList& Lines, bool Numbered)
{
    // Too few lines fail at once, which also keeps Lines.at(k - 1) below within the list.
    if (Lines.size() < ElementCount)
        return false;
    // Parsed into local arrays first, so that a bad line halfway through does not leave a scheme
    // mixed from old and new colours.
    std::array<ColorValue, ElementCount> colors{};
    std::array<bool, ElementCount> opaque{};
    bool ok = true;
    // Lines after the 60th (a trailing empty line, say) are not colour lines.
    for (int k = 1; k <= ElementCount; ++k) {
        // Numbered lines are found by their key and may stand in any order. A missing key gives an
        // empty line, which ParseColorLine refuses, so it fails the whole scheme.
        const QString line = Numbered ? EntryValue(Lines, QString::number(k)).value_or(QString()) : Lines.at(k - 1);
        const auto parsed = ParseColorLine(line);
        if (!parsed) {
            ok = false;
            continue;
        }
        colors[static_cast<size_t>(k - 1)] = parsed->color;
        opaque[static_cast<size_t>(k - 1)] = parsed->opaque;
    }
    if (!ok)
        return false;
    ElementColors = colors;
    ElementOpaque = opaque;
    return true;
}

// Compares whole lines without regard to case, so "ColourScheme Data" is not taken for the end of
// the header. Without a "Data" line the list stays as it is, and a file of bare colour lines can
// still be loaded.
void DropColorSchemeHeader(QStringList& Lines)
{
    for (qsizetype i = 0; i < Lines.size(); ++i) {
        if (Lines.at(i).compare(QLatin1String("Data"), Qt::CaseInsensitive) == 0) {
            Lines.erase(Lines.begin(), Lines.begin() + i + 1);
            return;
        }
    }
}

void LoadColorScheme(const QString& FileName)
{
    QStringList lines = text::splitLines(text::decodeDocument(text::readFile(FileName, ColorSchemeSizeLimit), WindowsCodePage));
    DropColorSchemeHeader(lines);
    // On failure the user sees the message and the colours from before stay in use. The parser
    // itself shows nothing, which leaves the reaction to its caller.
    if (!ParseColorSchemeLines(lines, false))
        ShowColorSkinImportError();
}

void ShowColorSkinImportError()
{
    dialogs::message(dialogs::Icon::Error, dialogs::Buttons::Ok,
                     QStringLiteral("Cannot import color skin (.ykm) file. The file may be corrupt."));
}

} // namespace lumarq
