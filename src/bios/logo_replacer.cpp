// SPDX-License-Identifier: GPL-3.0-or-later
#include "bios/logo_replacer.h"

#include <algorithm>
#include <cstdio>

#include "bios/award_layout.h"
#include "bios/logo_modules.h"
#include "bios/module_scanner.h"
#include "bios/module_writer.h"

namespace bios {

namespace {

// Header bytes 15 to 19: the module type (where the BIOS puts the module) and attributes.
constexpr std::size_t kTypeAt = 15, kTypeBytes = 5;

std::string Quoted(const std::string& name) {
    std::string s = name;
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) c = '?';
    return "\"" + s + "\"";
}

std::string FormatOf(Content kind) { return kind == Content::Epa1Logo ? "EPA 1.0" : "EPA 2.0"; }

std::string FileFormatText(const ModuleContent& c) {
    switch (c.kind) {
        case Content::Epa1Logo:
            return "an EPA 1.0 logo";
        case Content::Epa2Logo:
            return "an EPA 2.0 (AWBM) logo";
        case Content::FullScreen:
            return "a full-screen AWBM picture";
        case Content::Other:
            break;
    }
    return "neither an EPA 1.0 nor an EPA 2.0 (AWBM) logo";
}

bool SameBytes(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, std::size_t from,
               std::size_t to) {
    return std::equal(a.begin() + static_cast<std::ptrdiff_t>(from), a.begin() + static_cast<std::ptrdiff_t>(to),
                      b.begin() + static_cast<std::ptrdiff_t>(from));
}

// The new image against the old one: the same row of modules, each holding what it should,
// the bytes outside the row as they were, the checksums good.
std::string Check(const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& after,
                  const AwardLayout& layout, std::size_t logoIndex, const std::vector<std::uint8_t>& logo) {
    if (after.size() != before.size()) return "the new image has another size";
    const AwardLayout now = ReadAwardLayout(after);
    if (!now.ok()) return "the new image does not read back: " + now.error;
    if (now.row.size() != layout.row.size()) return "the new image holds another number of modules";
    if (!SameBytes(before, after, 0, layout.row[logoIndex].module.offset)) return "the modules before the logo changed";

    for (std::size_t i = 0; i < now.row.size(); ++i) {
        const RowEntry& was = layout.row[i];
        const RowEntry& is = now.row[i];
        const Module& a = was.module;
        const Module& b = is.module;
        const std::string which = "module " + Quoted(a.name);
        if (b.name != a.name || b.method != a.method || b.headerLevel != a.headerLevel ||
            b.headerSize != a.headerSize ||
            !std::equal(before.begin() + static_cast<std::ptrdiff_t>(a.offset + kTypeAt),
                        before.begin() + static_cast<std::ptrdiff_t>(a.offset + kTypeAt + kTypeBytes),
                        after.begin() + static_cast<std::ptrdiff_t>(b.offset + kTypeAt)))
            return which + ": its header changed";
        if (is.filler != was.filler || is.fillerChecksum != was.fillerChecksum ||
            (!was.fillerChecksum && !std::equal(before.begin() + static_cast<std::ptrdiff_t>(a.offset + a.totalLength),
                                                before.begin() + static_cast<std::ptrdiff_t>(was.End()),
                                                after.begin() + static_cast<std::ptrdiff_t>(b.offset + b.totalLength))))
            return which + ": the bytes after it changed";
        const Decompressed got = Decompress(after, b);
        if (!got.ok()) return which + " does not decompress: " + got.error;
        if (i == logoIndex) {
            if (got.bytes != logo) return which + " does not decompress to the logo";
        } else {
            const Decompressed meant = Decompress(before, a);
            if (got.bytes != meant.bytes) return which + " does not decompress to what it held";
        }
    }
    for (std::size_t at = layout.freeEnd; at < after.size(); ++at) {
        const bool checksum = at == layout.blockChecksum || (layout.areaChecksum && at == layout.AreaChecksumAt());
        if (!checksum && after[at] != before[at]) return "the uncompressed part changed";
    }
    if (layout.areaChecksum && !now.areaChecksum) return "the image checksum is wrong";
    if (const std::string failed = FailedChecksums(after, layout, now.row); !failed.empty()) return "wrong: " + failed;
    return "";
}

Replaced Refuse(Replaced r, std::string why) {
    r.status = ReplaceStatus::Refused;
    r.message = std::move(why);
    r.image.clear();
    return r;
}

}  // namespace

