// SPDX-License-Identifier: GPL-3.0-or-later
#include "logo/epa2.h"

#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "files/file_io.h"
#include "logo/awbm256.h"
#include "logo/colors.h"
#include "logo/words.h"

namespace logo {

namespace {

constexpr std::size_t kHeaderBytes = 8;
constexpr std::size_t kRowPlaneBytes = (kWidth + 7) / 8;  // 17
static_assert(kWidth % 8 == 0, "the writer packs whole bytes");
constexpr std::size_t kTagAndPaletteBytes = 4 + kEpa2PaletteBytes;

// Bit 7 - n of a plane byte moved to bit 8n: one pixel a byte.
constexpr std::array<std::uint64_t, 256> kBitsToBytes = [] {
    // 0x80 becomes 1 (pixel 0, lowest byte) and 0x01 becomes 1 << 56 (pixel 7). Bytes of an entry
    // are 0 or 1, so four planes can be shifted by 0 to 3 and ORed without touching one another.
    std::array<std::uint64_t, 256> t{};
    for (std::uint64_t b = 0; b < 256; ++b)
        for (std::uint64_t n = 0; n < 8; ++n) t[b] |= ((b >> (7 - n)) & 1) << (8 * n);
    return t;
}();

// Bytes in memory; reads past the end give 0.
class MemorySource {
public:
    // Borrows the bytes, which must outlive the source. A null pointer counts as no data, whatever
    // size is given.
    MemorySource(const std::uint8_t* data, std::size_t size) : data_(data), size_(data ? size : 0) {}
    std::uint64_t Size() const { return size_; }
    void Read(std::uint64_t offset, std::uint8_t* out, std::size_t n) const {
        if (n == 0) return;  // an empty row may have no buffer at all
        std::size_t got = 0;
        // Testing the offset first keeps size_ - offset from wrapping. With 10 bytes, a read of 4
        // at offset 8 copies 2 and zeroes 2; one at offset 12 zeroes all 4.
        if (offset < size_) {
            got = static_cast<std::size_t>(std::min<std::uint64_t>(n, size_ - offset));
            std::memcpy(out, data_ + offset, got);
        }
        std::memset(out + got, 0, n - got);
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
};

// A file too large to hold in memory, read where the decoder looks.
class FileSource {
public:
    FileSource(std::FILE* file, std::uint64_t size) : file_(file), size_(size) {}
    std::uint64_t Size() const { return size_; }
    void Read(std::uint64_t offset, std::uint8_t* out, std::size_t n) const {
        if (n == 0) return;
        std::size_t got = 0;
        if (offset < size_ && std::fseek(file_, static_cast<long>(offset), SEEK_SET) == 0)
            got = std::fread(out, 1, n, file_);
        // Less than the length promised: the file failed or shrank while it was read.
        if (offset < size_ && got < std::min<std::uint64_t>(n, size_ - offset)) failed_ = true;
        std::memset(out + got, 0, n - got);
    }
    bool Failed() const { return failed_; }

private:
    std::FILE* file_;
    std::uint64_t size_;
    mutable bool failed_ = false;
};

// Adding 31 rounds to nearest: 32 gives 8191 / 63 = 130, and 63 gives 16096 / 63 = 255.
int Scale(int level) { return (level * 255 + 31) / 63; }

// Where a file's pixels and palette lie, from its header and length.
struct Layout {
    AwbmLayout layout = AwbmLayout::Planar16;
    std::uint64_t w = 0, h = 0;
    std::uint64_t planeBytes = 0;  // b = (W + 7) div 8 (16 colours)
    std::uint64_t pixelEnd = 0;    // the first byte after the pixels
    long long readPosition = -1;   // the size text's count; -1 when the file ends early
    int paletteTag = 0;
    std::uint64_t paletteAt = 0;  // the palette's first byte; 0 when there is no whole palette
};

template <class Source>
Layout FindLayout(const Source& source, const std::uint8_t* header) {
    const std::uint64_t size = source.Size();
    Layout l;
    l.w = header[4] | header[5] << 8;
    l.h = header[6] | header[7] << 8;
    std::uint8_t tag[4];
    const std::uint64_t indexedEnd = kHeaderBytes + l.w * l.h;
    // For 136×126 the indexes end at 8 + 17136 = 17144, so the tag is looked at only in a file of
    // 17916 bytes or more. A planar logo file of 8628 bytes falls through at once.
    if (size >= indexedEnd + 4 + 3 * 256) {
        source.Read(indexedEnd, tag, 4);
        if (std::memcmp(tag, "RGB ", 4) == 0) {
            l.layout = AwbmLayout::Indexed256;
            l.pixelEnd = indexedEnd;
            l.paletteTag = 4;
            l.paletteAt = indexedEnd + 4;
            l.readPosition = static_cast<long long>(l.paletteAt + 3 * 256);
            return l;
        }
    }
    l.planeBytes = (l.w + 7) / 8;
    // For 136×126: b = 17, the pixels end at 8 + 4·17·126 = 8576, and a 52-byte tag and palette
    // bring the file to 8628.
    l.pixelEnd = kHeaderBytes + 4 * l.planeBytes * l.h;
    // After the rows: "RGB " and 48 bytes, or "RGB" and 48 bytes at once, or any three bytes.
    if (l.pixelEnd <= size && size - l.pixelEnd >= 3) {
        const std::uint64_t rest = size - l.pixelEnd;
        source.Read(l.pixelEnd, tag, 4);
        if (std::memcmp(tag, "RGB", 3) != 0) {
            // No known tag: three bytes count as read, and paletteAt stays 0, which makes Palette
            // keep the standard colours.
            l.readPosition = static_cast<long long>(l.pixelEnd + 3);
        } else if (rest >= kTagAndPaletteBytes && tag[3] == ' ') {
            l.paletteTag = 4;
            l.paletteAt = l.pixelEnd + 4;
        } else if (rest >= kTagAndPaletteBytes - 1) {
            l.paletteTag = 3;
            l.paletteAt = l.pixelEnd + 3;
        } else {
            l.paletteTag = rest >= 4 && tag[3] == ' ' ? 4 : 3;  // the palette is cut off
        }
        // With a palette cut off, paletteAt is still 0, so readPosition stays -1 although a tag
        // was seen.
        if (l.paletteAt != 0) l.readPosition = static_cast<long long>(l.paletteAt + kEpa2PaletteBytes);
    }
    return l;
}

// The colour of every palette index: the file's own palette, else the standard one.
template <class Source>
std::array<Rgb, 256> Palette(const Source& source, const Layout& l) {
    std::array<Rgb, 256> colors;
    colors.fill(kBlack);
    std::copy(kCodeColors.begin(), kCodeColors.end(), colors.begin());
    if (l.paletteAt == 0) return colors;
    std::uint8_t p[3 * 256];
    if (l.layout == AwbmLayout::Indexed256) {
        source.Read(l.paletteAt, p, sizeof p);
        for (std::size_t i = 0; i < 256; ++i) colors[i] = AwbmLevelsToRgb(p[3 * i], p[3 * i + 1], p[3 * i + 2]);
    } else {
        source.Read(l.paletteAt, p, kEpa2PaletteBytes);
        // Planar palettes hold blue first, so the third byte is the red level; the branch above
        // reads red first.
        for (std::size_t i = 0; i < kCodeCount; ++i) colors[i] = AwbmLevelsToRgb(p[3 * i + 2], p[3 * i + 1], p[3 * i]);
    }
    return colors;
}

// Calls visit(y, x, eight, count) for the top-left `width`×`height` pixels (at most the
// file's), eight at a time: byte n of `eight` is the palette index of pixel x + n, for n below
// `count` (1..8). The rows are read whole and the planes unpacked a byte at a time.
template <class Source, class Visit>
void VisitPixels(const Source& source, const Layout& l, std::uint64_t width, std::uint64_t height,
                 std::vector<std::uint8_t>& buffer, Visit&& visit) {
    // Clipping limits what is visited, not the row stride: the offsets below still use l.w and
    // l.planeBytes, so rows of a wider file stay aligned.
    width = std::min(width, l.w);
    height = std::min(height, l.h);
    // With no columns, groups would be 0 and groups - 1 below would wrap.
    if (width == 0) return;
    const std::size_t groups = static_cast<std::size_t>((width + 7) / 8);
    // Width 136 gives 17 groups, the last of 8 pixels; width 10 gives 2 groups, the last of 2.
    const std::size_t last = static_cast<std::size_t>(width - 8 * (groups - 1));
    if (l.layout == AwbmLayout::Indexed256) {
        buffer.assign(8 * groups, 0);  // whole words; the bytes past `width` stay 0
        for (std::uint64_t y = 0; y < height; ++y) {
            source.Read(kHeaderBytes + y * l.w, buffer.data(), static_cast<std::size_t>(width));
            for (std::size_t g = 0; g < groups; ++g)
                visit(y, 8 * g, LoadEight(buffer.data() + 8 * g), g + 1 < groups ? 8 : last);
        }
        return;
    }
    // The four planes' bytes of the first `width` pixels (groups ≤ the file's b).
    buffer.resize(4 * groups);
    const std::uint8_t* const planes = buffer.data();
    for (std::uint64_t y = 0; y < height; ++y) {
        // The planes of a row lie one after another, b bytes apart, and plane 0 carries the lowest
        // bit of the index. A pixel set in planes 1 and 3 alone gets index 2 + 8 = 10.
        for (std::size_t k = 0; k < 4; ++k)
            source.Read(kHeaderBytes + (y * 4 + k) * l.planeBytes, buffer.data() + k * groups, groups);
        for (std::size_t g = 0; g < groups; ++g) {
            const std::uint64_t codes = kBitsToBytes[planes[g]] | (kBitsToBytes[planes[groups + g]] << 1) |
                                        (kBitsToBytes[planes[2 * groups + g]] << 2) |
                                        (kBitsToBytes[planes[3 * groups + g]] << 3);
            visit(y, 8 * g, codes, g + 1 < groups ? 8 : last);
        }
    }
}

// The colours of eight indexes from `palette` at `out`, `count` of them.
inline void PutEight(Rgb* out, const std::array<Rgb, 256>& palette, std::uint64_t eight, std::size_t count) {
    // A full group has a constant count, so its loop can be unrolled. The other branch must stop
    // at `count`: the row may end there, and eight writes would run into the next row or past the
    // buffer.
    if (count == 8) {
#pragma GCC unroll 8
        for (std::size_t n = 0; n < 8; ++n) out[n] = palette[(eight >> (8 * n)) & 0xFF];
    } else {
        for (std::size_t n = 0; n < count; ++n) out[n] = palette[(eight >> (8 * n)) & 0xFF];
    }
}

template <class Source>
Epa2Decoded Decode(const Source& source) {
    Epa2Decoded out;
    std::uint8_t header[kHeaderBytes];
    source.Read(0, header, kHeaderBytes);
    if (source.Size() < 4 || std::memcmp(header, "AWBM", 4) != 0) {
        out.error = Epa2ReadError::NoMark;
        return out;
    }

    const Layout l = FindLayout(source, header);
    if (l.w == 0 || l.h == 0) {
        out.error = Epa2ReadError::EmptyPicture;
        return out;
    }
    out.width = static_cast<int>(l.w);
    out.height = static_cast<int>(l.h);
    out.layout = l.layout;
    out.colors = l.layout == AwbmLayout::Indexed256 ? 256 : 16;
    out.properties.height = HeightText(out.height);
    out.properties.width = WidthText(out.width);
    out.properties.colors = ColorsText(out.colors);
    out.readPosition = l.readPosition;
    out.paletteTag = l.paletteTag;
    out.properties.size = SizeText(l.readPosition);

    const std::array<Rgb, 256> palette = Palette(source, l);
    Picture& picture = out.picture.emplace(kBlack);
    // Entries whose colour is none of the codes; the pixels are checked against them only
    // when the palette has any.
    std::array<std::uint8_t, 256> foreign{};
    bool anyForeign = false;
    for (std::size_t i = 0; i < foreign.size(); ++i) {
        foreign[i] = !HasCode(palette[i]);
        anyForeign = anyForeign || foreign[i];
    }
    // A 16-colour picture the logo holds whole, in a palette of its own: its codes are kept.
    const bool ownPalette = l.layout == AwbmLayout::Planar16 && l.paletteAt != 0 &&
                            l.w <= static_cast<std::uint64_t>(kWidth) && l.h <= static_cast<std::uint64_t>(kHeight) &&
                            !std::equal(kCodeColors.begin(), kCodeColors.end(), palette.begin());
    if (ownPalette) {
        Epa2Codes& own = out.ownPalette.emplace();
        std::copy_n(palette.begin(), kCodeCount, own.palette.begin());
    }
    std::uint8_t foreignUsed = 0;
    std::vector<std::uint8_t> buffer;
    VisitPixels(source, l, kWidth, kHeight, buffer,
                [&](std::uint64_t y, std::size_t x, std::uint64_t eight, std::size_t count) {
                    PutEight(picture.Row(static_cast<int>(y)) + x, palette, eight, count);
                    if (ownPalette)
                        for (std::size_t n = 0; n < count; ++n)
                            out.ownPalette->codes[static_cast<std::size_t>(y) * kWidth + x + n] =
                                static_cast<std::uint8_t>((eight >> (8 * n)) & 0x0F);
                    if (anyForeign)
                        for (std::size_t n = 0; n < count; ++n) foreignUsed |= foreign[(eight >> (8 * n)) & 0xFF];
                });
    const bool codesOnly = foreignUsed == 0;
    out.fitsLogo = codesOnly && l.w <= static_cast<std::uint64_t>(kWidth) && l.h <= static_cast<std::uint64_t>(kHeight);
    return out;
}

// Files up to this size are read whole; larger ones only where the decoder looks.
constexpr std::uint64_t kWholeFileLimit = 4u << 20;

}  // namespace

Epa2Decoded DecodeEpa2(const std::uint8_t* data, std::size_t size) { return Decode(MemorySource(data, size)); }

// The levels are compared unmasked, in the table's blue, green, red order; a miss falls through to
// scaling, which keeps the low six bits. Levels 0x20, 0x20, 0x20 match entry 8 and return
// kCodeColors[8] rather than a scaled 130, 130, 130.
Rgb AwbmLevelsToRgb(int red, int green, int blue) {
    for (std::size_t k = 0; k < kCodeCount; ++k)
        if (kEpa2Palette[3 * k] == blue && kEpa2Palette[3 * k + 1] == green && kEpa2Palette[3 * k + 2] == red)
            return kCodeColors[k];
    return MakeRgb(Scale(red & 0x3F), Scale(green & 0x3F), Scale(blue & 0x3F));
}

namespace {

// The whole picture, read a row at a time from `source`: the only allocations are W·H colours
// and one row.
template <class Source>
AwbmWhole DecodeWhole(const Source& source, std::size_t maxPixels) {
    AwbmWhole out;
    std::uint8_t header[kHeaderBytes];
    source.Read(0, header, kHeaderBytes);
    if (source.Size() < 4 || std::memcmp(header, "AWBM", 4) != 0) {
        out.status = AwbmWholeStatus::NoMark;
        return out;
    }
    const Layout l = FindLayout(source, header);
    out.width = static_cast<int>(l.w);
    out.height = static_cast<int>(l.h);
    if (l.w == 0 || l.h == 0) {
        out.status = AwbmWholeStatus::Empty;
        return out;
    }
    if (l.w * l.h > maxPixels) {
        out.status = AwbmWholeStatus::TooLarge;
        return out;
    }
    RgbImage& image = out.image.emplace();
    image.width = out.width;
    image.height = out.height;
    image.pixels.assign(static_cast<std::size_t>(l.w * l.h), kBlack);
    const std::array<Rgb, 256> palette = Palette(source, l);
    std::vector<std::uint8_t> buffer;
    Rgb* const pixels = image.pixels.data();
    VisitPixels(source, l, l.w, l.h, buffer,
                [&](std::uint64_t y, std::size_t x, std::uint64_t eight, std::size_t count) {
                    PutEight(pixels + static_cast<std::size_t>(y * l.w) + x, palette, eight, count);
                });
    out.status = AwbmWholeStatus::Read;
    return out;
}

}  // namespace

std::optional<RgbImage> DecodeAwbm(const std::uint8_t* data, std::size_t size, std::size_t maxPixels) {
    return DecodeWhole(MemorySource(data, size), maxPixels).image;
}

AwbmWhole DecodeAwbmFile(const std::string& path, std::size_t maxPixels) {
    AwbmWhole out;
    out.status = AwbmWholeStatus::Unreadable;
    files::ReadError error;
    const int fd = files::OpenRegularFile(path, error);
    if (fd < 0) return out;
    struct stat info {};
    std::FILE* file = fstat(fd, &info) == 0 ? fdopen(fd, "rb") : nullptr;
    if (!file) {
        close(fd);
        return out;
    }
    const FileSource source(file, static_cast<std::uint64_t>(info.st_size));
    out = DecodeWhole(source, maxPixels);
    std::fclose(file);
    if (source.Failed()) {
        out.image.reset();
        out.status = AwbmWholeStatus::Unreadable;
    }
    return out;
}

std::vector<std::uint8_t> EncodeEpa2(const Picture& picture) { return EncodeEpa2(picture, kCodeColors); }

std::vector<std::uint8_t> EncodeEpa2(const Picture& picture, const Epa2Palette& palette) {
    std::vector<std::uint8_t> bytes(kEpa2FileSize, 0);
    std::uint8_t* p = bytes.data();
    std::memcpy(p, "AWBM", 4);
    p[4] = static_cast<std::uint8_t>(kWidth & 0xFF);
    p[5] = static_cast<std::uint8_t>(kWidth >> 8);
    p[6] = static_cast<std::uint8_t>(kHeight & 0xFF);
    p[7] = static_cast<std::uint8_t>(kHeight >> 8);
    p += kHeaderBytes;
    const CodeRaster codes = ToCodes(picture);
    for (std::size_t y = 0; y < kHeight; ++y) {
        std::uint8_t* row = p + y * 4 * kRowPlaneBytes;
        const std::uint8_t* line = codes.data() + y * kWidth;
        for (std::size_t byte = 0; byte < kRowPlaneBytes; ++byte) {
            // Plane k takes bit k of the eight codes, leftmost pixel highest.
            const std::uint64_t eight = LoadEight(line + byte * 8);
#pragma GCC unroll 4
            for (std::size_t k = 0; k < 4; ++k)
                row[k * kRowPlaneBytes + byte] = GatherLowBits((eight >> k) & 0x0101010101010101ull);
        }
    }
    p += static_cast<std::size_t>(kHeight) * 4 * kRowPlaneBytes;
    std::memcpy(p, "RGB ", 4);
    // The standard palette's colours give its own levels, so its bytes stay as they were.
    for (std::size_t i = 0; i < kCodeCount; ++i) {
        const Levels levels = RgbToAwbmLevels(palette[i]);
        p[4 + 3 * i] = levels.blue;
        p[5 + 3 * i] = levels.green;
        p[6 + 3 * i] = levels.red;
    }
    return bytes;
}

const char* Epa2ReadErrorText(Epa2ReadError error) {
    switch (error) {
        case Epa2ReadError::None:
            return "read";
        case Epa2ReadError::Unreadable:
            return "the file cannot be read";
        case Epa2ReadError::NoMark:
            return "the file does not begin with AWBM";
        case Epa2ReadError::EmptyPicture:
            return kAwbmEmptyText;
    }
    return "";
}

Epa2Decoded DecodeEpa2File(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    std::uint64_t length = 0;
    Epa2Decoded decoded;
    decoded.error = Epa2ReadError::Unreadable;
    if (files::ReadFilePrefix(path, kWholeFileLimit, bytes, length)) {
        if (length <= bytes.size()) {
            decoded = DecodeEpa2(bytes.data(), bytes.size());
        } else {
            files::ReadError error;
            const int fd = files::OpenRegularFile(path, error);
            if (fd >= 0) {
                if (std::FILE* file = fdopen(fd, "rb")) {
                    decoded = Decode(FileSource(file, length));
                    std::fclose(file);
                } else {
                    close(fd);
                }
            }
        }
    }
    return decoded;
}

std::optional<Picture> ReadEpa2(const std::string& path, FormatSink& sink) {
    bool fitsLogo = true;
    return ReadEpa2(path, sink, fitsLogo);
}

// `fitsLogo` is left untouched on refusal. An unreadable file and a missing mark bring the same
// message.
std::optional<Picture> ReadEpa2(const std::string& path, FormatSink& sink, bool& fitsLogo) {
    Epa2Decoded decoded = DecodeEpa2File(path);
    if (!decoded.picture) {
        sink.ShowMessageNumber(kMsgWrongKind);
        return std::nullopt;
    }
    sink.SetProperty(Property::Height, decoded.properties.height);
    sink.SetProperty(Property::Width, decoded.properties.width);
    sink.SetProperty(Property::Colors, decoded.properties.colors);
    sink.SetProperty(Property::Size, decoded.properties.size);
    fitsLogo = decoded.fitsLogo;
    return std::move(decoded.picture);
}

int WriteEpa2(const Picture& picture, const std::string& path, FormatSink& sink) {
    return WriteEpa2(picture, kCodeColors, path, sink);
}

int WriteEpa2(const Picture& picture, const Epa2Palette& palette, const std::string& path, FormatSink& sink) {
    if (!files::WriteFileAtomically(path, EncodeEpa2(picture, palette))) {
        sink.ShowMessageText(sink.EditorLine(kLineWriteFailed));
        return 0;
    }
    return 1;
}

}  // namespace logo
