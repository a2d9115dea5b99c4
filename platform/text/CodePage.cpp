/*
 * Converts between QString and the bytes of a named code page, with UTF-8 as the form in between.
 * toAnsi() and fromAnsi() look the code page up on every call and pass it to encode() and
 * decode(). Those leave UTF-8 to Qt and send any other name through a Converter, which lives for a
 * single conversion. Bad input never raises an error, only an unknown code page does.
 */
#include "platform/text/CodePage.h"

#include "platform/text/Failure.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <langinfo.h>

namespace text {
namespace {

// Accepts both spellings in any letter case, so that "utf8" also skips iconv.
bool isUtf8(const QByteArray& codePage)
{
    const QByteArray name = codePage.toUpper();
    return name == "UTF-8" || name == "UTF8";
}

// Owns one iconv descriptor. It cannot be copied, since two owners would close the same descriptor
// twice.
class Converter {
public:
    Converter(const QByteArray& to, const QByteArray& from)
        : cd_(iconv_open(to.constData(), from.constData()))
    {
        // One side is always UTF-8, so the message names the other: the target when encoding, the
        // source when decoding. The destructor does not run after a throw here, so iconv_close
        // never gets the invalid descriptor.
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw Failure(QStringLiteral("Unknown code page \"%1\".")
                              .arg(QString::fromLatin1(from == "UTF-8" ? to : from)));
    }
    ~Converter() { iconv_close(cd_); }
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
            // Taken over before the result is checked, because iconv also leaves converted bytes
            // in the buffer when it stops at an error or at a full buffer.
            out.append(buffer, static_cast<qsizetype>(dst - buffer));
            if (r != static_cast<size_t>(-1))
                continue;
            // The buffer is full, which is no fault of the input: iconv has moved in and inLeft
            // past what it converted, so the next round goes on from there.
            if (errno == E2BIG)
                continue;
            // EILSEQ or EINVAL (a truncated sequence at the end).
            out.append(replacement);
            // Capped at inLeft, which would otherwise wrap around to a huge size_t and keep the
            // loop running past the input.
            const size_t n = std::min(inLeft, skip(in, inLeft));
            in += n;
            inLeft -= n;
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        char* dst = buffer;
        size_t dstLeft = sizeof buffer;
        // A call without input makes a stateful encoding write the sequence that returns it to its
        // initial state; other encodings add nothing.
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
    // Lead 0xD0 gives 2 and 0xF0 gives 4. A continuation byte (0x80 to 0xBF) would also give 2
    // here, so the next test sets it back to 1.
    size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (lead >= 0x80 && lead < 0xC0)
        n = 1;
    return std::min(n, left);
}

} // namespace

QByteArray ansiCodePage()
{
    const QByteArray configured = qgetenv("ANSI_CODEPAGE").trimmed();
    if (!configured.isEmpty())
        return configured;
    QByteArray locale = nl_langinfo(CODESET);
    // These are names for plain ASCII, which the C locale reports. UTF-8 reads ASCII bytes the
    // same way and can hold every other character too.
    if (locale.isEmpty() || locale == "ANSI_X3.4-1968" || locale == "ASCII")
        return QByteArrayLiteral("UTF-8");
    return locale;
}

QByteArray encode(const QString& text, const QByteArray& codePage)
{
    if (isUtf8(codePage))
        return text.toUtf8();
    Converter converter(codePage, "UTF-8");
    // Skipping a whole UTF-8 sequence yields one "?" per character: U+1F600 takes four bytes but
    // gives a single "?".
    return converter.run(text.toUtf8(), "?", utf8SequenceLength);
}

QString decode(const QByteArray& bytes, const QByteArray& codePage)
{
    if (isUtf8(codePage))
        return QString::fromUtf8(bytes);
    Converter converter("UTF-8", codePage);
    // Skips one byte at a time, so decoding can pick up again at the very next byte.
    return QString::fromUtf8(converter.run(bytes, "\xEF\xBF\xBD", [](const char*, size_t) { return size_t{1}; }));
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
