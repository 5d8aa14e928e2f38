// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/process.h"
#include "desktop/file_operations.h"
#include "temp_env.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <thread>

using namespace desktop;
using namespace desktop_test;

namespace {

// Waits for a file that another process makes; false after a few seconds.
bool WaitForFile(const std::string& path) {
    for (int i = 0; i < 500; ++i) {
        if (QFile::exists(QString::fromStdString(path))) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// The shebang line lets the kernel start the file by itself, and the mode adds the execute bit
// that starting it needs.
void WriteScript(const std::string& path, const std::string& body) {
    WriteFile(path, "#!/bin/sh\n" + body);
    chmod(path.c_str(), 0755);
}

// Gives each test a dos folder below a name with a space, so an unquoted path would fall into two
// words. env has to stay ahead of dos, because dos is built from env.root. TearDown undoes the
// process-wide changes: the handlers set by tests refer to local variables that are gone once the
// test body ends.
class ProcessTest : public ::testing::Test {
protected:
    TempPlatform env;
    std::string dos = env.root + "/Program Files/dos";
    std::string oldDir = WorkingFolder();

    void SetUp() override { ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dos))); }
    void TearDown() override {
        SetWorkingFolder(oldDir);
        SetOpenWithDesktopHandler({});
        SetRestartHandler({});
    }
};

// As the wizard starts boot.bat: the folder made current, the quoted path, no arguments.
TEST_F(ProcessTest, StartProgramStartsTheQuotedProgramInTheCurrentFolder) {
    // The script writes down its standard input, folder and argument count. The final mv makes
    // pot.txt appear with its full content, so the waiting test cannot read half of it.
    WriteScript(dos + "/boot.bat",
                "readlink /proc/self/fd/0 > where.tmp\n"
                "pwd >> where.tmp\n"
                "echo \"$#\" >> where.tmp\n"
                "mv where.tmp pot.txt\n");
    const std::string program = env.root + "\\Program Files";
    ASSERT_TRUE(SetWorkingFolder(program + "\\dos"));
    // The name differs in case from boot.bat on disk and mixes both separators. As with WinExec, a
    // result above 31 means started.
    EXPECT_GT(StartProgram("\"" + program + "\\dos\\BOOT.BAT\"", kWindowHidden), 31u);
    ASSERT_TRUE(WaitForFile(dos + "/pot.txt"));
    EXPECT_EQ(ReadFile(dos + "/pot.txt"), "/dev/null\n" + dos + "\n0\n");
}

TEST_F(ProcessTest, StartProgramDoesNotWaitAndDetaches) {
    // exec keeps the process id, so the number written by the shell is also that of the sleep.
    WriteScript(dos + "/long.sh", "echo $$ > pid.tmp; mv pid.tmp pid\nexec sleep 30\n");
    ASSERT_TRUE(SetWorkingFolder(dos));
    EXPECT_GT(StartProgram("\"" + dos + "/long.sh\" one two"), 31u);
    ASSERT_TRUE(WaitForFile(dos + "/pid"));
    const pid_t pid = std::stoi(ReadFile(dos + "/pid"));
    // A pid of 0 would make the kill below hit our whole process group.
    ASSERT_GT(pid, 0);
    // Neither our child nor in our session.
    const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
    // The process name stands in parentheses and may itself hold spaces or parentheses, so the
    // fields are read from after the last one: "12 (sleep) S 1" leaves "S 1".
    const std::string afterName = stat.substr(stat.rfind(')') + 2);
    int ppid = 0, pgrp = 0, session = 0, tty = -1;
    char state = 0;
    ASSERT_EQ(std::sscanf(afterName.c_str(), "%c %d %d %d %d", &state, &ppid, &pgrp, &session, &tty), 5);
    EXPECT_NE(ppid, getpid());
    EXPECT_NE(session, getsid(0));
    EXPECT_EQ(tty, 0) << "no terminal";
    kill(pid, SIGTERM);
}

