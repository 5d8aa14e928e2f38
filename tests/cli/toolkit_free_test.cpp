// SPDX-License-Identifier: GPL-3.0-or-later
// The converter starts without the GUI toolkit: for logo files, its BMPs and PNGs of any size
// the dynamic loader maps no Qt library into it; a JPEG loads the picture reader module.
#include <gtest/gtest.h>

#include <filesystem>

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>

#include "support/files.h"

namespace {

// The defaults stand for a run that never finished: status -1 fails the exit code check, and the
// empty trace fails the searches for text that must be present.
struct Traced {
    int status = -1;
    std::string loads;  // the dynamic loader's trace
};

// `libraries`: a folder searched before the system's.
Traced RunTraced(const QStringList& args, const QString& libraries = {}) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LD_DEBUG", "libs");
    if (!libraries.isEmpty()) env.insert("LD_LIBRARY_PATH", libraries);
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(QUINTREL_PROGRAM_DIR "/quintrel-logo"), args);
    if (!process.waitForFinished(20000)) return {};
    return {process.exitCode(), process.readAllStandardError().toStdString()};
}

// A PNG of one colour in `dir`; empty when it could not be saved.
QString SavedPng(const testsupport::TempDir& dir, const std::string& name, int width, int height) {
    const QString path = QString::fromStdString(dir.File(name));
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(qRgb(200, 120, 40));
    return image.save(path, "PNG") ? path : QString();
}

}  // namespace

TEST(ConverterStart, LoadsNoToolkit) {
    testsupport::TempDir dir;
    const QString logo = QStringLiteral(QUINTREL_PROGRAM_DIR "/logoepa/Classic/quintrel.epa");
    const QString png = SavedPng(dir, "large.png", 400, 300);
    ASSERT_FALSE(png.isEmpty());
    const QString out = QString::fromStdString(dir.File("out.png"));
    for (const QStringList& args :
         {QStringList{"--help"}, QStringList{"info", logo}, QStringList{"convert", logo, out},
          QStringList{"convert", png, QString::fromStdString(dir.File("large.lay"))},
          QStringList{"convert", "--to", "awbm256", png, QString::fromStdString(dir.File("large256.lay"))}}) {
        const Traced run = RunTraced(args);
        EXPECT_EQ(run.status, 0) << args.join(' ').toStdString();
        ASSERT_NE(run.loads.find("calling init"), std::string::npos) << "no loader trace";
        EXPECT_EQ(run.loads.find("libQt6"), std::string::npos) << args.join(' ').toStdString();
    }
}

