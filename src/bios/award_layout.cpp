// SPDX-License-Identifier: GPL-3.0-or-later
#include "bios/award_layout.h"

#include <cstdio>

namespace bios {

namespace {

constexpr std::size_t kBlockFromEnd = 0x6000;     // the decompression block's start, from the end
constexpr std::size_t kChecksumFromEnd = 0x4001;  // its checksum byte, from the end

std::string Hex(std::size_t v) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%05zX", v);
    return text;
}

std::string Named(const Module& m) {
    std::string name = m.name;
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) c = '?';
    return "module \"" + name + "\" at " + Hex(m.offset);
}

AwardLayout Fail(std::string why) {
    AwardLayout layout;
    layout.error = std::move(why);
    return layout;
}

std::size_t ModuleEnd(const Module& m) { return m.offset + m.totalLength; }

bool HoldsFillerChecksum(const std::uint8_t* image, const RowEntry& e) {
    const std::size_t end = ModuleEnd(e.module);
    return e.filler == 2 && image[end] == 0 &&
           image[end + 1] == Sum8(image + e.module.offset, e.module.totalLength + 1);
}

}  // namespace

AwardLayout ReadAwardLayout(const std::uint8_t* image, std::size_t size) {
    if (image == nullptr || (size != (128u << 10) && size != (256u << 10)))
        return Fail("not a 128 or 256 KB image (" + std::to_string(size) + " bytes)");
    AwardLayout layout;
    layout.freeEnd = size - kBlockFromEnd;
    layout.blockChecksum = size - kChecksumFromEnd;
    if (Sum8(image + layout.freeEnd, layout.blockChecksum - layout.freeEnd) != image[layout.blockChecksum])
        return Fail("no decompression block with its checksum at " + Hex(layout.freeEnd) +
                    " (not an Award 4.51PG layout)");

    std::size_t claimed = 0;
    // Modules lie before the decompression block: one that runs into it is cut there.
    for (Module& m : ScanModules(image, layout.freeEnd)) {
        if (m.cut || ModuleEnd(m) > layout.freeEnd) return Fail(Named(m) + " runs into the decompression block");
        claimed += m.originalSize;
        if (claimed > kMaxRowOriginalBytes)
            return Fail("the modules claim more than " + std::to_string(kMaxRowOriginalBytes >> 20) + " MB together");
        if (layout.row.empty() && m.offset != 0) return Fail("the first module is at " + Hex(m.offset) + ", not at 0");
        if (!layout.row.empty()) {
            RowEntry& before = layout.row.back();
            before.filler = m.offset - ModuleEnd(before.module);
            if (before.filler > kMaxFiller)
                return Fail(std::to_string(before.filler) + " bytes that are no module lie before " + Named(m));
        }
        layout.row.push_back({std::move(m), 0, false});
    }
    if (layout.row.empty()) return Fail("no module at offset 0");

    RowEntry& last = layout.row.back();
    std::size_t freeStart = layout.freeEnd;
    while (freeStart > ModuleEnd(last.module) && image[freeStart - 1] == kFreeByte) --freeStart;
    last.filler = freeStart - ModuleEnd(last.module);
    if (last.filler > kMaxFiller)
        return Fail(std::to_string(last.filler) +
                    " bytes that are no module lie between the last module and the free space");
    layout.freeStart = freeStart;

    for (RowEntry& e : layout.row) e.fillerChecksum = HoldsFillerChecksum(image, e);
    layout.areaChecksum = image[layout.AreaChecksumAt()] == Sum8(image, layout.AreaChecksumAt());
    return layout;
}

void MakeChecksumsGood(std::vector<std::uint8_t>& image, const AwardLayout& layout, const std::vector<RowEntry>& row) {
    for (const RowEntry& e : row)
        if (e.fillerChecksum)
            image[ModuleEnd(e.module) + 1] = Sum8(image.data() + e.module.offset, e.module.totalLength + 1);
    if (layout.areaChecksum) image[layout.AreaChecksumAt()] = Sum8(image.data(), layout.AreaChecksumAt());
    image[layout.blockChecksum] = Sum8(image.data() + layout.freeEnd, layout.blockChecksum - layout.freeEnd);
}

std::string FailedChecksums(const std::vector<std::uint8_t>& image, const AwardLayout& layout,
                            const std::vector<RowEntry>& row) {
    std::string failed;
    auto add = [&](const std::string& what) { failed += (failed.empty() ? "" : ", ") + what; };
    for (const RowEntry& e : row)
        if (e.fillerChecksum && !HoldsFillerChecksum(image.data(), e)) add("the checksum after " + Named(e.module));
    if (layout.areaChecksum && image[layout.AreaChecksumAt()] != Sum8(image.data(), layout.AreaChecksumAt()))
        add("the image checksum at " + Hex(layout.AreaChecksumAt()));
    if (image[layout.blockChecksum] != Sum8(image.data() + layout.freeEnd, layout.blockChecksum - layout.freeEnd))
        add("the decompression block checksum at " + Hex(layout.blockChecksum));
    return failed;
}

}  // namespace bios