Replaced ReplaceLogo(const std::vector<std::uint8_t>& image, const std::vector<std::uint8_t>& logo) {
    Replaced r;
    const AwardLayout layout = ReadAwardLayout(image);
    if (!layout.ok()) return Refuse(r, "a BIOS image layout not understood: " + layout.error);

    // The logo module, as the image's logo format says: an EPA 1.0 one first, else an AWBM one.
    std::size_t logoIndex = layout.row.size();
    Content kind = Content::Other;
    for (std::size_t i = 0; i < layout.row.size(); ++i) {
        const Module& m = layout.row[i].module;
        const Decompressed d = Decompress(image, m);
        if (!d.ok()) return Refuse(r, "module " + Quoted(m.name) + " cannot be decompressed: " + d.error);
        const Content c = DescribeContent(d.bytes).kind;
        if (c == Content::Epa1Logo && kind != Content::Epa1Logo) {
            logoIndex = i;
            kind = c;
        } else if (c == Content::Epa2Logo && kind == Content::Other) {
            logoIndex = i;
            kind = c;
        }
    }
    if (kind == Content::Other) return Refuse(r, "the image holds no EPA 1.0 or EPA 2.0 logo module");
    const RowEntry& entry = layout.row[logoIndex];
    r.moduleName = entry.module.name;
    r.format = FormatOf(kind);

    const ModuleContent given = DescribeContent(logo);
    if (given.kind != kind) {
        r.status = ReplaceStatus::WrongFormat;
        r.message = "the image's logo (module " + Quoted(entry.module.name) + ") is " + r.format +
                    ", the logo given is " + FileFormatText(given) + ": give an " + r.format + " logo";
        return r;
    }

    std::string error;
    const std::vector<std::uint8_t> packed = Pack(entry.module.method, logo, error);
    const std::vector<std::uint8_t> written =
        error.empty() ? RewriteModule(image.data(), entry.module, packed, logo, error) : std::vector<std::uint8_t>{};
    if (!error.empty()) return Refuse(r, error);
    r.packedSize = packed.size();

    // The row from the logo module on, written anew; what lies before it stays as it is.
    const std::size_t rowEnd = layout.freeStart;
    const std::size_t tail = rowEnd - (entry.module.offset + entry.module.totalLength);  // its filler and the rest
    const std::size_t needed = entry.module.offset + written.size() + tail;
    if (needed > layout.freeEnd)
        return Refuse(r, "the logo does not fit: its module needs " + std::to_string(written.size()) + " bytes, " +
                             std::to_string(needed - layout.freeEnd) + " more than the " +
                             std::to_string(layout.freeEnd - layout.freeStart) + " bytes of free space allow");
    std::vector<std::uint8_t> out = image;
    std::copy(written.begin(), written.end(), out.begin() + static_cast<std::ptrdiff_t>(entry.module.offset));
    std::copy(image.begin() + static_cast<std::ptrdiff_t>(rowEnd - tail),
              image.begin() + static_cast<std::ptrdiff_t>(rowEnd),
              out.begin() + static_cast<std::ptrdiff_t>(entry.module.offset + written.size()));
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(needed),
              out.begin() + static_cast<std::ptrdiff_t>(layout.freeEnd), kFreeByte);

    std::vector<RowEntry> moved = layout.row;
    const std::ptrdiff_t shift =
        static_cast<std::ptrdiff_t>(written.size()) - static_cast<std::ptrdiff_t>(entry.module.totalLength);
    moved[logoIndex].module.totalLength = written.size();
    moved[logoIndex].module.compressedSize = static_cast<std::uint32_t>(packed.size());
    for (std::size_t i = logoIndex + 1; i < moved.size(); ++i)
        moved[i].module.offset = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(moved[i].module.offset) + shift);
    MakeChecksumsGood(out, layout, moved);

    if (const std::string failed = Check(image, out, layout, logoIndex, logo); !failed.empty())
        return Refuse(r, "the new image failed its check (" + failed + ")");
    r.status = ReplaceStatus::Done;
    r.freeBytes = layout.freeEnd - needed;
    r.image = std::move(out);
    return r;
}

}  // namespace bios
