#include "logo/epa2.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "logo/colors.h"
#include "logo/file_io.h"

namespace logo {

namespace {

constexpr std::size_t kHeaderBytes = 8;
constexpr std::size_t kRowPlaneBytes = (kWidth + 7) / 8;  // 17
static_assert(kWidth % 8 == 0, "the writer packs whole bytes");
constexpr std::size_t kTagAndPaletteBytes = 4 + kEpa2PaletteBytes;

// Bit 7 - n of a plane byte moved to bit 8n: one pixel a byte.
constexpr std::array<std::uint64_t, 256> kBitsToBytes = [] {
    std::array<std::uint64_t, 256> t{};
    for (std::uint64_t b = 0; b < 256; ++b)
        for (std::uint64_t n = 0; n < 8; ++n) t[b] |= ((b >> (7 - n)) & 1) << (8 * n);
    return t;
}();

// Bit k of a code moved to bit 8k: four plane bits in one word.
constexpr std::array<std::uint32_t, 16> kSpread = [] {
    std::array<std::uint32_t, 16> t{};
    for (std::uint32_t c = 0; c < 16; ++c)
        t[c] = (c & 1) | (((c >> 1) & 1) << 8) | (((c >> 2) & 1) << 16) | (((c >> 3) & 1) << 24);
    return t;
}();

// Bytes in memory; reads past the end give 0.
class MemorySource {
public:
    MemorySource(const std::uint8_t* data, std::size_t size) : data_(data), size_(data ? size : 0) {}
    std::uint64_t Size() const { return size_; }
    void Read(std::uint64_t offset, std::uint8_t* out, std::size_t n) const {
        std::size_t got = 0;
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
        std::size_t got = 0;
        if (offset < size_ && std::fseek(file_, static_cast<long>(offset), SEEK_SET) == 0)
            got = std::fread(out, 1, n, file_);
        std::memset(out + got, 0, n - got);
    }

private:
    std::FILE* file_;
    std::uint64_t size_;
};

template <class Source>
Epa2Decoded Decode(const Source& source) {
    Epa2Decoded out;
    const std::uint64_t size = source.Size();
    std::uint8_t header[kHeaderBytes];
    source.Read(0, header, kHeaderBytes);
    if (size < 4 || std::memcmp(header, "AWBM", 4) != 0) {
        out.error = Epa2ReadError::NoMark;
        return out;
    }

    const auto w = static_cast<std::int16_t>(header[4] | (header[5] << 8));
    const auto h = static_cast<std::int16_t>(header[6] | (header[7] << 8));
    out.width = w;
    out.height = h;
    out.properties.height = HeightText(h);
    out.properties.width = WidthText(w);
    out.properties.colors = ColorsText();

    // b = (W + 7) div 8; negative counts read nothing.
    const int b = (w + 7) / 8;
    const std::uint64_t planeBytes = b > 0 ? static_cast<std::uint64_t>(b) : 0;
    const std::uint64_t rows = h > 0 ? static_cast<std::uint64_t>(h) : 0;
    const std::uint64_t pixelEnd = kHeaderBytes + 4 * planeBytes * rows;

    Picture& picture = out.picture.emplace(kBlack);
    const int shownWidth = std::min<int>(w, kWidth);
    const int shownHeight = std::min<int>(h, kHeight);
    const std::size_t readBytes = std::min<std::uint64_t>(planeBytes, kRowPlaneBytes);
    std::uint8_t planes[4][kRowPlaneBytes];
    for (int y = 0; y < shownHeight; ++y) {
        for (std::uint64_t k = 0; k < 4; ++k)
            source.Read(kHeaderBytes + (static_cast<std::uint64_t>(y) * 4 + k) * planeBytes, planes[k], readBytes);
        for (int x0 = 0; x0 < shownWidth; x0 += 8) {
            const std::size_t byte = static_cast<std::size_t>(x0) / 8;
            // Byte n of `codes` is the code of pixel x0 + n.
            const std::uint64_t codes = kBitsToBytes[planes[0][byte]] | (kBitsToBytes[planes[1][byte]] << 1) |
                                        (kBitsToBytes[planes[2][byte]] << 2) | (kBitsToBytes[planes[3][byte]] << 3);
            const int last = std::min(8, shownWidth - x0);
            for (int n = 0; n < last; ++n) picture.Set(x0 + n, y, kCodeColors[(codes >> (8 * n)) & 0x0F]);
        }
    }

    // After the rows: "RGB " and 48 bytes, or "RGB" and 48 bytes at once, or any three bytes.
    long long position = -1;
    if (size >= kHeaderBytes && pixelEnd <= size && size - pixelEnd >= 3) {
        const std::uint64_t rest = size - pixelEnd;
        std::uint8_t tag[4];
        source.Read(pixelEnd, tag, 4);
        if (std::memcmp(tag, "RGB", 3) != 0) {
            position = static_cast<long long>(pixelEnd + 3);
        } else if (rest >= kTagAndPaletteBytes && tag[3] == ' ') {
            out.paletteTag = 4;
            position = static_cast<long long>(pixelEnd + kTagAndPaletteBytes);
        } else if (rest >= kTagAndPaletteBytes - 1) {
            out.paletteTag = 3;
            position = static_cast<long long>(pixelEnd + kTagAndPaletteBytes - 1);
        } else {
            out.paletteTag = rest >= 4 && tag[3] == ' ' ? 4 : 3;  // the palette is cut off
        }
    }
    out.readPosition = position;
    out.properties.size = SizeText(position);
    return out;
}

// Files up to this size are read whole; larger ones only where the decoder looks.
constexpr std::uint64_t kWholeFileLimit = 4u << 20;

}  // namespace

Epa2Decoded DecodeEpa2(const std::uint8_t* data, std::size_t size) { return Decode(MemorySource(data, size)); }

std::vector<std::uint8_t> EncodeEpa2(const Picture& picture) {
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
            // Byte k of `planes` gathers bit k of the eight codes, leftmost pixel highest.
            std::uint32_t planes = 0;
            for (std::size_t n = 0; n < 8; ++n) planes = (planes << 1) | kSpread[line[byte * 8 + n]];
            for (std::size_t k = 0; k < 4; ++k)
                row[k * kRowPlaneBytes + byte] = static_cast<std::uint8_t>(planes >> (8 * k));
        }
    }
    p += static_cast<std::size_t>(kHeight) * 4 * kRowPlaneBytes;
    std::memcpy(p, "RGB ", 4);
    std::memcpy(p + 4, kEpa2Palette.data(), kEpa2Palette.size());
    return bytes;
}

