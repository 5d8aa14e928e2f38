// SPDX-License-Identifier: GPL-3.0-or-later
#include "bios/module_writer.h"

#include "bios/award_layout.h"
#include "bios/lh5_encoder.h"

namespace bios {

namespace {

void Put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (std::size_t i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint16_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

// Where a level 2 header keeps the CRC of its own bytes (extended header 0x00); 0 when it has none.
std::size_t HeaderCrcAt(const std::vector<std::uint8_t>& header) {
    std::size_t pos = 26;
    // Byte 24 holds the size of the first extended header; each later size sits in the last two
    // bytes of the header before it, hence `pos - 2` below. A size under 3 ends the walk, as does
    // one reaching past the header.
    std::size_t next = U16(header, 24);
    while (next >= 3 && next <= header.size() - pos) {
        // Five bytes are the least that hold a type byte, the two CRC bytes and the next size.
        if (header[pos] == 0x00 && next >= 5) return pos + 1;
        pos += next;
        next = U16(header, pos - 2);
    }
    return 0;
}

}  // namespace

std::vector<std::uint8_t> Pack(const std::string& method, const std::vector<std::uint8_t>& original,
                               std::string& error) {
    if (method == "-lh5-") return Lh5Compress(original);
    if (method == "-lh0-") return original;
    error = "the logo module is stored with " + method + "; only -lh5- and -lh0- modules can be written";
    return {};
}

std::vector<std::uint8_t> RewriteModule(const std::uint8_t* image, const Module& module,
                                        const std::vector<std::uint8_t>& packed,
                                        const std::vector<std::uint8_t>& original, std::string& error) {
    std::vector<std::uint8_t> out(image + module.offset, image + module.offset + module.headerSize);
    const std::uint16_t crc = Crc16(original.data(), original.size());
    // Levels 0 and 1 end with the name and the CRC; level 2 holds its fields in 26 bytes.
    const bool levelOneOrZero = module.headerLevel == 0 || module.headerLevel == 1;
    const bool headerHolds = out.size() >= 22 && (levelOneOrZero ? out.size() >= 24 + std::size_t{out[21]} &&
                                                                       std::size_t{out[0]} + 2 <= out.size()
                                                                 : out.size() >= 26);
    // The 0x7FFFFFFF limit leaves room in the 32-bit field for the extended headers added to the
    // packed size below.
    if (!headerHolds || packed.size() > 0x7FFFFFFF || original.size() > 0x7FFFFFFF) {
        error = "the logo module's header cannot be rewritten";
        return {};
    }
    if (levelOneOrZero) {
        const std::size_t base = std::size_t{out[0]} + 2;
        const std::size_t extended = module.headerSize - base;  // a level 1 packed size counts these
        Put32(out, 7, static_cast<std::uint32_t>(packed.size() + extended));
        Put32(out, 11, static_cast<std::uint32_t>(original.size()));
        Put16(out, 22 + std::size_t{out[21]}, crc);
        // Summed last, because it covers the sizes and the CRC just written.
        out[1] = Sum8(out.data() + 2, base - 2);
    } else {
        Put32(out, 7, static_cast<std::uint32_t>(packed.size()));
        Put32(out, 11, static_cast<std::uint32_t>(original.size()));
        Put16(out, 21, crc);
        if (const std::size_t at = HeaderCrcAt(out)) {
            // The CRC field lies among the bytes it covers, so it counts as zero while the CRC is
            // taken.
            Put16(out, at, 0);
            Put16(out, at, Crc16(out.data(), out.size()));
        }
    }
    out.insert(out.end(), packed.begin(), packed.end());
    return out;
}

}  // namespace bios
