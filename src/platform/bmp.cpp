/*
 * Reads logo-sized BMP files and writes pictures as 4-bit BMP files. Reading takes a few header
 * fields by hand, refuses a wrong size or depth, checks that the rows of a top-down bitmap are
 * present, and only then lets Qt decode the pixels. Files and memory buffers share that path, as
 * both are handed on as a QIODevice. Writing gives an uncompressed file with 16 palette entries,
 * taken from the code colours if they suffice, else from the picture's own colours, else from a
 * reduction.
 */
#include "platform/bmp.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImageReader>
#include <algorithm>
#include <array>
#include <cstdio>

#include "logo/colors.h"
#include "logo/file_io.h"
#include "platform/allocation_limit.h"
#include "platform/palette_reduction.h"
#include "platform/picture_image.h"

namespace platform {

namespace {

// Little-endian, whatever the host's byte order or the pointer's alignment: 88 00 00 00 gives 136.
// Each byte is widened to unsigned first, as shifting a high byte by 24 could overflow an int.
std::int32_t Int32At(const std::uint8_t* p) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                                     (static_cast<std::uint32_t>(p[2]) << 16) |
                                     (static_cast<std::uint32_t>(p[3]) << 24));
}

std::int16_t Int16At(const std::uint8_t* p) { return static_cast<std::int16_t>(p[0] | (p[1] << 8)); }

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// The squared distance is enough for comparing and needs no root; its maximum, 3 × 255² = 195075,
// fits an int.
int Distance(logo::Rgb a, logo::Rgb b) {
    const int r = logo::Red(a) - logo::Red(b);
    const int g = logo::Green(a) - logo::Green(b);
    const int bl = logo::Blue(a) - logo::Blue(b);
    return r * r + g * g + bl * bl;
}

int NearestCode(logo::Rgb c) {
    int best = 0;
    int bestDistance = Distance(c, logo::kCodeColors[0]);
    for (int code = 1; code < logo::kCodeCount; ++code) {
        const int d = Distance(c, logo::kCodeColors[static_cast<std::size_t>(code)]);
        // Strictly less, so on a tie the lowest code wins.
        if (d < bestDistance) {
            best = code;
            bestDistance = d;
        }
    }
    return best;
}

}  // namespace

BmpHeaderRead ReadBmpHeader(const std::uint8_t* data, std::size_t size) {
    BmpHeaderRead out;
    if (data == nullptr || size < 2 || data[0] != 'B' || data[1] != 'M') return out;
    // The size must cover byte 29, the last one read below, so kBmpHeaderBytes may not be less
    // than 30.
    if (size < kBmpHeaderBytes) {
        out.status = BmpHeaderStatus::TooShort;
        return out;
    }
    out.status = BmpHeaderStatus::Ok;
    out.header.fileSize = Int32At(data + 2);
    out.header.width = Int32At(data + 18);
    // The sign is kept: a negative height means that the rows run from the top down.
    out.header.height = Int32At(data + 22);
    out.header.bitsPerPixel = Int16At(data + 28);
    return out;
}

BmpHeaderRead ReadBmpHeaderFile(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    std::uint64_t length = 0;
    if (!logo::ReadFilePrefix(path, kBmpHeaderBytes, bytes, length)) return {};
    return ReadBmpHeader(bytes.data(), bytes.size());
}

// Only upper limits are tested, and the size comes before the depth: a 200×100 bitmap of 24 bits
// is TooLarge. Negative heights pass here and are dealt with by RowsAreInTheFile.
BmpFit CheckBmpFit(const BmpHeader& header) {
    if (header.height > logo::kHeight || header.width > logo::kWidth) return BmpFit::TooLarge;
    if (header.bitsPerPixel > 4) return BmpFit::TooManyBits;
    return BmpFit::Fits;
}

