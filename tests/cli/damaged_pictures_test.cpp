// SPDX-License-Identifier: GPL-3.0-or-later
// Cut and damaged pictures are refused (exit 2) with their own message, whatever the format and
// however the reader tells it (Qt's messages, a C library writing to standard error), and
// nothing reaches the converter's standard error but its "quintrel-logo: PATH: TEXT" lines.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QStringList>

#include <filesystem>

#include "support/converter_process.h"
#include "support/files.h"

namespace {

using namespace testsupport;

QImage Noise(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    unsigned seed = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            seed = seed * 1103515245u + 12345u;
            image.setPixel(x, y, qRgb((x * 255) / w, (seed >> 16) & 0xFF, (y * 255) / h));
        }
    return image;
}

std::string Encoded(const QImage& image, const char* format, bool progressive = false) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(90);
    writer.setProgressiveScanWrite(progressive);
    EXPECT_TRUE(writer.write(image)) << format;
    return bytes.toStdString();
}

// A JPEG whose frame header (SOF0 or SOF2) claims another size than its data holds.
std::string ClaimingSize(std::string jpeg, int w, int h) {
    for (std::size_t i = 0; i + 9 < jpeg.size(); ++i) {
        const auto marker = static_cast<unsigned char>(jpeg[i + 1]);
        if (static_cast<unsigned char>(jpeg[i]) == 0xFF && (marker == 0xC0 || marker == 0xC2)) {
            jpeg[i + 5] = static_cast<char>(h >> 8);
            jpeg[i + 6] = static_cast<char>(h & 0xFF);
            jpeg[i + 7] = static_cast<char>(w >> 8);
            jpeg[i + 8] = static_cast<char>(w & 0xFF);
            break;
        }
    }
    return jpeg;
}

// The start of a GIF of w×h grey pixels (uncompressed LZW: a clear code every 254 codes),
// `bytes` long: cut where the picture is not yet whole.
std::string GifStart(int w, int h, std::size_t bytes) {
    std::string gif = "GIF89a";
    auto word = [&](int v) {
        gif += static_cast<char>(v & 0xFF);
        gif += static_cast<char>(v >> 8);
    };
    word(w);
    word(h);
    gif += static_cast<char>(0xF7);
    gif += '\0';
    gif += '\0';
    for (int i = 0; i < 256; ++i) gif += std::string(3, static_cast<char>(i));
    gif += ',';
    word(0);
    word(0);
    word(w);
    word(h);
    gif += '\0';
    gif += '\x08';
    std::string data;
    unsigned bits = 0, count = 0;
    auto code = [&](unsigned c) {
        bits |= c << count;
        count += 9;
        while (count >= 8) {
            data += static_cast<char>(bits & 0xFF);
            bits >>= 8;
            count -= 8;
        }
    };
    for (std::size_t pixel = 0; data.size() < bytes; ++pixel) {
        if (pixel % 254 == 0) code(256);
        code(static_cast<unsigned>(pixel % 256));
    }
    for (std::size_t at = 0; at < data.size(); at += 255) {
        const std::size_t n = std::min<std::size_t>(255, data.size() - at);
        gif += static_cast<char>(n);
        gif += data.substr(at, n);
    }
    return gif.substr(0, bytes);
}

// An XPM whose last rows are missing.
std::string XpmMissingRows() {
    std::string xpm = "/* XPM */\nstatic char *x[] = {\n\"8 6 2 1\",\n\"a c #FF0000\",\n\"b c #0000FF\",\n";
    for (int row = 0; row < 3; ++row) xpm += "\"ababbaba\",\n";
    return xpm + "};\n";
}

// An ICNS file whose one entry claims more bytes than there are.
std::string IcnsBadEntry() {
    std::string entry =
        std::string("ic07") + std::string("\x00\x00\x13\x88", 4) + "\x89PNG\r\n\x1a\n" + std::string(40, '\0');
    const std::size_t total = 8 + entry.size();
    std::string head = "icns";
    for (int shift = 24; shift >= 0; shift -= 8) head += static_cast<char>((total >> shift) & 0xFF);
    return head + entry;
}