const char* Epa2ReadErrorText(Epa2ReadError error) {
    switch (error) {
    case Epa2ReadError::None: return "read";
    case Epa2ReadError::Unreadable: return "the file cannot be read";
    case Epa2ReadError::NoMark: return "the file does not begin with AWBM";
    }
    return "";
}

Epa2Decoded DecodeEpa2File(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    std::uint64_t length = 0;
    Epa2Decoded decoded;
    decoded.error = Epa2ReadError::Unreadable;
    if (ReadFilePrefix(path, kWholeFileLimit, bytes, length)) {
        if (length <= bytes.size()) {
            decoded = DecodeEpa2(bytes.data(), bytes.size());
        } else {
            ReadError error;
            const int fd = OpenRegularFile(path, error);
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
    Epa2Decoded decoded = DecodeEpa2File(path);
    if (!decoded.picture) {
        sink.ShowMessageNumber(kMsgWrongKind);
        return std::nullopt;
    }
    sink.SetProperty(Property::Height, decoded.properties.height);
    sink.SetProperty(Property::Width, decoded.properties.width);
    sink.SetProperty(Property::Colors, decoded.properties.colors);
    sink.SetProperty(Property::Size, decoded.properties.size);
    return std::move(decoded.picture);
}

int WriteEpa2(const Picture& picture, const std::string& path, FormatSink& sink) {
    if (!WriteFileAtomically(path, EncodeEpa2(picture))) {
        sink.ShowMessageText(sink.EditorLine(kLineWriteFailed));
        return 0;
    }
    return 1;
}

}  // namespace logo
