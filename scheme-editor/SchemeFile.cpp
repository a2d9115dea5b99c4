/*
 * Converts a colour scheme between its file text and a ColourScheme, and holds the message texts
 * that go with it. Reading flattens the text into one token list, finds the "Data" token by
 * counting back from the end, then takes four numbers per element; the first failure ends it with
 * a reason and a default scheme. Writing goes the other way, with flags made from the element
 * ticks instead of the stored ones.
 */
#include "scheme-editor/SchemeFile.h"

#include "scheme-editor/Module1.h"

#include "platform/text/CodePage.h"
#include "platform/text/Failure.h"
#include "platform/text/TextFile.h"

#include <algorithm>
#include <optional>

namespace tavik {
namespace {

// 240: red, green, blue and flag for each of the 60 elements.
constexpr qsizetype NumbersAfterData = 4 * ElementCount;

SchemeReadResult failed(SchemeReadFailure failure)
{
    SchemeReadResult result;
    result.failure = failure;
    return result;
}

// Only spaces go: tabs and other blanks stay part of the text.
QString withoutTrailingSpaces(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == u' ')
        --end;
    return text.left(end);
}

QStringList tokensOf(const QString& text)
{
    QString buffer;
    for (const QString& line : text::splitLines(text)) {
        buffer += withoutTrailingSpaces(line);
        // Line ends become ordinary separators, so the numbers may be broken over lines anywhere.
        // An empty line between two others adds a second space and so an empty token, which counts
        // towards the 240.
        buffer += u' ';
    }
    buffer = withoutTrailingSpaces(buffer);
    // Splitting an empty string would give one empty token; the empty list lets parseSchemeText
    // report blank text as ReadError instead of NotColourScheme.
    return buffer.isEmpty() ? QStringList() : buffer.split(u' ');
}

// A whole number in the 16-bit range: an optional sign and decimal digits, nothing else.
std::optional<std::int16_t> wholeNumber(const QString& token)
{
    qsizetype at = 0;
    const bool negative = token.startsWith(u'-');
    if (negative || token.startsWith(u'+'))
        at = 1;
    // Catches both an empty token and a lone sign.
    if (at == token.size())
        return std::nullopt;
    int value = 0;
    for (; at < token.size(); ++at) {
        const char16_t c = token.at(at).unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
        // Checked at every digit, so that a long run of digits cannot overflow the int. 32768
        // itself has to pass here because "-32768" is in range; without the minus the later check
        // turns it down.
        if (value > 32768)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value > 32767)
        return std::nullopt;
    return static_cast<std::int16_t>(value);
}

std::optional<int> channel(const QString& token)
{
    const std::optional<std::int16_t> value = wholeNumber(token);
    // The 16-bit limit applies before the cap: "300" gives 255, but "40000" is no number at all
    // and fails.
    if (!value || *value < 0)
        return std::nullopt;
    return std::min<int>(*value, 255);
}

// The index of the "Data" token that ends the name. The one followed by exactly 240
// tokens wins; without it the first one decides which failure the file has.
qsizetype dataToken(const QStringList& tokens, SchemeReadFailure* failure)
{
    // With a one-word name there are 243 tokens, so this is 243 - 1 - 240 = 2. An index below 2
    // leaves no token for the name, and for a short file it is negative, so the comparison must
    // come before at(). An empty name line still yields one empty token and passes.
    const qsizetype fitting = tokens.size() - 1 - NumbersAfterData;
    if (fitting >= 2 && tokens.at(fitting) == QLatin1String("Data"))
        return fitting;
    // The search skips the keyword. Both -1, no "Data" at all, and 1, "Data" straight after the
    // keyword, count as no colour scheme; from 2 on there is a name and only the count of numbers
    // is wrong.
    const qsizetype first = tokens.indexOf(QStringLiteral("Data"), 1);
    *failure = first < 2 ? SchemeReadFailure::NotColourScheme : SchemeReadFailure::BadFile;
    return -1;
}

} // namespace

SchemeReadResult parseSchemeText(const QString& text)
{
    const QStringList tokens = tokensOf(text);
    if (tokens.isEmpty())
        return failed(SchemeReadFailure::ReadError);
    if (tokens.first() != QLatin1String("ColourScheme"))
        return failed(SchemeReadFailure::NotColourScheme);
    SchemeReadFailure failure = SchemeReadFailure::None;
    const qsizetype data = dataToken(tokens, &failure);
    if (data < 0)
        return failed(failure);

    SchemeReadResult result;
    ColourScheme& scheme = result.scheme;
    scheme.SchemeKeyword = tokens.first();
    // Empty tokens within the name join back into its repeated spaces.
    scheme.SchemeName = tokens.mid(1, data - 1).join(u' ');
    for (int k = 1; k <= ElementCount; ++k) {
        // Element 1 starts at data + 1 and element 60 at data + 237, whose flag at data + 240 is
        // the last token. The lookups stay in range because dataToken accepts only a "Data" with
        // exactly 240 tokens after it.
        const qsizetype at = data + 4 * k - 3;
        const std::optional<int> red = channel(tokens.at(at));
        const std::optional<int> green = channel(tokens.at(at + 1));
        const std::optional<int> blue = channel(tokens.at(at + 2));
        const std::optional<std::int16_t> flag = wholeNumber(tokens.at(at + 3));
        // Returns a fresh result, so the elements already filled in are not handed over.
        if (!red || !green || !blue || !flag)
            return failed(SchemeReadFailure::ReadError);
        scheme.ItemColors[k] = win32::RGB(static_cast<win32::BYTE>(*red), static_cast<win32::BYTE>(*green),
            static_cast<win32::BYTE>(*blue));
        scheme.ItemFlags[k] = *flag;
    }
    return result;
}