// Every line of `err` is the converter's own about `path`.
void ExpectOwnForm(const std::string& err, const std::string& path, const std::string& name) {
    const QStringList lines = QString::fromStdString(err).split('\n', Qt::SkipEmptyParts);
    for (const QString& line : lines)
        EXPECT_TRUE(line.startsWith(QString::fromStdString("quintrel-logo: " + path + ": ")))
            << name << ": " << line.toStdString();
}

TEST(DamagedPictures, CutAndDamagedPicturesAreRefusedInTheConvertersOwnWords) {
    const std::string jpeg = Encoded(Noise(400, 300), "jpeg");
    const std::string progressive = Encoded(Noise(400, 300), "jpeg", true);
    const std::string tiff = Encoded(Noise(200, 150), "tiff");
    const struct {
        const char* name;
        std::string bytes;
        const char* said;  // what the message holds
    } cases[] = {
        {"half a JPEG with FF D9 appended", jpeg.substr(0, jpeg.size() / 2) + "\xFF\xD9", "damaged or cut short"},
        {"a cut progressive JPEG", progressive.substr(0, progressive.size() / 2) + "\xFF\xD9", "damaged or cut short"},
        {"a JPEG claiming 10000x10000 over 400x300 of data", ClaimingSize(jpeg, 10000, 10000), "damaged or cut short"},
        {"a GIF cut at 5 KB", GifStart(3000, 3000, 5000), "ends before its picture"},
        {"a TIFF cut to a third", tiff.substr(0, tiff.size() / 3), "damaged"},
        {"an XPM with missing rows", XpmMissingRows(), "damaged"},
        {"an ICNS entry past the end", IcnsBadEntry(), "damaged"},
    };
    TempDir dir;
    for (const auto& c : cases) {
        const std::string in = dir.File("in.pic");
        WriteBytes(in, c.bytes);
        const ConverterResult r = RunConverter({"convert", in, dir.File("out.bmp")});
        EXPECT_EQ(r.status, 2) << c.name << "\n" << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << c.name << "\n" << r.err;
        ExpectOwnForm(r.err, in, c.name);
        EXPECT_FALSE(std::filesystem::exists(dir.File("out.bmp"))) << c.name;
    }
    // The whole pictures convert, with nothing said raw either.
    for (const auto& [name, bytes] :
         {std::pair{"jpeg", jpeg}, std::pair{"progressive", progressive}, std::pair{"tiff", tiff}}) {
        const std::string in = dir.File(std::string("whole.") + name);
        WriteBytes(in, bytes);
        const ConverterResult r = RunConverter({"convert", in, dir.File("whole.lay")});
        EXPECT_EQ(r.status, 0) << name << "\n" << r.err;
        ExpectOwnForm(r.err, in, name);
    }
}

// An output folder that is none is told as such, not with the system's "File exists".
TEST(DamagedPictures, AnOutputFolderThatIsNoneIsToldAsSuch) {
    TempDir dir;
    const std::string in = dir.File("in.jpg");
    WriteBytes(in, Encoded(Noise(40, 30), "jpeg"));
    WriteBytes(dir.File("a-file"), "x");
    std::filesystem::create_symlink(dir.File("gone"), dir.File("dangling"));
    const struct {
        std::string folder;
        const char* said;
    } cases[] = {
        {dir.File("a-file"), "is a file, not a folder"},
        {dir.File("dangling"), "is a link to something that is not there, not a folder"},
        {"/proc/self", "is not a folder that files can be written to"},
    };
    for (const auto& c : cases) {
        const ConverterResult r = RunConverter({"convert", "--to", "epa2", "-o", c.folder, in});
        EXPECT_EQ(r.status, 2) << c.folder;
        EXPECT_NE(r.err.find("quintrel-logo: " + c.folder + ": " + c.said), std::string::npos) << r.err;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.File("gone")));
}

}  // namespace
