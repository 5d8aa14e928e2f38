// SPDX-License-Identifier: GPL-3.0-or-later
// The Award boards QEMU cannot boot, booted in Bochs with logos of ours put in by
// quintrel-logo, smaller and larger than their own: each logo on the POST screen, pixel for
// pixel, where the board's own logo is. Skipped where Bochs or the firmware is missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <optional>

#include "award_image.h"
#include "bios/logo_modules.h"
#include "bios/logo_replacer.h"
#include "bochs_boot.h"
#include "image_builder.h"
#include "logo/colors.h"
#include "logo/epa2.h"
#include "logo/picture.h"
#include "post_logo.h"
#include "support/converter_process.h"

namespace {

using namespace biostest;
namespace fs = std::filesystem;

fs::path Firmware() { return fs::path(QUINTREL_SOURCE_DIR) / ".." / "shared" / "firmware"; }

// What a logo looks like on the screen: its pixels from its top left corner.
struct Stamp {
    using Pixel = PostPixel;
    std::vector<Pixel> pixels;  // the coloured ones first: most places fail at once
};

void Order(Stamp& s) {
    std::stable_partition(s.pixels.begin(), s.pixels.end(),
                          [](const Stamp::Pixel& p) { return (p.color & 0xFFFFFF) != 0; });
}

// EPA 1.0 in text mode: 9×16 cells, the glyph in the top 14 rows and left 8 columns.
Stamp EpaStamp(const Bytes& epa) {
    Stamp s{EpaPostPixels(epa)};
    Order(s);
    return s;
}

int Level(int sixBits) { return sixBits * 255 / 63; }

// AWBM in a graphics mode, pixel for pixel in the colours of its palette.
Stamp AwbmStamp(const Bytes& lay) {
    Stamp s;
    const std::optional<logo::RgbImage> picture = logo::DecodeAwbm(lay.data(), lay.size());
    if (!picture) return s;
    for (int y = 0; y < picture->height; ++y)
        for (int x = 0; x < picture->width; ++x) {
            const logo::Rgb c = picture->At(x, y);
            QRgb shown = qRgb(logo::Red(c), logo::Green(c), logo::Blue(c));
            // The reader shows a standard palette entry in its code's colour; the VGA its levels.
            bool skip = false;
            for (std::size_t k = 0; k < logo::kCodeCount; ++k)
                if (c == logo::kCodeColors[k]) {
                    shown = qRgb(Level(logo::kEpa2Palette[3 * k + 2]), Level(logo::kEpa2Palette[3 * k + 1]),
                                 Level(logo::kEpa2Palette[3 * k]));
                    // Index 6 shows dark red in Bochs on these boards, not in the palette's colour.
                    skip = k == 6;
                }
            if (!skip) s.pixels.push_back({x, y, shown});
        }
    Order(s);
    return s;
}

bool Near(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) <= 12 && std::abs(qGreen(a) - qGreen(b)) <= 12 &&
           std::abs(qBlue(a) - qBlue(b)) <= 12;
}

// The stamp's pixels that the screenshot does not show with its top left at `at`.
std::string WrongPixels(const QImage& shot, const Stamp& stamp, QPoint at, int* count = nullptr) {
    int wrong = 0;
    std::string first;
    for (const Stamp::Pixel& p : stamp.pixels) {
        const int x = at.x() + p.x, y = at.y() + p.y;
        if (x < shot.width() && y < shot.height() && Near(shot.pixel(x, y), p.color)) continue;
        if (++wrong == 1 && x < shot.width() && y < shot.height())
            first = QStringLiteral(" (the first at %1, %2: %3 for %4)")
                        .arg(p.x)
                        .arg(p.y)
                        .arg(shot.pixel(x, y) & 0xFFFFFF, 6, 16, QChar('0'))
                        .arg(p.color & 0xFFFFFF, 6, 16, QChar('0'))
                        .toStdString();
    }
    if (count) *count = wrong;
    return std::to_string(wrong) + " of " + std::to_string(stamp.pixels.size()) + " pixels differ" + first;
}

// Where the whole stamp shows in the screenshot's top left 800×600, if anywhere.
std::optional<QPoint> Find(const QImage& shot, const Stamp& stamp) {
    if (stamp.pixels.empty()) return std::nullopt;
    for (int oy = 0; oy < std::min(shot.height(), 600); ++oy)
        for (int ox = 0; ox < std::min(shot.width(), 800); ++ox) {
            bool all = true;
            for (const Stamp::Pixel& p : stamp.pixels) {
                const int x = ox + p.x, y = oy + p.y;
                if (x >= shot.width() || y >= shot.height() || !Near(shot.pixel(x, y), p.color)) {
                    all = false;
                    break;
                }
            }
            if (all) return QPoint(ox, oy);
        }
    return std::nullopt;
}

