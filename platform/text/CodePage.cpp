/*
 * Converts between QString and the bytes of a named code page, with UTF-8 as the form in between.
 * UTF-8 itself is left to Qt; other names go through Converter, which owns an iconv descriptor for
 * one conversion and replaces what cannot be converted instead of failing. Only an unknown code
 * page raises Failure. toAnsi() and fromAnsi() look the code page up anew on each call, and
 * decodeDocument() picks one by the bytes.
 */
#include "platform/text/CodePage.h"

#include "platform/text/Failure.h"

#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <langinfo.h>

namespace text {
namespace {

bool namesUtf8(const QByteArray& codePage)
{
    const QByteArray name = codePage.toUpper();
    return name == "UTF-8" || name == "UTF8";
}

class Converter {
public:
    // One side is UTF-8 in both uses here, so the message names the other. When this throws, the
    // destructor does not run, and iconv_close() never gets the invalid descriptor.
    Converter(const QByteArray& to, const QByteArray& from)
        : cd_(iconv_open(to.constData(), from.constData()))
    {
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw Failure(QStringLiteral("Unknown code page \"%1\".")
                              .arg(QString::fromLatin1(from == "UTF-8" ? to : from)));
    }
    ~Converter() { iconv_close(cd_); }
    // A copy would close the same descriptor twice.
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts the whole input; on an invalid or unconvertible sequence, appends
    // `replacement` and skips `skip(in)` bytes of input.
    template <typename Skip>
    QByteArray run(const QByteArray& input, const QByteArray& replacement, Skip skip)
    {
        QByteArray out;
        out.reserve(input.size() + 16);
        char* in = const_cast<char*>(input.constData());
        size_t inLeft = static_cast<size_t>(input.size());
        char buffer[4096];
        while (inLeft > 0) {
            char* dst = buffer;
            size_t dstLeft = sizeof buffer;
            const size_t r = iconv(cd_, &in, &inLeft, &dst, &dstLeft);
            out.append(buffer, static_cast<qsizetype>(dst - buffer));
            if (r != static_cast<size_t>(-1))
                continue;
            // The buffer is full. iconv() has moved `in` and `inLeft` past what it converted, so
            // the next round goes on from there.
            if (errno == E2BIG)
                continue;
            // EILSEQ or EINVAL (a truncated sequence at the end).
            out.append(replacement);
            // `in` stands at the start of the bad sequence. The skip must be at least 1, or the
            // loop would never end.
            const size_t n = std::min(inLeft, skip(in, inLeft));
            in += n;
            inLeft -= n;
            // Returns the descriptor to its initial state, so that conversion starts afresh after
            // the skipped bytes.
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        char* dst = buffer;
        size_t dstLeft = sizeof buffer;
        // With an output buffer this call writes the closing sequence that an encoding with shift
        // states may need; for others it adds nothing.
        iconv(cd_, nullptr, nullptr, &dst, &dstLeft);
        out.append(buffer, static_cast<qsizetype>(dst - buffer));
        return out;
    }

private:
    iconv_t cd_;
};

// Length of the UTF-8 sequence starting at p (at least 1).
size_t utf8SequenceLength(const char* p, size_t left)
{
    const auto lead = static_cast<unsigned char>(*p);
    // 0xE2 leads 3 bytes, so a euro sign (E2 82 AC) that the code page lacks is skipped whole and
    // gives one "?", not three. A stray continuation byte counts as 1.
    size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (lead >= 0x80 && lead < 0xC0)
        n = 1;
    return std::min(n, left);
}

// A value of nothing but spaces is trimmed to empty and so counts as not set.
QByteArray configuredCodePage()
{
    return qgetenv("ANSI_CODEPAGE").trimmed();
}

// UTF-8 as it stands, a byte-order mark kept as U+FEFF (QString::fromUtf8 drops it).
QString utf8Text(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder(bytes);
}

} // namespace

QByteArray ansiCodePage()
{
    const QByteArray configured = configuredCodePage();
    if (!configured.isEmpty())
        return configured;
    QByteArray locale = nl_langinfo(CODESET);
    // These are names of plain ASCII, which UTF-8 contains, so ASCII files read the same and other
    // characters can be written too.
    if (locale.isEmpty() || locale == "ANSI_X3.4-1968" || locale == "ASCII")
        return QByteArrayLiteral("UTF-8");
    return locale;
}

QByteArray encode(const QString& text, const QByteArray& codePage)
{
    if (namesUtf8(codePage))
        return text.toUtf8();
    Converter converter(codePage, "UTF-8");
    return converter.run(text.toUtf8(), "?", utf8SequenceLength);
}

QString decode(const QByteArray& bytes, const QByteArray& codePage)
{
    if (namesUtf8(codePage))
        return QString::fromUtf8(bytes);
    Converter converter("UTF-8", codePage);
    // Skips one byte at a time, so each undecodable byte gets its own U+FFFD, given here in UTF-8
    // because that is the converter's output.
    return QString::fromUtf8(converter.run(bytes, "\xEF\xBF\xBD", [](const char*, size_t) { return size_t{1}; }));
}

bool isValidUtf8(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const auto* const end = p + bytes.size();
    while (p < end) {
        const unsigned char lead = *p++;
        if (lead < 0x80)
            continue;
        // The second byte's range rules out overlong forms, surrogates and values past
        // U+10FFFF; the bytes after it are plain continuation bytes.
        qsizetype more = 0;
        // E0 80 80 fails as overlong (80 is below A0), ED A0 80 as a surrogate (A0 is above 9F),
        // and F4 90 80 80 as U+110000 (90 is above 8F).
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            more = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            more = 2;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            more = 3;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            // A stray continuation byte, C0 or C1 (always overlong), or F5 and up (past U+10FFFF).
            return false;
        }
        // The length is compared first, so that *p is not read at the end of the bytes.
        if (end - p < more || *p < low || *p > high)
            return false;
        for (qsizetype i = 1; i < more; ++i)
            if ((p[i] & 0xC0) != 0x80)
                return false;
        p += more;
    }
    return true;
}

QString decodeDocument(const QByteArray& bytes, const QByteArray& fallbackCodePage)
{
    QByteArray codePage = configuredCodePage();
    // "caf" followed by E9 is not valid UTF-8, as E9 calls for two more bytes, so the fallback is
    // taken. Pure ASCII and empty input count as UTF-8.
    if (codePage.isEmpty())
        codePage = isValidUtf8(bytes) ? QByteArrayLiteral("UTF-8") : fallbackCodePage;
    return namesUtf8(codePage) ? utf8Text(bytes) : decode(bytes, codePage);
}

QByteArray toAnsi(const QString& text)
{
    return encode(text, ansiCodePage());
}

QString fromAnsi(const QByteArray& bytes)
{
    return decode(bytes, ansiCodePage());
}

} // namespace text