namespace {

// A logo-sized bitmap needs far less than this; the limit keeps a header that claims a huge
// top-down image from making the reader allocate for it.
constexpr int kReaderAllocationLimitMb = 2;

// A top-down bitmap (negative height) passes the size test whatever its number of rows, and
// the reader makes the whole image before it finds rows missing. Such a file is read only
// when it is uncompressed (the only form a top-down bitmap may take) and holds all its rows,
// so that nothing is allocated beyond what the file can fill.
bool RowsAreInTheFile(const BmpHeader& header, QIODevice& device) {
    // Rows stored bottom-up need no check here, since CheckBmpFit has already limited them to 126.
    if (header.height >= 0) return true;
    // Peeking leaves the read position at the start, where the image reader must begin. The 34
    // bytes end with the compression field.
    const QByteArray head = device.peek(34);
    if (head.size() < 34) return false;
    const auto* p = reinterpret_cast<const std::uint8_t*>(head.constData());
    if (Int32At(p + 30) != 0) return false;  // compressed
    const std::int32_t offset = Int32At(p + 10);  // where the pixel rows begin
    const std::uint64_t bits = header.bitsPerPixel > 0 ? static_cast<std::uint64_t>(header.bitsPerPixel) : 1;
    const std::uint64_t width = header.width > 0 ? static_cast<std::uint64_t>(header.width) : 0;
    // Rows are padded to whole groups of 4 bytes: 136 pixels of 4 bits are 544 bits, or 68 bytes;
    // 10 pixels of 1 bit take 4 bytes.
    const std::uint64_t rowBytes = (width * bits + 31) / 32 * 4;
    // Widened before negating, because the lowest 32-bit value has no positive counterpart in 32
    // bits.
    const std::uint64_t rows = static_cast<std::uint64_t>(-static_cast<std::int64_t>(header.height));
    const std::uint64_t start = offset > 0 ? static_cast<std::uint64_t>(offset) : 0;
    // After CheckBmpFit a row is at most 68 bytes, so the sum cannot overflow. With offset 118 and
    // height -1000, a full-width 4-bit file needs 118 + 68000 = 68118 bytes.
    return start + rowBytes * rows <= static_cast<std::uint64_t>(device.size());
}

BmpOpenResult Open(const BmpHeaderRead& read, QIODevice& device) {
    BmpOpenResult out;
    if (read.status != BmpHeaderStatus::Ok) return out;
    // Set before the checks, so a caller has the header's figures even when the bitmap is refused.
    out.header = read.header;
    switch (CheckBmpFit(read.header)) {
    case BmpFit::TooLarge: out.status = BmpOpenStatus::TooLarge; return out;
    case BmpFit::TooManyBits: out.status = BmpOpenStatus::TooManyBits; return out;
    case BmpFit::Fits: break;
    }
    if (!RowsAreInTheFile(read.header, device)) return out;
    QImageReader reader(&device, "bmp");
    reader.setDecideFormatFromContent(false);
    // Must be in scope before read(), which is where the image is allocated.
    const ScopedAllocationLimit limit(kReaderAllocationLimitMb);
    QImage image;
    if (!reader.read(&image) || image.isNull()) return out;
    out.picture = FromQImage(image);
    out.status = BmpOpenStatus::Loaded;
    return out;
}

}  // namespace

BmpOpenResult OpenBmpLogo(const std::string& path) {
    const BmpHeaderRead read = ReadBmpHeaderFile(path);
    QFile file(QFile::decodeName(path.c_str()));
    if (read.status != BmpHeaderStatus::Ok || !file.open(QIODevice::ReadOnly)) {
        BmpOpenResult out;
        out.header = read.header;
        return out;
    }
    return Open(read, file);
}

BmpOpenResult DecodeBmpLogo(const std::uint8_t* data, std::size_t size) {
    const BmpHeaderRead read = ReadBmpHeader(data, size);
    // fromRawData does not copy, so `data` must stay valid until this call returns. Without a good
    // header the length is 0 and the pointer is never read.
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data),
                                               static_cast<qsizetype>(read.status == BmpHeaderStatus::Ok ? size : 0));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return Open(read, buffer);
}