TEST(ConverterStart, JpegLoadsThePictureReaderOnlyThen) {
    testsupport::TempDir dir;
    const QString jpeg = QString::fromStdString(dir.File("photo.jpg"));
    QImage photo(300, 200, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x) photo.setPixel(x, y, qRgb(x % 256, y, 128));
    ASSERT_TRUE(photo.save(jpeg, "JPEG", 90));
    const Traced run = RunTraced({"convert", jpeg, QString::fromStdString(dir.File("photo.lay"))});
    // On failure the last 2000 characters of the trace are shown. The size is unsigned, so a
    // shorter trace has to start at 0: for 500 characters, 500 - 2000 would wrap to a huge offset
    // and substr would throw.
    EXPECT_EQ(run.status, 0) << run.loads.substr(run.loads.size() > 2000 ? run.loads.size() - 2000 : 0);
    // The module and the GUI library are looked for by name in the same trace, so together they
    // show the opposite of the first test.
    EXPECT_NE(run.loads.find("quintrel-pictures.so"), std::string::npos);
    EXPECT_NE(run.loads.find("libQt6Gui"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(dir.File("photo.lay")));
}

// The quantiser and its OpenMP runtime come in only for a picture that needs a palette made
// for it, the LZH decoder only for BIOS images; the converter and the picture reader share one
// C++ runtime, the system's.
TEST(ConverterStart, LoadsTheQuantiserOnlyToQuantise) {
    testsupport::TempDir dir;
    const QString logo = QStringLiteral(QUINTREL_PROGRAM_DIR "/logoepa/Classic/quintrel.lay");
    const QString photo = QString::fromStdString(dir.File("photo.png"));
    QImage picture(136, 126, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, qRgb(x * 2, y * 2, (x * y) % 256));
    ASSERT_TRUE(picture.save(photo, "PNG"));
    struct Case {
        QStringList args;
        bool quantises;
    };
    for (const Case& c :
         {Case{{"--help"}, false}, Case{{"info", logo}, false},
          Case{{"convert", logo, QString::fromStdString(dir.File("a.png"))}, false},
          Case{{"convert", logo, QString::fromStdString(dir.File("a.epa"))}, false},
          Case{{"convert", "--to", "awbm256", photo, QString::fromStdString(dir.File("b.lay"))}, true}}) {
        const Traced run = RunTraced(c.args);
        const std::string what = c.args.join(' ').toStdString();
        EXPECT_EQ(run.status, 0) << what;
        EXPECT_EQ(run.loads.find("libimagequant") != std::string::npos, c.quantises) << what;
        EXPECT_EQ(run.loads.find("libgomp") != std::string::npos, c.quantises) << what;
        EXPECT_NE(run.loads.find("libstdc++.so"), std::string::npos) << what;
        EXPECT_EQ(run.loads.find("liblhasa"), std::string::npos) << what;  // only BIOS images need it
    }
}

// libpng, and zlib with it, come in only for a command that reads or writes a PNG.
TEST(ConverterStart, LoadsLibpngOnlyForPng) {
    testsupport::TempDir dir;
    const QString logo = QStringLiteral(QUINTREL_PROGRAM_DIR "/logoepa/Classic/quintrel.lay");
    const QString png = SavedPng(dir, "small.png", 100, 80);
    ASSERT_FALSE(png.isEmpty());
    struct Case {
        QStringList args;
        bool png;
    };
    for (const Case& c : {Case{{"--help"}, false}, Case{{"info", logo}, false},
                          Case{{"convert", logo, QString::fromStdString(dir.File("a.bmp"))}, false},
                          Case{{"convert", logo, QString::fromStdString(dir.File("a.epa"))}, false},
                          Case{{"convert", logo, QString::fromStdString(dir.File("a.png"))}, true},
                          Case{{"convert", png, QString::fromStdString(dir.File("b.lay"))}, true},
                          Case{{"thumbnail", logo, QString::fromStdString(dir.File("c.png"))}, true}}) {
        const Traced run = RunTraced(c.args);
        const std::string what = c.args.join(' ').toStdString();
        EXPECT_EQ(run.status, 0) << what;
        EXPECT_EQ(run.loads.find("libpng16") != std::string::npos, c.png) << what;
        EXPECT_EQ(run.loads.find("libz.so") != std::string::npos, c.png) << what;
    }
}

// Without a usable libpng a PNG is neither read nor written, the converter says why and leaves
// no output; everything else works as before.
TEST(ConverterStart, WithoutLibpngSaysSoForPngsOnly) {
    testsupport::TempDir dir;
    const QString noPng = QStringLiteral(QUINTREL_PNG_STAND_IN_DIR);
    const QString logo = QStringLiteral(QUINTREL_PROGRAM_DIR "/logoepa/Classic/quintrel.lay");
    const QString png = SavedPng(dir, "small.png", 100, 80);
    ASSERT_FALSE(png.isEmpty());
    struct Case {
        QStringList args;
        std::string output;  // empty: the run succeeds
    };
    for (const Case& c :
         {Case{{"convert", logo, QString::fromStdString(dir.File("a.png"))}, dir.File("a.png")},
          Case{{"convert", png, QString::fromStdString(dir.File("b.lay"))}, dir.File("b.lay")},
          Case{{"thumbnail", logo, QString::fromStdString(dir.File("c.png"))}, dir.File("c.png")}, Case{{"--help"}, {}},
          Case{{"convert", logo, QString::fromStdString(dir.File("d.bmp"))}, {}}}) {
        const Traced run = RunTraced(c.args, noPng);
        const std::string what = c.args.join(' ').toStdString();
        ASSERT_NE(run.loads.find("calling init"), std::string::npos) << "no loader trace";
        if (c.output.empty()) {
            EXPECT_EQ(run.status, 0) << what;
            continue;
        }
        EXPECT_NE(run.status, 0) << what;
        EXPECT_NE(run.loads.find("libpng16.so.16), the PNG library, is not installed"), std::string::npos)
            << what << "\n"
            << run.loads.substr(run.loads.size() > 600 ? run.loads.size() - 600 : 0);
        EXPECT_FALSE(std::filesystem::exists(c.output)) << what;
    }
}
