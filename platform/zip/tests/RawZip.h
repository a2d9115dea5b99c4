#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace ziptest {

// One member of an archive written byte by byte, so that tests can build archives no
// well-behaved writer would make: names with folder parts, links, sizes that lie.
struct RawMember {
    RawMember(QByteArray name, QByteArray data = {}) : name(std::move(name)), data(std::move(data)) {}

    RawMember& deflated() { deflate = true; return *this; }
    RawMember& mode(uint32_t unix) { unixMode = unix; return *this; }
    RawMember& madeOnDos(uint8_t attributes) { unixMode = 0; dosAttributes = attributes; return *this; }
    RawMember& claimingSize(uint32_t size) { statedSize = size; return *this; }
    RawMember& claimingCrc(uint32_t crc) { statedCrc = crc; return *this; }

    QByteArray name;
    QByteArray data;
    bool deflate = false;
    uint32_t unixMode = 0100644; // 0: made on DOS, no Unix mode stored
    uint8_t dosAttributes = 0;   // 0x10 marks a folder
    std::optional<uint32_t> statedSize; // the uncompressed size the headers claim
    std::optional<uint32_t> statedCrc;
};

QByteArray rawZip(const std::vector<RawMember>& members);

// zlib's raw deflate stream of data at a level, as a ZIP member holds it.
QByteArray rawDeflate(const QByteArray& data, int level);

} // namespace ziptest