std::vector<std::uint8_t> EncodeBmp4(const logo::Picture& picture) {
    // Choose the palette and every pixel's index in it.
    std::array<logo::Rgb, 16> palette = logo::kCodeColors;
    logo::CodeRaster index{};
    const auto& pixels = picture.Pixels();
    if (!logo::ToCodes(picture, index)) {
        // The picture's own colours in the order they first occur, while there are at most 16.
        std::size_t own = 0;
        // The palette slot of the previous pixel; a run of one colour skips the search.
        std::size_t last = 0;
        for (std::size_t i = 0; i < pixels.size() && own <= 16; ++i) {
            // The test for no colours yet must come first: palette[0] still holds a code colour,
            // and a first pixel equal to it would go uncounted.
            if (own == 0 || palette[last] != pixels[i]) {
                last = 0;
                while (last < own && palette[last] != pixels[i]) ++last;
                // A 17th colour raises `own` to 17 but is not stored, so the palette is never
                // overrun and the loop ends. The indices made so far are then replaced below.
                if (last == own && own++ < 16) palette[last] = pixels[i];
            }
            index[i] = static_cast<std::uint8_t>(last);
        }
        if (own <= 16) {
            // Slots beyond the picture's own colours still hold code colours, so they are blacked
            // out.
            for (std::size_t k = own; k < palette.size(); ++k) palette[k] = logo::kBlack;
        } else if (!ReduceTo16Colors(picture, palette, index)) {
            // The search above overwrote the palette, and NearestCode's results are only valid for
            // the code colours.
            palette = logo::kCodeColors;
            for (std::size_t i = 0; i < pixels.size(); ++i) index[i] = static_cast<std::uint8_t>(NearestCode(pixels[i]));
        }
    }

    constexpr std::uint32_t kRowBytes = ((logo::kWidth * 4 + 31) / 32) * 4;  // 68
    // File header, info header and 16 palette entries of 4 bytes: 118. With 68 × 126 = 8568 bytes
    // of pixels the file has 8686, which kBmp4FileSize must equal.
    constexpr std::uint32_t kPixelOffset = 14 + 40 + 16 * 4;
    constexpr std::uint32_t kImageBytes = kRowBytes * logo::kHeight;
    std::vector<std::uint8_t> out;
    out.reserve(kBmp4FileSize);
    out.push_back('B');
    out.push_back('M');
    Put32(out, kPixelOffset + kImageBytes);
    Put32(out, 0);  // reserved
    Put32(out, kPixelOffset);
    Put32(out, 40);
    Put32(out, logo::kWidth);
    Put32(out, logo::kHeight);  // positive: rows from the bottom up
    Put16(out, 1);              // planes
    Put16(out, 4);              // bits per pixel
    Put32(out, 0);              // no compression
    Put32(out, kImageBytes);
    Put32(out, 3780);  // 96 dots per inch, both ways
    Put32(out, 3780);
    Put32(out, 16);  // colours used
    Put32(out, 0);
    for (logo::Rgb c : palette) {
        out.push_back(static_cast<std::uint8_t>(logo::Blue(c)));
        out.push_back(static_cast<std::uint8_t>(logo::Green(c)));
        out.push_back(static_cast<std::uint8_t>(logo::Red(c)));
        out.push_back(0);
    }
    // Adds the pixel area after the 118 bytes written so far. The pointer is taken afterwards,
    // since resizing may move the buffer.
    out.resize(kBmp4FileSize, 0);
    std::uint8_t* p = out.data() + kPixelOffset;
    for (int y = logo::kHeight - 1; y >= 0; --y, p += kRowBytes) {
        const std::uint8_t* row = index.data() + static_cast<std::size_t>(y) * logo::kWidth;
        // Two pixels to a byte, the left one in the high half: indices 3 and 10 give 0x3A. Indices
        // must stay below 16.
        for (std::size_t x = 0; x < logo::kWidth / 2; ++x)
            p[x] = static_cast<std::uint8_t>((row[2 * x] << 4) | row[2 * x + 1]);
    }
    return out;
}

bool SaveBmpLogo(const logo::Picture& picture, const std::string& path) {
    return logo::WriteFileAtomically(path, EncodeBmp4(picture));
}

}  // namespace platform

namespace platform {

bool BmpReducesColors(const logo::Picture& picture) { return HasMoreThan16Colors(picture); }

}  // namespace platform