SchemeReadResult readSchemeFile(const QString& path)
{
    QString text;
    try {
        text = text::decodeDocument(text::readFile(path, SchemeFileSizeLimit), WindowsCodePage);
    } catch (const text::Failure&) {
        return failed(SchemeReadFailure::ReadError);
    }
    return parseSchemeText(text);
}

ElementTicks ticksFromFlags(const ItemFlagArray& flags)
{
    ElementTicks ticks{};
    // Rows count from 0 and elements from 1, so flags[0] is never looked at. A stored flag such as
    // 7 or -1 also ticks its row and becomes 100 at the next write.
    for (int row = 0; row < ElementCount; ++row)
        ticks[static_cast<std::size_t>(row)] = flags[static_cast<std::size_t>(row + 1)] != 0;
    return ticks;
}

bool hasTransparentElement(const ElementTicks& ticks)
{
    return std::find(ticks.begin(), ticks.end(), false) != ticks.end();
}

QStringList BuildSchemeText(ColourScheme& scheme, const ElementTicks& ticks)
{
    QStringList lines {scheme.SchemeKeyword, scheme.SchemeName, scheme.DataKeyword};
    for (int k = 1; k <= ElementCount; ++k) {
        const auto element = static_cast<std::size_t>(k);
        const std::int16_t flag = ticks[element - 1] ? 100 : 0;
        scheme.ItemFlags[element] = flag;
        const ColorValue colour = scheme.ItemColors[element];
        lines << QStringLiteral("%1 %2 %3 %4")
                     .arg(int(win32::GetRValue(colour)))
                     .arg(int(win32::GetGValue(colour)))
                     .arg(int(win32::GetBValue(colour)))
                     .arg(int(flag));
    }
    return lines;
}

void writeSchemeFile(const QString& path, ColourScheme& scheme, const ElementTicks& ticks)
{
    // BuildSchemeText changes the flags of the scheme it is given, so it works on a copy; if
    // writeLines throws, the caller's scheme has not been touched.
    ColourScheme written = scheme;
    text::writeLines(path, BuildSchemeText(written, ticks));
    scheme.ItemFlags = written.ItemFlags;
}

const SchemeMessages* schemeMessages(const QString& language)
{
    // Static, so that a pointer into the table outlives the call. The rows stand in the order
    // Czech, English, German, and each follows the field order of SchemeMessages.
    static const std::array<SchemeMessages, 3> messages {{
        {
            QStringLiteral("Nejedná se o soubor schématu!"),
            QStringLiteral("Soubor je zřejmě porušen!"),
            QStringLiteral("Chyba při čtení ze souboru!"),
            QStringLiteral("Soubor nemohl být uložen!"),
            QStringLiteral("Vložte název schéma!"),
            QStringLiteral("Chyba"),
            QStringLiteral("Uložit změny v aktuálním schéma?"),
            QStringLiteral("Aktuální schéma"),
            QStringLiteral("Uložit jako..."),
            QStringLiteral("Soubory barevného schéma (*.col)|*.col"),
        },
        {
            QStringLiteral("This file is no colour scheme!"),
            QStringLiteral("This file is bad!"),
            QStringLiteral("File read error!"),
            QStringLiteral("File cannot be saved!"),
            QStringLiteral("Enter name scheme!"),
            QStringLiteral("Error"),
            QStringLiteral("Save changes in actual scheme?"),
            QStringLiteral("Actual scheme"),
            QStringLiteral("Save As..."),
            QStringLiteral("Colour scheme Files (*.col)|*.col"),
        },
        {
            QStringLiteral("Diese Datei ist nicht farbe Schema!"),
            QStringLiteral("Diese Datei ist fehler!"),
            QStringLiteral("Fehler bei lesen Datei!"),
            QStringLiteral("Datei kann nicht speichern!"),
            QStringLiteral("Sie geben Schema Name ein!"),
            QStringLiteral("Fehler"),
            QStringLiteral("Speichern änderung in aktuell schema?"),
            QStringLiteral("Actual schema"),
            QStringLiteral("Speichern als..."),
            QStringLiteral("Datei farbig schema (*.col)|*.col"),
        },
    }};
    return textsFor(language, messages);
}

QString readFailureText(const SchemeMessages& messages, SchemeReadFailure failure)
{
    switch (failure) {
    case SchemeReadFailure::NotColourScheme:
        return messages.notColourScheme;
    case SchemeReadFailure::BadFile:
        return messages.badFile;
    case SchemeReadFailure::ReadError:
        return messages.readError;
    case SchemeReadFailure::None:
        // A read that did not fail has no message and gets an empty string.
        break;
    }
    return QString();
}

OverwriteQuestion overwriteQuestion()
{
    // The title repeats the Czech saveAsTitle as a separate literal; a change to one does not
    // reach the other.
    return {QStringLiteral("Přepsat existující soubor?"), QStringLiteral("Uložit jako...")};
}

} // namespace tavik