TEST_F(ProcessTest, StartProgramReportsWhatCannotStart) {
    EXPECT_EQ(StartProgram("\"" + dos + "\\missing.bat\""), 2u);
    EXPECT_EQ(StartProgram(""), 2u);
    WriteFile(dos + "/plain.bat", "echo not executable\n");
    // Which code a file without the execute bit gives is left open, as long as it is in the
    // failure range up to 31.
    EXPECT_LE(StartProgram("\"" + dos + "\\plain.bat\""), 31u);
    EXPECT_EQ(StartProgram("\"C:\\WINDOWS\\notepad.exe\""), 2u);
}

TEST(CommandLine, SplitsIntoWords) {
    // Quotes group text but do not end a word: e"f g" is the single word ef g. Backslashes inside
    // double quotes stay, which Windows paths need. A pair of empty quotes is one empty word,
    // while an empty line has none.
    const struct {
        const char* line;
        std::vector<std::string> words;
    } cases[] = {
        {"systemctl reboot", {"systemctl", "reboot"}},
        {"  a\t b  ", {"a", "b"}},
        {"\"C:\\Program Files\\QTR\\dos\\boot.bat\"", {"C:\\Program Files\\QTR\\dos\\boot.bat"}},
        {"\"/a b/x\" 'c d' e\"f g\"", {"/a b/x", "c d", "ef g"}},
        {"\"\"", {""}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitCommandLine(c.line), c.words) << c.line;
}

TEST_F(ProcessTest, OpenWithDesktopGoesToTheHandler) {
    std::vector<std::string> opened;
    SetOpenWithDesktopHandler([&](const std::string& target) {
        opened.push_back(target);
        return true;
    });
    WriteFile(dos + "/indexeng.html", "<html>");
    // A file path reaches the handler with the spelling on disk; a web or mail address goes
    // through unchanged.
    EXPECT_TRUE(OpenWithDesktop(env.root + "\\program files\\DOS\\indexeng.html"));
    EXPECT_TRUE(OpenWithDesktop("http://www.example.com/quintrel"));
    EXPECT_TRUE(OpenWithDesktop("mailto:someone@example.com"));
    EXPECT_EQ(opened, (std::vector<std::string>{dos + "/indexeng.html", "http://www.example.com/quintrel",
                                                "mailto:someone@example.com"}));
}

TEST_F(ProcessTest, RestartRunsTheConfiguredCommandWithoutAShell) {
    {
        // A shell would run two commands and expand $HOME.
        ScopedEnv command("QUINTREL_RESTART_COMMAND", "touch " + env.root + "/a;touch '" + env.root + "/b $HOME'");
        // Split into words, the command is one touch with two names, "a;touch" and "b $HOME", both
        // below the root folder.
        EXPECT_TRUE(RestartMachine());
        ASSERT_TRUE(WaitForFile(env.root + "/b $HOME"));
        // touch makes its files in the given order, so this one exists once the other does.
        EXPECT_TRUE(QFile::exists(QString::fromStdString(env.root + "/a;touch")));
        EXPECT_FALSE(QFile::exists(QString::fromStdString(env.root + "/a")));
    }
    std::vector<std::vector<std::string>> runs;
    SetRestartHandler([&](const std::vector<std::string>& words) {
        runs.push_back(words);
        return true;
    });
    {
        ScopedEnv command("QUINTREL_RESTART_COMMAND", "echo  restart now");
        EXPECT_TRUE(RestartMachine());
    }
    {
        // Set but empty differs from not set: empty runs nothing, and unset falls back to the
        // default command checked last.
        ScopedEnv command("QUINTREL_RESTART_COMMAND", "");
        EXPECT_FALSE(RestartMachine()) << "an empty command runs nothing";
    }
    EXPECT_EQ(runs, (std::vector<std::vector<std::string>>{{"echo", "restart", "now"}}));
    ScopedEnv unset("QUINTREL_RESTART_COMMAND", nullptr);
    EXPECT_EQ(RestartCommand(), "systemctl reboot");
}

}  // namespace