struct Board {
    const char* file;
    Chipset chipset;
    bool awbm;
    QPoint spot;  // where the board draws its own logo on the VGA picture
};

enum class Logo { Own, Smaller, Larger };

struct Boot {
    Board board;
    Logo logo;
};

void PrintTo(const Boot& b, std::ostream* os) {
    *os << b.board.file
        << (b.logo == Logo::Own       ? " with its own logo"
            : b.logo == Logo::Smaller ? " smaller"
                                      : " larger");
}

// Where the boards draw their logo: an AWBM one at x = 480, y = 16 (640×480); an EPA 1.0 one
// from text row 1 (720×400), at column 60 or, right-aligned, 63.
const QPoint kAwbmSpot(480, 16), kEpaColumn60(60 * 9, 16), kEpaColumn63(63 * 9, 16);

Bytes OwnLogo(const Bytes& image) {
    for (const bios::RowEntry& e : bios::ReadAwardLayout(image).row) {
        const bios::Decompressed d = bios::Decompress(image, e.module);
        if (d.ok() && bios::DescribeContent(d.bytes).IsLogo() &&
            bios::DescribeContent(d.bytes).kind != bios::Content::FullScreen)
            return d.bytes;
    }
    return {};
}

// A logo of a colour chosen at random for every eight pixels of a row (whole bytes of each
// plane, as the boards draw them), its first rows until it takes more than `packed` bytes.
Bytes NoisyAwbm(const std::string& method, std::size_t packed) {
    logo::Picture picture;
    const Bytes noise = Noise(logo::kWidth * logo::kHeight / 8, 5);
    std::size_t k = 0;
    for (int y = 0; y < logo::kHeight && bios::PackedLogoSize(method, logo::EncodeEpa2(picture)) <= packed; ++y)
        for (int x = 0; x < logo::kWidth; x += 8, ++k)
            for (int n = 0; n < 8; ++n) picture.Set(x + n, y, logo::kCodeColors[noise[k] & 15]);
    return logo::EncodeEpa2(picture);
}

// A logo of four flat bands: it compresses to far less than any board's own.
Bytes BandsAwbm() {
    logo::Picture picture;
    const logo::Rgb bands[4] = {logo::MakeRgb(255, 0, 0), logo::MakeRgb(0, 255, 0), logo::MakeRgb(0, 0, 255),
                                logo::MakeRgb(255, 255, 255)};
    for (int y = 0; y < logo::kHeight; ++y)
        for (int x = 0; x < logo::kWidth; ++x) picture.Set(x, y, bands[y * 4 / logo::kHeight]);
    return logo::EncodeEpa2(picture);
}

std::string SkipReason(const Board& board) {
    if (const std::string missing = BochsMissing(); !missing.empty()) return missing + ": boot test skipped";
    if (!fs::exists(Firmware() / board.file))
        return "no test firmware at " + (Firmware() / board.file).string() + ": boot test skipped";
    return "";
}

class BochsBootTest : public ::testing::TestWithParam<Boot> {
protected:
    TempDir dir;
};

