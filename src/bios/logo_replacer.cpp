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

// Stored names may hold any byte; control and non-ASCII ones become "?" so that a message stays on
// one printable line.
std::string Quoted(const std::string& name) {
    std::string s = name;
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) c = '?';
    return "\"" + s + "\"";
}

// Every kind but Epa1Logo gives "EPA 2.0", so a caller must deal with Other first, as
// FindLogoModule does.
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

// The new image against the old one: the same modules, each holding what it should, every
// byte outside the rewritten part of the logo's row as it was, the checksums good.
std::string Check(const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& after,
                  const AwardLayout& layout, std::size_t logoIndex, const std::vector<std::uint8_t>& logo) {
    // Must come first: the loops below use the same positions in both images.
    if (after.size() != before.size()) return "the new image has another size";
    const AwardLayout now = ReadAwardLayout(after);
    if (!now.ok()) return "the new image does not read back: " + now.error;
    if (now.row.size() != layout.row.size() || now.rows.size() != layout.rows.size())
        return "the new image holds another number of modules";
    // The part ReplaceLogo may rewrite, from the logo module's header to the end of its row's free
    // space. Modules before the logo in that row lie outside it and must not change.
    const std::size_t from = layout.row[logoIndex].module.offset, to = layout.RowOf(logoIndex).freeEnd;
    for (std::size_t at = 0; at < after.size(); ++at) {
        // Jumps over the rewritten part in one step; the byte at `to` is then compared in this
        // same pass, unless the image ends there.
        if (at == from) at = to;
        if (at >= after.size()) break;
        const bool checksum = at == layout.blockChecksum || (layout.areaChecksum && at == layout.AreaChecksumAt());
        if (!checksum && after[at] != before[at]) return "bytes outside the logo's row changed";
    }

    for (std::size_t i = 0; i < now.row.size(); ++i) {
        const RowEntry& was = layout.row[i];
        const RowEntry& is = now.row[i];
        const Module& a = was.module;
        const Module& b = is.module;
        const std::string which = "module " + Quoted(a.name);
        // Sizes and the content's CRC are left out, since a new logo changes them. The type and
        // attribute bytes are compared at each module's own offset, because modules after the logo
        // may have moved.
        if (b.name != a.name || b.method != a.method || b.headerLevel != a.headerLevel ||
            b.headerSize != a.headerSize ||
            !std::equal(before.begin() + static_cast<std::ptrdiff_t>(a.offset + kTypeAt),
                        before.begin() + static_cast<std::ptrdiff_t>(a.offset + kTypeAt + kTypeBytes),
                        after.begin() + static_cast<std::ptrdiff_t>(b.offset + kTypeAt)))
            return which + ": its header changed";
        // Filler moves along with its module, so it is compared from the end of the old module
        // with the end of the new one. Where fillerChecksum is set, the bytes may differ and only
        // the flags must agree.
        if (is.filler != was.filler || is.fillerChecksum != was.fillerChecksum ||
            (!was.fillerChecksum && !std::equal(before.begin() + static_cast<std::ptrdiff_t>(a.offset + a.totalLength),
                                                before.begin() + static_cast<std::ptrdiff_t>(was.End()),
                                                after.begin() + static_cast<std::ptrdiff_t>(b.offset + b.totalLength))))
            return which + ": the bytes after it changed";
        // A module that merely touches the rewritten part at either end counts as outside.
        const bool outside = b.offset >= to || b.offset + b.totalLength <= from;
        if (i != logoIndex && outside) continue;  // compared byte for byte above
        const Decompressed got = Decompress(after, b);
        if (!got.ok()) return which + " does not decompress: " + got.error;
        if (i == logoIndex) {
            if (got.bytes != logo) return which + " does not decompress to the logo";
        } else {
            // A moved module has no fixed bytes to compare with, so its content in the old image
            // is the measure.
            const Decompressed meant = Decompress(before, a);
            if (got.bytes != meant.bytes) return which + " does not decompress to what it held";
        }
    }
    if (layout.areaChecksum && !now.areaChecksum) return "the image checksum is wrong";
    if (const std::string failed = FailedChecksums(after, layout, now.row); !failed.empty()) return "wrong: " + failed;
    return "";
}

// Takes the result by value, so what was already found (module name, format, room) stays in the
// refusal; only the image is dropped.
Replaced Refuse(Replaced r, std::string why) {
    r.status = ReplaceStatus::Refused;
    r.message = std::move(why);
    r.image.clear();
    return r;
}

constexpr const char* kFloppyRoad =
    "; the plain Accept, which leaves the logo on the flash floppy for its DOS tools, may still work";

constexpr const char* kEitherFormat = "EPA 1.0 or EPA 2.0";

