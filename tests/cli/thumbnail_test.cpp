// SPDX-License-Identifier: GPL-3.0-or-later
// quintrel-logo thumbnail, run as the desktop's thumbnailer runs it: a real process.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>
#include <QFileInfo>
#include <QImage>
#include <QStringList>

#include "logo/colors.h"
#include "logo/epa1.h"
#include "logo/epa2.h"
#include "pictures/bmp.h"
#include "pictures/picture_image.h"
#include "support/converter_process.h"
#include "support/files.h"

using namespace testsupport;

namespace {

int RunThumbnail(const QStringList& args, std::string* err = nullptr) {
    std::vector<std::string> all{"thumbnail"};
    for (const QString& a : args) all.push_back(a.toStdString());
    const ConverterResult r = RunConverter(all);
    if (err) *err = r.err;
    return r.status;
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Each 8x14 cell in one of two code colours, a dark one on even cells: fits EPA 1.0 too, and
// every logo pixel differs from its right and lower neighbours somewhere.
logo::Picture Checkered() {
    logo::Picture p;
    for (int y = 0; y < logo::kHeight; ++y)
        for (int x = 0; x < logo::kWidth; ++x) {
            const int cell = (y / 14) * 17 + x / 8;
            p.Set(x, y, logo::CodeToColor((x + y) % 2 ? cell % 8 : 8 + cell % 8));
        }
    return p;
}

class Thumbnail : public ::testing::Test {
protected:
    TempDir dir;
    logo::Picture picture = Checkered();
    std::string epa1 = dir.File("logo.epa"), epa2 = dir.File("logo.LAY"), bmp = dir.File("logo.bmp");
    void SetUp() override {
        WriteBytes(epa1, logo::EncodeEpa1(picture).bytes);
        WriteBytes(epa2, logo::EncodeEpa2(picture));
        ASSERT_TRUE(pictures::SaveBmpLogo(picture, bmp));
    }
};

}  // namespace

// Below the logo's width the thumbnail is SIZE wide; from it up, a whole multiple of the logo.
// Every pixel is the logo pixel it stands for: no blending.
TEST_F(Thumbnail, EveryLogoKindScalesByNearestPixelWithinSize) {
    const struct {
        const char* size;
        int width, height;
    } cases[] = {{"128", 128, 119}, {"16", 16, 15},    {"136", 136, 126},
                 {"256", 136, 126}, {"300", 272, 252}, {"1024", 952, 882}};
    for (const std::string& in : {epa1, epa2, bmp}) {
        for (const auto& c : cases) {
            const std::string out = dir.File("thumb.png");
            std::string err;
            ASSERT_EQ(RunThumbnail({"-s", c.size, Q(in), Q(out)}, &err), 0) << in << ": " << err;
            QImage image(Q(out), "png");
            ASSERT_EQ(image.size(), QSize(c.width, c.height)) << in << " at " << c.size;
            // A whole multiple shows each logo pixel exactly; a smaller one one of the logo
            // pixels it covers.
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QRgb seen = image.pixel(x, y) & 0xFFFFFF;
                    bool found = false;
                    for (int ly = y * logo::kHeight / c.height; ly <= ((y + 1) * logo::kHeight - 1) / c.height; ++ly)
                        for (int lx = x * logo::kWidth / c.width; lx <= ((x + 1) * logo::kWidth - 1) / c.width; ++lx)
                            found = found || (pictures::QRgbFromRgb(picture.At(lx, ly)) & 0xFFFFFF) == seen;
                    ASSERT_TRUE(found) << in << " at " << c.size << ", pixel " << x << "," << y;
                }
        }
    }
    // The default size and the long option.
    EXPECT_EQ(RunThumbnail({Q(epa2), Q(dir.File("d.png"))}), 0);
    EXPECT_EQ(QImage(Q(dir.File("d.png"))).width(), 128);
    EXPECT_EQ(RunThumbnail({"--size=64", Q(epa2), Q(dir.File("e.png"))}), 0);
    EXPECT_EQ(QImage(Q(dir.File("e.png"))).width(), 64);
}

// A thumbnail service makes an empty output file and reads the PNG back through the
// descriptor it holds, so the PNG must land in that same file.
TEST_F(Thumbnail, EmptyOutputOfTheServiceIsFilledInPlace) {
    const std::string out = dir.File("tumbler-ABCDEF.png");
    const int fd = open(out.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    std::string err;
    ASSERT_EQ(RunThumbnail({"-s", "128", Q(epa2), Q(out)}, &err), 0) << err;
    QByteArray seen;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) seen.append(buffer, n);
    close(fd);
    const QImage image = QImage::fromData(seen, "png");
    ASSERT_EQ(image.size(), QSize(128, 119));
    EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFF, pictures::QRgbFromRgb(picture.At(0, 0)) & 0xFFFFFF);
    EXPECT_EQ(QFileInfo(Q(out)).permissions() & QFileDevice::ReadOther, 0) << "the service's file as it made it";
}

TEST_F(Thumbnail, BadInputOrSizeWritesNothingAndKeepsAnOldFile) {
    WriteBytes(dir.File("old.png"), {'o', 'l', 'd'});
    WriteBytes(dir.File("text.epa"), {'n', 'o', 't', ' ', 'a', ' ', 'l', 'o', 'g', 'o'});
    const struct {
        QStringList args;
        const char* says;
    } cases[] = {
        {{Q(dir.File("text.epa")), Q(dir.File("old.png"))}, "not a BMP"},
        {{Q(dir.File("missing.lay")), Q(dir.File("old.png"))}, "no such file"},
        {{"-s", "0", Q(epa1), Q(dir.File("old.png"))}, "SIZE"},
        {{"-s", "4097", Q(epa1), Q(dir.File("old.png"))}, "SIZE"},
        {{"-s", "12x", Q(epa1), Q(dir.File("old.png"))}, "SIZE"},
        {{"-s"}, "needs a SIZE"},
        {{Q(epa1)}, "IN and OUT"},
        {{"-q", Q(epa1), Q(dir.File("old.png"))}, "unknown option"},
    };
    for (const auto& c : cases) {
        std::string err;
        EXPECT_EQ(RunThumbnail(c.args, &err), 2) << c.args.join(' ').toStdString();
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        EXPECT_EQ(ReadBytes(dir.File("old.png")), (Bytes{'o', 'l', 'd'}));
    }
    std::string err;
    EXPECT_EQ(RunThumbnail({Q(epa1), Q(dir.File("no/such/folder/t.png"))}, &err), 2);
    EXPECT_NE(err.find("cannot be written"), std::string::npos) << err;
}
