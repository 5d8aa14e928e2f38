// SPDX-License-Identifier: GPL-3.0-or-later
#include "bios/award_layout.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace bios {

namespace {

constexpr std::size_t kBlockAlign = 0x1000;
// 6.00PG keeps its decompression code 1 KB into the block; 4.5x and Medallion at its start.
constexpr std::size_t kOffset600 = 0x400;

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

std::size_t ModuleEnd(const Module& m) { return m.offset + m.totalLength; }

bool HoldsFillerChecksum(const std::uint8_t* image, const RowEntry& e) {
    const std::size_t end = ModuleEnd(e.module);
    return e.filler == 2 && image[end] == 0 &&
           image[end + 1] == Sum8(image + e.module.offset, e.module.totalLength + 1);
}

std::string SizeText(std::size_t size) {
    return size % 1024 == 0 ? std::to_string(size / 1024) + " KB" : std::to_string(size) + " bytes";
}

// The last place of the decompression block's text; size when there is none.
std::size_t FindText(const std::uint8_t* image, std::size_t size) {
    const std::size_t n = std::strlen(kDecompressionText);
    const auto* text = reinterpret_cast<const std::uint8_t*>(kDecompressionText);
    const std::uint8_t* end = image + size;
    std::size_t found = size;
    for (const std::uint8_t* at = std::search(image, end, text, text + n); at != end;
         at = std::search(at + 1, end, text, text + n))
        found = static_cast<std::size_t>(at - image);
    return found;
}

}  // namespace

const ModuleRow& AwardLayout::RowOf(std::size_t index) const {
    for (const ModuleRow& r : rows)
        if (index >= r.first && index < r.end) return r;
    return rows.back();
}

std::uint16_t ModuleType(const std::uint8_t* image, const Module& m) {
    return static_cast<std::uint16_t>(image[m.offset + 17] | image[m.offset + 18] << 8);
}

AwardLayout ReadAwardLayout(const std::uint8_t* image, std::size_t size) {
    AwardLayout layout;
    auto fail = [&layout](std::string why) {
        layout.error = std::move(why);
        layout.row.clear();
        layout.rows.clear();
        return layout;
    };
    layout.kind = "an image of " + SizeText(size);
    if (image == nullptr || (size != (128u << 10) && size != (256u << 10) && size != (512u << 10)))
        return fail("it is " + SizeText(size) + " long, and Award images of 128, 256 and 512 KB are written");
    const std::size_t text = FindText(image, size);
    if (text == size) return fail("it holds no Award decompression block, so it is no Award modular BIOS");
    const std::size_t p = text / kBlockAlign * kBlockAlign;
    layout.kind =
        "a " + SizeText(size) + " Award " + (text - p == kOffset600 ? "6.00PG" : "4.5x or Medallion") + " image";
    if (p + kBlockAlign > size) return fail("its decompression block lies at the very end of the image");
    layout.blockStart = text;
    layout.blockChecksum = p + kBlockAlign - 1;
    if (Sum8(image + layout.blockStart, layout.blockChecksum - layout.blockStart) != image[layout.blockChecksum])
        return fail("the checksum of its decompression block does not hold (the image may be damaged)");

    std::size_t claimed = 0;
    std::vector<Module> modules = ScanModules(image, p);
    for (std::size_t i = 0; i < modules.size(); ++i) {
        Module& m = modules[i];
        if (m.cut) return fail(Named(m) + " runs into the decompression block");
        claimed += m.originalSize;
        if (claimed > kMaxRowOriginalBytes)
            return fail("its modules claim more than " + std::to_string(kMaxRowOriginalBytes >> 20) + " MB together");
        if (i == 0 && m.offset != 0) return fail("its first module is not at the start of the image");
        const std::size_t end = ModuleEnd(m);
        const std::size_t next = i + 1 < modules.size() ? modules[i + 1].offset : p;
        RowEntry e{m, 0, false};
        if (next - end <= kMaxFiller) {
            e.filler = next - end;
        } else {
            // The last module of a row: its filler, then the free space.
            while (e.filler < kMaxFiller && image[end + e.filler] != kFreeByte) ++e.filler;
            if (e.filler == 1 && image[end] == 0 && image[end + 1] == Sum8(image + m.offset, m.totalLength + 1))
                e.filler = 2;  // a checksum that happens to be FF
            if (image[end + e.filler] != kFreeByte) {
                // Other data right after the row: only a module's usual filler is its own.
                e.filler = image[end] != 0 ? 0 : image[end + 1] == Sum8(image + m.offset, m.totalLength + 1) ? 2 : 1;
                if (image[end] != 0)
                    return fail("more than " + std::to_string(kMaxFiller) + " bytes that are no module follow " +
                                Named(m));
            }
        }
        e.fillerChecksum = HoldsFillerChecksum(image, e);
        const bool starts = layout.row.empty() || layout.row.back().End() != m.offset;
        if (starts) layout.rows.push_back({layout.row.size(), layout.row.size(), 0, 0});
        layout.row.push_back(std::move(e));
        ModuleRow& r = layout.rows.back();
        r.end = layout.row.size();
        r.freeStart = r.freeEnd = layout.row.back().End();
        while (r.freeEnd < next && image[r.freeEnd] == kFreeByte) ++r.freeEnd;
    }
    if (layout.row.empty()) return fail("it holds no LZH modules below its decompression block");
    layout.freeStart = layout.rows.front().freeStart;
    layout.freeEnd = layout.rows.front().freeEnd;
    layout.areaChecksum = image[layout.AreaChecksumAt()] == Sum8(image, layout.AreaChecksumAt());
    return layout;
}

void MakeChecksumsGood(std::vector<std::uint8_t>& image, const AwardLayout& layout, const std::vector<RowEntry>& row) {
    for (const RowEntry& e : row)
        if (e.fillerChecksum)
            image[ModuleEnd(e.module) + 1] = Sum8(image.data() + e.module.offset, e.module.totalLength + 1);
    // The block's sum covers the area's: the area's first.
    if (layout.areaChecksum) image[layout.AreaChecksumAt()] = Sum8(image.data(), layout.AreaChecksumAt());
    image[layout.blockChecksum] = Sum8(image.data() + layout.blockStart, layout.blockChecksum - layout.blockStart);
}

std::string FailedChecksums(const std::vector<std::uint8_t>& image, const AwardLayout& layout,
                            const std::vector<RowEntry>& row) {
    std::string failed;
    auto add = [&](const std::string& what) { failed += (failed.empty() ? "" : ", ") + what; };
    for (const RowEntry& e : row)
        if (e.fillerChecksum && !HoldsFillerChecksum(image.data(), e)) add("the checksum after " + Named(e.module));
    if (layout.areaChecksum && image[layout.AreaChecksumAt()] != Sum8(image.data(), layout.AreaChecksumAt()))
        add("the image checksum at " + Hex(layout.AreaChecksumAt()));
    if (image[layout.blockChecksum] != Sum8(image.data() + layout.blockStart, layout.blockChecksum - layout.blockStart))
        add("the decompression block checksum at " + Hex(layout.blockChecksum));
    return failed;
}

}  // namespace bios
