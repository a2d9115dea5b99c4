/*
 * Builds ZIP archives byte by byte for the tests. rawZip makes one pass over the members, writing
 * each local header and its data to one buffer and the matching directory record to a second, then
 * joins the two and closes with the end record. Stated sizes and checksums replace the true ones
 * in both headers while the data stays as it is, and nothing is checked.
 */
#include "RawZip.h"

#include <zlib.h>

namespace ziptest {
namespace {

void put16(QByteArray& out, uint32_t value)
{
    out.append(static_cast<char>(value & 0xff));
    out.append(static_cast<char>((value >> 8) & 0xff));
}

void put32(QByteArray& out, uint32_t value)
{
    // Low half first, since ZIP is little-endian: 0x04034b50 becomes the bytes 50 4b 03 04.
    put16(out, value & 0xffff);
    put16(out, value >> 16);
}

uint32_t crcOf(const QByteArray& data)
{
    return static_cast<uint32_t>(
        crc32(0L, reinterpret_cast<const Bytef*>(data.constData()), static_cast<uInt>(data.size())));
}

} // namespace

QByteArray rawDeflate(const QByteArray& data, int level)
{
    z_stream stream{};
    // Negative window bits leave out zlib's own header and trailer, which a ZIP member does not
    // have.
    deflateInit2(&stream, level, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    // deflateBound gives the worst case, so the single deflate call with Z_FINISH has room to
    // complete; the buffer is cut to total_out afterwards.
    QByteArray out(static_cast<qsizetype>(deflateBound(&stream, static_cast<uLong>(data.size()))), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(static_cast<qsizetype>(stream.total_out));
    deflateEnd(&stream);
    return out;
}

QByteArray rawZip(const std::vector<RawMember>& members)
{
    constexpr uint32_t dosTime = 0x6000; // 12:00:00
    constexpr uint32_t dosDate = 0x5a21; // 2025-01-01
    QByteArray out;
    QByteArray central;
    for (const RawMember& member : members) {
        const QByteArray stored = member.deflate ? rawDeflate(member.data, 6) : member.data;
        const uint32_t crc = member.statedCrc.value_or(crcOf(member.data));
        const uint32_t size = member.statedSize.value_or(static_cast<uint32_t>(member.data.size()));
        const uint32_t method = member.deflate ? 8 : 0;
        // Taken before the local header is written, because the directory record must point at
        // that header.
        const auto offset = static_cast<uint32_t>(out.size());

        put32(out, 0x04034b50);
        put16(out, 20);
        put16(out, 0);
        put16(out, method);
        put16(out, dosTime);
        put16(out, dosDate);
        put32(out, crc);
        put32(out, static_cast<uint32_t>(stored.size()));
        put32(out, size);
        put16(out, static_cast<uint32_t>(member.name.size()));
        put16(out, 0);
        out += member.name;
        out += stored;

        put32(central, 0x02014b50);
        put16(central, member.unixMode ? (3u << 8) | 20 : 20); // made by Unix or DOS
        put16(central, 20);
        put16(central, 0);
        put16(central, method);
        put16(central, dosTime);
        put16(central, dosDate);
        put32(central, crc);
        put32(central, static_cast<uint32_t>(stored.size()));
        put32(central, size);
        put16(central, static_cast<uint32_t>(member.name.size()));
        put16(central, 0);
        put16(central, 0);
        put16(central, 0);
        put16(central, 0);
        // Unix mode 0100644 gives 0x81a40000 here; the DOS bits take the low byte.
        put32(central, (member.unixMode << 16) | member.dosAttributes);
        put32(central, offset);
        central += member.name;
    }
    // Read before central is appended, while the size of out is still the offset of the directory.
    const auto centralOffset = static_cast<uint32_t>(out.size());
    out += central;
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, static_cast<uint32_t>(members.size()));
    put16(out, static_cast<uint32_t>(members.size()));
    put32(out, static_cast<uint32_t>(central.size()));
    put32(out, centralOffset);
    put16(out, 0);
    return out;
}

} // namespace ziptest
