// The converter starts without the GUI toolkit: whatever command it runs, the dynamic loader
// maps no Qt library into it.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include "support/files.h"

TEST(ConverterStart, LoadsNoToolkit) {
    testsupport::TempDir dir;
    const std::string logo = QUINTREL_PROGRAM_DIR "/logoepa/Classic/quintrel.epa";
    for (const QStringList& args : {QStringList{"--help"}, QStringList{"info", QString::fromStdString(logo)},
                                    QStringList{"convert", QString::fromStdString(logo),
                                                QString::fromStdString(dir.File("out.png"))}}) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("LD_DEBUG", "libs");
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(QUINTREL_PROGRAM_DIR "/quintrel-logo"), args);
        ASSERT_TRUE(process.waitForFinished(20000));
        EXPECT_EQ(process.exitCode(), 0) << args.join(' ').toStdString();
        const std::string loads = process.readAllStandardError().toStdString();
        ASSERT_NE(loads.find("calling init"), std::string::npos) << "no loader trace";
        EXPECT_EQ(loads.find("libQt6"), std::string::npos) << args.join(' ').toStdString();
    }
}
