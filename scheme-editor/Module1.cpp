/*
 * Defines the state the windows share and turns the stored language word into the enumerator that
 * picks their texts. A word without an enumerator gives no value, so callers must decide what to
 * do without a language. OpenURL hands an address to the shell and reports a failed text
 * conversion as a shell error code too, which leaves callers one kind of result to test.
 */
#include "scheme-editor/Module1.h"

#include "platform/text/CodePage.h"
#include "platform/text/Failure.h"
#include "platform/win32/Shell.h"

namespace tavik {

QString Language;
QString CpuSpeed;
bool DialogShown = false;
BITMAP BitmapInfo;
std::array<QString, 6> RecentFiles;
HitMap LayerMap;
std::array<std::array<std::int16_t, HitMap::Layers + 1>, HitMap::Previews> LayerItem;
std::array<std::int32_t, HitMap::Width * HitMap::Height> BlinkBits;

std::optional<InterfaceLanguage> interfaceLanguage(const QString& word)
{
    if (word == QLatin1String("Czech"))
        return InterfaceLanguage::Czech;
    if (word == QLatin1String("English"))
        return InterfaceLanguage::English;
    if (word == QLatin1String("Deutsch"))
        return InterfaceLanguage::Deutsch;
    return std::nullopt;
}

ColourDepthMessage colourDepthMessage(InterfaceLanguage language)
{
    switch (language) {
    case InterfaceLanguage::English:
        return {QStringLiteral("Minimal color must be 16-Bit!"), QStringLiteral("Error")};
    case InterfaceLanguage::Deutsch:
        return {QStringLiteral("Es werden nur 16-Bit, 24-Bit, 32-Bit Bitmaps unterstützt!"), QStringLiteral("Fehler")};
    case InterfaceLanguage::Czech:
        // Goes on to the return after the switch, which also serves a value outside the
        // enumerators.
        break;
    }
    // Its lines are broken by bare carriage returns.
    return {QStringLiteral("Barevné rozlišení musí být nejméně 16 bitů na 1 bod!\r\rAplikace bude ukončena."),
            QStringLiteral("Chyba")};
}

std::int32_t OpenURL(const QString& Address)
{
    QByteArray address;
    try {
        address = text::toAnsi(Address);
    } catch (const text::Failure&) {
        // Below 32 like the shell's own error codes, so a caller's test for success fails here as
        // well.
        return static_cast<std::int32_t>(win32::SE_ERR_FNF);
    }
    return static_cast<std::int32_t>(
        win32::ShellExecuteA(0, nullptr, address.constData(), nullptr, nullptr, win32::SW_SHOWNORMAL));
}

} // namespace tavik
