// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/paths.h"
#include "desktop/file_operations.h"
#include "temp_env.h"

#include <gtest/gtest.h>

#include <QDir>

#include <unistd.h>

using namespace desktop;
using namespace desktop_test;

namespace {

// Checks how Windows-style paths are split and mapped to Linux names, and how the program file,
// its arguments and the drive A folder are found. The program file and arguments are process-wide,
// so the case that sets them also clears them again. The mapping cases run on a small tree whose
// names on disk have mixed case, which shows when a result takes its spelling from the disk and
// when from the caller.
TEST(Paths, ExtractFilePathAndName) {
    // The cut comes after the last slash or backslash, or after a colon in second place as in
    // a:TEST.EPA. The colons in /tmp/a:b/c:d.epa stay part of the names. Folder and name joined
    // give back the path in each row.
    const struct {
        const char* path;
        const char* folder;
        const char* name;
    } cases[] = {
        {"C:\\QTR\\quintrel.exe", "C:\\QTR\\", "quintrel.exe"},
        {"/opt/quintrel/quintrel", "/opt/quintrel/", "quintrel"},
        {"/opt/quintrel\\logoepa\\Folder\\x.epa", "/opt/quintrel\\logoepa\\Folder\\", "x.epa"},
        {"a:TEST.EPA", "a:", "TEST.EPA"},
        {"a:\\", "a:\\", ""},
        {"/tmp/a:b/c:d.epa", "/tmp/a:b/", "c:d.epa"},
        {"file.bmp", "", "file.bmp"},
        {"dir/", "dir/", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExtractFilePath(c.path), c.folder) << c.path;
        EXPECT_EQ(ExtractFileName(c.path), c.name) << c.path;
    }
    EXPECT_EQ(IncludeTrailingPathDelimiter("/x"), "/x/");
    EXPECT_EQ(IncludeTrailingPathDelimiter("/x\\"), "/x\\");
    EXPECT_EQ(ExcludeTrailingPathDelimiter("/opt/q/"), "/opt/q");
    EXPECT_EQ(ExcludeTrailingPathDelimiter("/opt/q"), "/opt/q");
}

TEST(Paths, ProgramFolderAndParameters) {
    char self[4096];
    // readlink adds no terminating NUL, so the length has to come from its result.
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(n, 0);
    const std::string exe(self, static_cast<std::size_t>(n));
    EXPECT_EQ(Argument(0), exe);
    EXPECT_EQ(ProgramFolder(), exe.substr(0, exe.rfind('/') + 1));

    // Just the folder changes here: Argument(0) keeps the file name of the running executable.
    SetProgramFolder("/opt/quintrel");
    EXPECT_EQ(ProgramFolder(), "/opt/quintrel/");
    EXPECT_EQ(Argument(0), "/opt/quintrel/" + ExtractFileName(exe));
    SetProgramFile("/usr/lib/q/quintrel");
    EXPECT_EQ(ProgramFolder(), "/usr/lib/q/");
    EXPECT_EQ(ProgramFile(), "/usr/lib/q/quintrel");
    // An empty name drops the override, so Argument(0) is the running executable again.
    SetProgramFile("");
    EXPECT_EQ(Argument(0), exe);

    // argv[0] is not counted, so three entries give a count of 2. An index outside the list, such
    // as 3 or -1, reads as an empty string.
    const char* argv[] = {"quintrel", "-uninstall", "second"};
    SetArguments(3, argv);
    EXPECT_EQ(ArgumentCount(), 2);
    EXPECT_EQ(Argument(1), "-uninstall");
    EXPECT_EQ(Argument(2), "second");
    EXPECT_EQ(Argument(3), "");
    EXPECT_EQ(Argument(-1), "");
    SetArguments({});
    EXPECT_EQ(ArgumentCount(), 0);
    EXPECT_EQ(Argument(1), "");
}

class MapPathTest : public ::testing::Test {
protected:
    TempPlatform env;
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(env.root + "/Program/LogoEpa/Moje")));
        WriteFile(env.root + "/Program/LogoEpa/Moje/Logo.EPA", "x");
        WriteFile(env.driveA + "/autoexec.bat", "x");
    }
};

