// SPDX-License-Identifier: GPL-3.0-or-later
#include "bios/module_scanner.h"

namespace bios {

namespace {

std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// "-lh0-" to "-lh7-": the methods of LZH archives made by LHarc and LHA.
bool IsMethod(const std::uint8_t* p) {
    return p[0] == '-' && p[1] == 'l' && p[2] == 'h' && p[3] >= '0' && p[3] <= '7' && p[4] == '-';
}

// The extended headers that follow a level 1 or 2 base header: each is a type byte, its data
// and the size of the next one. Gives false when the chain leaves `end` or a size is
// impossible; on success `pos` is just after the last one.
bool ReadExtendedHeaders(const std::uint8_t* image, std::size_t end, std::size_t& pos, std::size_t nextSize,
                         std::string& fileName, std::string& folder) {
    while (nextSize != 0) {
        if (nextSize < 3 || nextSize > end - pos) return false;
        const std::uint8_t* h = image + pos;
        const std::size_t dataBytes = nextSize - 3;
        if (h[0] == 0x01) fileName.assign(reinterpret_cast<const char*>(h + 1), dataBytes);
        if (h[0] == 0x02) {
            folder.assign(reinterpret_cast<const char*>(h + 1), dataBytes);
            for (char& c : folder)
                if (static_cast<unsigned char>(c) == 0xFF) c = '\\';
        }
        pos += nextSize;
        nextSize = U16(h + nextSize - 2);
    }
    return true;
}

// Reads the header at `offset`; false when it does not hold together. Fills everything but
// `cut` and `totalLength`.
bool ReadHeader(const std::uint8_t* image, std::size_t size, std::size_t offset, Module& m) {
    const std::uint8_t* h = image + offset;
    const std::size_t left = size - offset;
    if (left < 22 || !IsMethod(h + 2)) return false;
    m = Module{};
    m.offset = offset;
    m.headerLevel = h[20];
    m.method.assign(reinterpret_cast<const char*>(h + 2), 5);
    m.originalSize = U32(h + 11);
    m.attributes = h[19];
    std::uint32_t packed = U32(h + 7);

    if (m.headerLevel == 0 || m.headerLevel == 1) {
        const std::size_t base = std::size_t{h[0]} + 2;
        const std::size_t nameLength = h[21];
        const std::size_t minimum = m.headerLevel == 0 ? 24 + nameLength : 27 + nameLength;
        if (base < minimum || base > left) return false;
        if (Sum8(h + 2, base - 2) != h[1]) return false;
        m.headerChecksum = h[1];
        m.name.assign(reinterpret_cast<const char*>(h + 22), nameLength);
        m.crc = U16(h + 22 + nameLength);
        std::size_t pos = offset + base;
        if (m.headerLevel == 1) {
            std::string longName, folder;
            if (!ReadExtendedHeaders(image, size, pos, U16(h + base - 2), longName, folder)) return false;
            // A level 1 header's packed size counts its extended headers too.
            const std::size_t extended = pos - offset - base;
            if (packed < extended) return false;
            packed -= static_cast<std::uint32_t>(extended);
            if (!longName.empty()) m.name = longName;
            if (!folder.empty()) m.name = folder + (folder.back() == '\\' ? "" : "\\") + m.name;
        }
        m.headerSize = pos - offset;
    } else if (m.headerLevel == 2) {
        const std::size_t total = U16(h);
        if (left < 26 || total < 26 || total > left) return false;
        m.crc = U16(h + 21);
        std::size_t pos = offset + 26;
        std::string fileName, folder;
        if (!ReadExtendedHeaders(image, offset + total, pos, U16(h + 24), fileName, folder)) return false;
        // The chain fills the header, save for one padding byte some archivers add.
        if (offset + total - pos > 1) return false;
        m.name = folder.empty() ? fileName : folder + (folder.back() == '\\' ? "" : "\\") + fileName;
        m.headerSize = total;
    } else {
        return false;
    }
    m.compressedSize = packed;
    return true;
}

}  // namespace

std::vector<Module> ScanModules(const std::uint8_t* image, std::size_t size) {
    bool more = false;
    return ScanModules(image, size, more);
}

std::vector<Module> ScanModules(const std::uint8_t* image, std::size_t size, bool& more) {
    std::vector<Module> modules;
    more = false;
    if (image == nullptr) return modules;
    std::size_t offset = 0;
    // One more than listed, to tell whether there are more.
    while (offset + 22 <= size && modules.size() <= kMaxModules) {
        Module m;
        if (!ReadHeader(image, size, offset, m)) {
            ++offset;
            continue;
        }
        m.totalLength = m.headerSize + m.compressedSize;
        m.cut = m.compressedSize > size - m.dataOffset();
        // Past a cut module's header: what follows may still hold whole modules of a damaged image.
        offset = m.cut ? m.dataOffset() : m.offset + m.totalLength;
        modules.push_back(std::move(m));
    }
    if (modules.size() > kMaxModules) {
        modules.pop_back();
        more = true;
    }
    return modules;
}

std::uint8_t Sum8(const std::uint8_t* data, std::size_t size) {
    unsigned sum = 0;
    for (std::size_t i = 0; i < size; ++i) sum += data[i];
    return static_cast<std::uint8_t>(sum);
}

std::uint16_t Crc16(const std::uint8_t* data, std::size_t size) {
    std::uint16_t crc = 0;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? static_cast<std::uint16_t>(crc >> 1 ^ 0xA001) : crc >> 1;
    }
    return crc;
}

}  // namespace bios
