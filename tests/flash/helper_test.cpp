// SPDX-License-Identifier: GPL-3.0-or-later
// The package's helper that pkexec runs as root: it takes only the words read and write (so
// no test ever starts it with one of them: it would reach the real chip), and the polkit
// actions name it where the flashrom layer starts it.
#include <gtest/gtest.h>

#include <QProcess>
#include <string>

#include "flash/flashrom.h"
#include "support/files.h"

namespace {

const std::string kHelper = QUINTREL_SOURCE_DIR "/packaging/quintrel-flashrom";

TEST(FlashromHelper, RefusesEverythingButItsTwoWords) {
    const std::vector<QStringList> cases = {
        {}, {"write", "/etc/passwd"}, {"read", "-p", "dummy"}, {"-p"}, {"READ"}, {"read;"}, {"erase"}, {""},
    };
    for (const QStringList& args : cases) {
        SCOPED_TRACE(args.join(' ').toStdString());
        QProcess helper;
        helper.start(QStringLiteral("/bin/sh"), QStringList{QString::fromStdString(kHelper)} + args);
        ASSERT_TRUE(helper.waitForFinished(10000));
        EXPECT_EQ(helper.exitCode(), 2);
        EXPECT_EQ(helper.readAllStandardError().toStdString(), "usage: quintrel-flashrom read|write\n");
        EXPECT_TRUE(helper.readAllStandardOutput().isEmpty());
    }
}

TEST(FlashromHelper, ThePolkitActionsAllowOnlyTheHelperWithOneWordEach) {
    const std::string policy =
        testsupport::ReadAll(QUINTREL_SOURCE_DIR "/packaging/io.github.quintrel.Quintrel.flashrom.policy");
    const std::string path =
        std::string("<annotate key=\"org.freedesktop.policykit.exec.path\">") + flash::kHelperPath + "</annotate>";
    std::size_t paths = 0;
    for (std::size_t at = policy.find(path); at != std::string::npos; at = policy.find(path, at + 1)) ++paths;
    EXPECT_EQ(paths, 2u);
    for (const char* word : {"read", "write"})
        EXPECT_NE(
            policy.find(std::string("<annotate key=\"org.freedesktop.policykit.exec.argv1\">") + word + "</annotate>"),
            std::string::npos)
            << word;
    EXPECT_EQ(policy.find("allow_active>yes"), std::string::npos) << "never without a password";
    const std::string install = testsupport::ReadAll(QUINTREL_SOURCE_DIR "/cmake/install_system.cmake");
    EXPECT_NE(install.find("quintrel-flashrom DESTINATION /usr/libexec/quintrel)"), std::string::npos);
}

}  // namespace