TEST_F(MapPathTest, WindowsPathsBecomeLinuxPaths) {
    const std::string r = env.root;
    const std::string a = env.driveA;
    // A part found on disk takes the disk's spelling, and from the first missing part on the
    // caller's spelling stays: logoepa\nowy\logo.epa becomes LogoEpa/nowy/logo.epa although Moje
    // holds a Logo.EPA. Doubled separators shrink to one, and .lnk in either case turns into
    // .desktop.
    const struct {
        std::string win;
        std::string linux;
    } cases[] = {
        {"a:\\install.sys", a + "/install.sys"},
        {"A:\\TEST.EPA", a + "/TEST.EPA"},
        {"a:install.sys", a + "/install.sys"},
        {"a:\\", a + "/"},
        {"a:\\AUTOEXEC.BAT", a + "/autoexec.bat"},
        {"A:\\Autoexec.Bat", a + "/autoexec.bat"},
        {r + "/program/logoepa\\moje\\logo.epa", r + "/Program/LogoEpa/Moje/Logo.EPA"},
        {r + "/PROGRAM\\\\LOGOEPA\\\\", r + "/Program/LogoEpa/"},
        {r + "/Program/logoepa\\nowy\\logo.epa", r + "/Program/LogoEpa/nowy/logo.epa"},
        {r + "/Program/logoepa\\moje\\new.epa", r + "/Program/LogoEpa/Moje/new.epa"},
        {r + "/Desktop\\QTR.lnk", r + "/Desktop/QTR.desktop"},
        {r + "/Desktop\\QTR.LNK", r + "/Desktop/QTR.desktop"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(MapPath(c.win), c.linux) << c.win;
}

TEST_F(MapPathTest, RelativePathsResolveFromTheCurrentFolder) {
    // The current folder belongs to the whole process, so it is saved here and put back below.
    const std::string old = WorkingFolder();
    ASSERT_TRUE(SetWorkingFolder(env.root + "\\program"));
    EXPECT_EQ(WorkingFolder(), env.root + "/Program");
    // A relative path stays relative; the current folder just serves to look up the spelling.
    EXPECT_EQ(MapPath("logoepa\\MOJE\\logo.epa"), "LogoEpa/Moje/Logo.EPA");
    EXPECT_TRUE(FileExists("logoepa\\moje\\LOGO.EPA"));
    ASSERT_TRUE(SetWorkingFolder(old));
    EXPECT_FALSE(SetWorkingFolder(env.root + "\\missing"));
}

TEST_F(MapPathTest, OtherDrivesFail) {
    const std::string c = MapPath("C:\\Windows\\x.txt");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(c))) << c;
    EXPECT_FALSE(CreateFolder("C:\\QTR"));
    // The source exists, so the failure has to come from the target drive.
    WriteFile(env.root + "/f", "data");
    EXPECT_FALSE(CopyFile(env.root + "/f", "d:\\f", false));
    EXPECT_FALSE(FileExists("C:\\NUL"));
    EXPECT_FALSE(SetWorkingFolder("c:\\"));
}

TEST_F(MapPathTest, DriveFolderFollowsTheEnvironment) {
    EXPECT_EQ(DriveAFolder(), env.driveA);
    ScopedEnv unset("QUINTREL_DRIVE_A", nullptr);
    ScopedEnv data("XDG_DATA_HOME", "/data");
    EXPECT_EQ(DriveAFolder(), "/data/quintrel/drive-a");
    // A relative XDG_DATA_HOME is ignored, as the XDG rules ask, and the path falls back to
    // .local/share under HOME.
    ScopedEnv relative("XDG_DATA_HOME", "not/absolute");
    ScopedEnv home("HOME", "/home/u");
    EXPECT_EQ(DriveAFolder(), "/home/u/.local/share/quintrel/drive-a");
}

TEST(Names, CaseInsensitiveComparison) {
    EXPECT_TRUE(EqualsNoCase("Software", "SOFTWARE"));
    EXPECT_TRUE(EqualsNoCase("Zażółć", "ZAŻÓŁĆ"));
    EXPECT_FALSE(EqualsNoCase("QTR", "QTR2"));
    // The bytes are an a with an ogonek: case is ignored, accents are not.
    EXPECT_FALSE(EqualsNoCase("a", "\xc4\x85"));
    EXPECT_EQ(LowerCase("AbC.EPA"), "abc.epa");
    EXPECT_EQ(LowerCase("ŁÓDŹ"), "łódź");
}

}  // namespace