// When `ok` is false, `r` is the finished refusal to hand on; when true, `r` holds the module's
// name, method and format, and its status is still to be set.
struct Found {
    Replaced r;
    AwardLayout layout;
    std::size_t logoIndex = 0;
    Content kind = Content::Other;  // Other: a placeholder, which takes either format
    bool ok = false;
};

// The image's layout and its logo module: an EPA 1.0 one first, else an AWBM one, else a
// placeholder module of the logo's type that holds no picture.
Found FindLogoModule(const std::vector<std::uint8_t>& image) {
    Found f;
    f.layout = ReadAwardLayout(image);
    if (!f.layout.ok()) {
        f.r = Refuse(f.r, "this is " + f.layout.kind + " whose layout Quintrel cannot write into: " + f.layout.error +
                              kFloppyRoad);
        return f;
    }
    // The row's size stands for "none found" in both indexes, as no module can have it.
    std::size_t logoIndex = f.layout.row.size(), placeholder = f.layout.row.size();
    Content kind = Content::Other;
    for (std::size_t i = 0; i < f.layout.row.size(); ++i) {
        const Module& m = f.layout.row[i].module;
        const Decompressed d = Decompress(image, m);
        // One unreadable module refuses the whole image, even if a logo was already found: Check
        // could not later compare that module's content.
        if (!d.ok()) {
            f.r = Refuse(f.r, "module " + Quoted(m.name) + " of this image cannot be decompressed (" + d.error +
                                  "): the image may be damaged");
            return f;
        }
        const Content c = DescribeContent(d.bytes).kind;
        // Replaces an EPA 2.0 logo found earlier, but not an earlier EPA 1.0 one. With EPA 2.0 at
        // 2 and EPA 1.0 at 5 and 7, the index ends at 5. A full-screen picture matches no branch,
        // so it is neither a logo nor a placeholder here.
        if (c == Content::Epa1Logo && kind != Content::Epa1Logo) {
            logoIndex = i;
            kind = c;
        } else if (c == Content::Epa2Logo && kind == Content::Other) {
            logoIndex = i;
            kind = c;
        } else if (c == Content::Other && placeholder == f.layout.row.size() &&
                   ModuleType(image.data(), m) == kLogoModuleType) {
            placeholder = i;
        }
    }
    // The placeholder counts only when no module holds a logo; it may itself be "none found",
    // which the next test catches.
    if (kind == Content::Other) logoIndex = placeholder;
    if (logoIndex == f.layout.row.size()) {
        f.r = Refuse(f.r, "this is " + f.layout.kind +
                              " without a logo module (its board draws a logo of its own or none, and a module "
                              "added to it would not be shown)");
        return f;
    }
    f.logoIndex = logoIndex;
    f.kind = kind;
    f.r.moduleName = f.layout.row[logoIndex].module.name;
    f.r.method = f.layout.row[logoIndex].module.method;
    f.r.format = kind == Content::Other ? kEitherFormat : FormatOf(kind);
    f.ok = true;
    return f;
}

// The bytes a new logo module may take: its row up to the end of the free space, less what
// follows the module in the row.
std::size_t ModuleRoom(const Found& f) {
    const RowEntry& entry = f.layout.row[f.logoIndex];
    const ModuleRow& row = f.layout.RowOf(f.logoIndex);
    // With the module at 1000, 400 bytes long, free space from 2000 to 2600, the tail is 600 and
    // the room 2600 - 1000 - 600 = 1000: the old module's 400 bytes plus the 600 free ones.
    const std::size_t tail = row.freeStart - (entry.module.offset + entry.module.totalLength);
    return row.freeEnd - entry.module.offset - tail;
}

}  // namespace

// Uses the same Pack call as ReplaceLogo, so the number can be held against LogoRoom's
// `roomBytes`; neither counts the module's header.
std::size_t PackedLogoSize(const std::string& method, const std::vector<std::uint8_t>& logo) {
    std::string error;
    return Pack(method, logo, error).size();
}

// ModuleRoom counts the header, so it is taken off here to give compressed bytes. Done means only
// that a place was found: `image` stays empty.
Replaced LogoRoom(const std::vector<std::uint8_t>& image) {
    Found f = FindLogoModule(image);
    if (!f.ok) return f.r;
    const Module& m = f.layout.row[f.logoIndex].module;
    f.r.roomBytes = ModuleRoom(f) - m.headerSize;
    f.r.status = ReplaceStatus::Done;
    return f.r;
}

