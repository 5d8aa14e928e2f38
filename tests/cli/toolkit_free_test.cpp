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

struct Traced {
    int status = -1;
    std::string loads;  // the dynamic loader's trace
};

Traced RunTraced(const QStringList& args) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LD_DEBUG", "libs");
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(QUINTREL_PROGRAM_DIR "/quintrel-logo"), args);
    if (!process.waitForFinished(20000)) return {};
    return {process.exitCode(), process.readAllStandardError().toStdString()};
}

}  // namespace

TEST(ConverterStart, LoadsNoToolkit) {
    testsupport::TempDir dir;
    const QString logo = QStringLiteral(QUINTREL_PROGRAM_DIR "/logoepa/Classic/quintrel.epa");
    const QString png = QString::fromStdString(dir.File("large.png"));
    QImage large(400, 300, QImage::Format_RGB32);
    large.fill(qRgb(200, 120, 40));
    ASSERT_TRUE(large.save(png, "PNG"));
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
    EXPECT_EQ(run.status, 0) << run.loads.substr(run.loads.size() > 2000 ? run.loads.size() - 2000 : 0);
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