TEST_P(BochsBootTest, TheLogoIsOnThePostScreenWhereTheOldOneWas) {
    const Boot& b = GetParam();
    if (const std::string skip = SkipReason(b.board); !skip.empty()) GTEST_SKIP() << skip;
    const std::string original = (Firmware() / b.board.file).string();
    const Bytes image = ReadBytes(original);
    std::size_t own = 0;
    const Bytes ownLogo = OwnLogo(image);
    ASSERT_FALSE(ownLogo.empty());
    for (const bios::RowEntry& e : bios::ReadAwardLayout(image).row)
        if (bios::Decompress(image, e.module).bytes == ownLogo) own = e.module.compressedSize;
    const std::string method = bios::LogoRoom(image).method;

    Bytes logo = ownLogo;
    std::string booted = original;
    if (b.logo != Logo::Own) {
        if (b.logo == Logo::Smaller)
            logo = b.board.awbm ? BandsAwbm() : EpaGrid(ReadBytes(StarterLogo("Classic/sunrise.epa")), 17, 2);
        else
            logo = b.board.awbm ? NoisyAwbm(method, own + 64)
                                : LargerThan(ReadBytes(StarterLogo("Classic/quintrel.epa")), 2 + 153, 2 + 153 * 15,
                                             method, own + 64);
        const std::size_t packed = bios::PackedLogoSize(method, logo);
        ASSERT_TRUE(b.logo == Logo::Smaller ? packed < own : packed > own) << packed << " against " << own;
        WriteBytes(dir.File("logo"), logo);
        booted = dir.File("new.bin");
        const ConverterResult r = RunConverter({"replace", original, dir.File("logo"), "-o", booted});
        ASSERT_EQ(r.status, 0) << r.err;
    }

    const Stamp stamp = b.board.awbm ? AwbmStamp(logo) : EpaStamp(logo);
    ASSERT_FALSE(stamp.pixels.empty());
    std::optional<QPoint> found;
    std::string nearest;  // the screenshot nearest to the logo at its spot, for the message
    int fewest = std::numeric_limits<int>::max();
    // Only a logo at its spot counts: while the emulator's window still settles under load, a
    // screenshot may show it elsewhere for a moment.
    std::string elsewhere;
    const BochsScreen screen = BochsBootUntil(booted, dir.Path().string(), b.board.chipset, [&](const QImage& shot) {
        const QPoint origin = BochsVgaOrigin(shot);
        found = Find(shot, stamp);
        if (found && *found != origin + b.board.spot)
            elsewhere = "; seen at " + std::to_string(found->x() - origin.x()) + ", " +
                        std::to_string(found->y() - origin.y()) + " of the VGA picture";
        int wrong = 0;
        const std::string text = WrongPixels(shot, stamp, origin + b.board.spot, &wrong);
        if (wrong < fewest) {
            fewest = wrong;
            nearest = text;
        }
        return found && *found == origin + b.board.spot;
    });
    ASSERT_TRUE(screen.error.empty()) << screen.error << ": the logo did not show; at its spot, at best, " << nearest
                                      << elsewhere;
}

// The Phoenix-Award board (awo671r) does not draw its logo in this machine: it has no case.
const Board kBoards[] = {
    {"award/atc7020bxii_7020s102.bin", Chipset::I440bx, false, kEpaColumn63},
    {"award/vei8_r804.bin", Chipset::I440bx, true, kAwbmSpot},
    {"award/ms6117_W617MS32.BIN", Chipset::I440bx, false, kEpaColumn60},
    {"award/686bx_6BX.F1", Chipset::I440bx, true, kAwbmSpot},
    {"award/p65up5_ND6I0218.AWD", Chipset::I440fx, false, kEpaColumn60},
    {"award/p55xb2_XB20721.BIN", Chipset::I440fx, true, kAwbmSpot},
};

std::vector<Boot> Boots() {
    std::vector<Boot> boots;
    // The board's own logo first: it shows where ours must be.
    for (const Board& board : kBoards)
        for (const Logo logo : {Logo::Own, Logo::Smaller, Logo::Larger}) boots.push_back({board, logo});
    return boots;
}

INSTANTIATE_TEST_SUITE_P(Boards, BochsBootTest, ::testing::ValuesIn(Boots()),
                         [](const ::testing::TestParamInfo<Boot>& info) {
                             std::string name = fs::path(info.param.board.file).stem().string();
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name + (info.param.logo == Logo::Own       ? "_own"
                                            : info.param.logo == Logo::Smaller ? "_smaller"
                                                                               : "_larger");
                         });

// What the test looks for is there to be seen: a changed module without its checksums made
// good stops the board in its boot block, and its logo never shows.
TEST(BochsBootTest, AChangeWithoutItsChecksumsStopsTheBoot) {
    const Board board = kBoards[2];  // 4.51PG, 256 KB
    if (const std::string skip = SkipReason(board); !skip.empty()) GTEST_SKIP() << skip;
    TempDir dir;
    Bytes image = ReadBytes((Firmware() / board.file).string());
    const Stamp stamp = EpaStamp(OwnLogo(image));
    const auto modules = bios::ScanModules(image);
    ASSERT_GE(modules.size(), 3u);
    ++image[modules[2].dataOffset() + 100];
    WriteBytes(dir.File("changed.bin"), image);
    const BochsScreen screen = BochsBootUntil(
        dir.File("changed.bin"), dir.Path().string(), board.chipset,
        [&](const QImage& shot) { return Find(shot, stamp).has_value(); }, 20);
    EXPECT_FALSE(screen.error.empty()) << "the logo showed";
    EXPECT_FALSE(screen.picture.isNull());
}

}  // namespace