// Works on a copy and hands it out only after Check has passed. The order matters: the format is
// tested before packing, the size before any byte is moved, and the checksums are set once the row
// is final.
Replaced ReplaceLogo(const std::vector<std::uint8_t>& image, const std::vector<std::uint8_t>& logo) {
    Found f = FindLogoModule(image);
    if (!f.ok) return f.r;
    Replaced r = f.r;
    const AwardLayout& layout = f.layout;
    const std::size_t logoIndex = f.logoIndex;
    const RowEntry& entry = layout.row[logoIndex];

    const ModuleContent given = DescribeContent(logo);
    // A placeholder takes either logo format but no full-screen picture; an existing logo must be
    // replaced by one of its own kind.
    const bool formatFits = f.kind == Content::Other
                                ? given.kind == Content::Epa1Logo || given.kind == Content::Epa2Logo
                                : given.kind == f.kind;
    if (!formatFits) {
        r.status = ReplaceStatus::WrongFormat;
        r.message = "the image's logo (module " + Quoted(entry.module.name) + ") is " + r.format +
                    ", the logo given is " + FileFormatText(given) + ": give an " + r.format + " logo";
        return r;
    }

    std::string error;
    const std::vector<std::uint8_t> packed = Pack(entry.module.method, logo, error);
    // Runs only if Pack left no error, so the first failure's message is the one reported.
    const std::vector<std::uint8_t> written =
        error.empty() ? RewriteModule(image.data(), entry.module, packed, logo, error) : std::vector<std::uint8_t>{};
    if (!error.empty()) return Refuse(r, error);
    r.packedSize = packed.size();

    // The row from the logo module on, written anew; what lies before it and every other row
    // stay as they are.
    const ModuleRow& row = layout.RowOf(logoIndex);
    const std::size_t room = ModuleRoom(f);
    if (written.size() > room) {
        r.doesNotFit = true;
        // The room is for header and data together, while the message speaks of compressed bytes.
        // With room 1000, a 30-byte header and 1050 bytes written, it reports room for 970 and an
        // excess of 50.
        r.roomBytes = room - entry.module.headerSize;
        r.excessBytes = written.size() - room;
        return Refuse(r, "the logo is too large for this BIOS: compressed it takes " + std::to_string(packed.size()) +
                             " bytes, and there is room for " + std::to_string(r.roomBytes) + ", so it must become " +
                             std::to_string(r.excessBytes) +
                             " bytes smaller. A logo with larger areas of one colour and less dithering "
                             "takes fewer bytes");
    }
    const std::size_t moduleEnd = entry.module.offset + entry.module.totalLength;
    const std::size_t tail = row.freeStart - moduleEnd;  // its filler and the modules after it
    // Where the used part of the row will end. The size test above keeps this at or below freeEnd,
    // so the fill below never gets a reversed range.
    const std::size_t needed = entry.module.offset + written.size() + tail;
    std::vector<std::uint8_t> out = image;
    std::copy(written.begin(), written.end(), out.begin() + static_cast<std::ptrdiff_t>(entry.module.offset));
    // Reads from `image`, not `out`: a longer logo has already overwritten the start of the old
    // tail in `out`.
    std::copy(image.begin() + static_cast<std::ptrdiff_t>(moduleEnd),
              image.begin() + static_cast<std::ptrdiff_t>(row.freeStart),
              out.begin() + static_cast<std::ptrdiff_t>(entry.module.offset + written.size()));
    // Starts at the new end, not at the old freeStart, so that a smaller logo leaves no remains of
    // the old tail behind.
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(needed), out.begin() + static_cast<std::ptrdiff_t>(row.freeEnd),
              kFreeByte);

    // A second list for the new positions; `layout` must keep the old ones, which Check compares
    // against.
    std::vector<RowEntry> moved = layout.row;
    // Signed, since a smaller logo moves the later modules down: 300 bytes in place of 400 gives
    // -100.
    const std::ptrdiff_t shift =
        static_cast<std::ptrdiff_t>(written.size()) - static_cast<std::ptrdiff_t>(entry.module.totalLength);
    moved[logoIndex].module.totalLength = written.size();
    moved[logoIndex].module.compressedSize = static_cast<std::uint32_t>(packed.size());
    // Stops at the end of this row; modules in other rows have not moved.
    for (std::size_t i = logoIndex + 1; i < row.end; ++i)
        moved[i].module.offset = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(moved[i].module.offset) + shift);
    // Comes after the last change to the row, as the sums must cover the final bytes.
    MakeChecksumsGood(out, layout, moved);

    // Check gets the old layout and reads the new image afresh, so a mistake in `moved` is not
    // carried into the test.
    if (const std::string failed = Check(image, out, layout, logoIndex, logo); !failed.empty())
        return Refuse(r, "the new image failed its check (" + failed + ")");
    r.status = ReplaceStatus::Done;
    r.freeBytes = row.freeEnd - needed;
    r.image = std::move(out);
    return r;
}

}  // namespace bios
