// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/registry.h"
#include "desktop/registry_file.h"
#include "temp_env.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>

#include <sys/wait.h>
#include <unistd.h>

using namespace desktop;
using namespace desktop_test;

namespace {

// Runs the registry against a text file in a temporary folder and checks both what it answers and
// what the file then holds. A Registry object carries a root and the path of the open key, while
// the values live in the file, so several objects or processes see each other's writes. Paths with
// a leading backslash start at the root, others at the open key, which is why many cases close the
// key or write a backslash first. Firmware files supply a read-only HARDWARE branch as long as the
// file holds no such key.
std::string Repeat(const std::string& part, std::size_t times) {
    std::string text;
    text.reserve(part.size() * times);
    for (std::size_t i = 0; i < times; ++i) text += part;
    return text;
}

class RegistryTest : public ::testing::Test {
protected:
    TempPlatform env;

    std::string File() const { return ReadFile(env.registry); }
    // Hidden files count too, so a temporary file left by a write would show up. entryList sorts
    // by name, which the comparison relies on.
    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        for (const QString& name :
             QDir(QString::fromStdString(env.root + "/config")).entryList(QDir::Files | QDir::Hidden))
            names.push_back(name.toStdString());
        return names;
    }
};

TEST_F(RegistryTest, SettingsKeyFromFirstRunToReadBack) {
    Registry reg;
    EXPECT_EQ(reg.RootKey(), RegistryRoot::LocalMachine);
    EXPECT_FALSE(reg.KeyExists("Software\\QTR"));
    EXPECT_FALSE(reg.OpenKey("Software\\QTR", false));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(env.registry))) << "a read makes no file";

    // With true the missing levels are made and the file is written; with false, as above, a
    // missing key just gives a false result.
    ASSERT_TRUE(reg.OpenKey("Software\\QTR", true));
    EXPECT_EQ(reg.CurrentPath(), "Software\\QTR");
    reg.WriteString("bios", "Award");
    reg.WriteString("lang", "eng");
    reg.CloseKey();
    EXPECT_EQ(reg.CurrentPath(), "");

    Registry other;
    ASSERT_TRUE(other.KeyExists("Software\\QTR"));
    ASSERT_TRUE(other.OpenKey("Software\\QTR", false));
    EXPECT_TRUE(other.ValueExists("lang"));
    EXPECT_FALSE(other.ValueExists("epa"));
    EXPECT_EQ(other.ReadString("lang"), "eng");
    // A missing value reads as an empty string, so ValueExists is needed to tell the two apart.
    EXPECT_EQ(other.ReadString("epa"), "");
    // Passing false to OpenKey means not to make the key; writing through it still works, unlike
    // after OpenKeyReadOnly.
    other.WriteString("epa", "2");

    EXPECT_EQ(File(),
              "REGEDIT4\n\n"
              "[HKEY_LOCAL_MACHINE\\Software\\QTR]\n"
              "\"bios\"=\"Award\"\n\"lang\"=\"eng\"\n\"epa\"=\"2\"\n\n");
    // Nothing but the file and its lock is left beside it.
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"registry.reg", "registry.reg.lock"}));
}

TEST_F(RegistryTest, ReadsSeeChangesMadeByOthers) {
    Registry reg;
    ASSERT_TRUE(reg.OpenKey("Software\\QTR", true));
    reg.WriteString("lang", "eng");
    EXPECT_EQ(reg.ReadString("lang"), "eng");
    // Another program replaces the file, as a write does: same size, same folder.
    WriteFile(env.registry + ".new", "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\QTR]\n\"lang\"=\"rus\"\n");
    // The rename puts a new file under the same name, so a handle kept on the old one would still
    // show eng.
    ASSERT_EQ(std::rename((env.registry + ".new").c_str(), env.registry.c_str()), 0);
    EXPECT_EQ(reg.ReadString("lang"), "rus");
    // And one that edits it in place.
    WriteFile(env.registry, "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\QTR]\n\"lang\"=\"bra\"\n");
    // The rus and bra texts have the same length, so a check by size alone would miss this change.
    EXPECT_EQ(reg.ReadString("lang"), "bra");
    // Writing back a remembered copy here would bring back an older lang.
    reg.WriteString("bios", "Award");
    EXPECT_EQ(reg.ReadString("lang"), "bra") << "a write starts from the file as it is now";
}

TEST_F(RegistryTest, NamesIgnoreCaseAndKeepTheFirstCase) {
    Registry reg;
    ASSERT_TRUE(reg.OpenKey("Software\\QTR", true));
    reg.WriteString("Bios", "Award");
    reg.CloseKey();
    ASSERT_TRUE(reg.OpenKey("\\SOFTWARE\\qtr", true));
    // CurrentPath gives the caller's spelling without the leading backslash, while the file keeps
    // the first spelling.
    EXPECT_EQ(reg.CurrentPath(), "SOFTWARE\\qtr");
    EXPECT_EQ(reg.ReadString("BIOS"), "Award");
    reg.WriteString("BIOS", "Phoenix");
    EXPECT_EQ(reg.GetValueNames(), std::vector<std::string>{"Bios"});
    EXPECT_TRUE(reg.KeyExists("\\sOfTwArE"));
    reg.CloseKey();
    // HARDWARE comes from the firmware side and follows the names held in the file.
    EXPECT_EQ(reg.GetKeyNames(), (std::vector<std::string>{"Software", "HARDWARE"}));
    EXPECT_NE(File().find("[HKEY_LOCAL_MACHINE\\Software\\QTR]\n\"Bios\"=\"Phoenix\"\n"), std::string::npos) << File();
}

// The file-type keys: sub-keys opened relative to the key opened before, default values.
TEST_F(RegistryTest, RelativeKeysAndDefaultValues) {
    Registry reg(RegistryRoot::ClassesRoot);
    ASSERT_TRUE(reg.OpenKey(".EPA", true));
    reg.WriteString("", "Epa logo file");
    reg.CloseKey();
    ASSERT_TRUE(reg.OpenKey("Epa logo file", true));
    // Each open starts from the key opened before, so shell, open and command nest into one path.
    ASSERT_TRUE(reg.OpenKey("shell", true));
    ASSERT_TRUE(reg.OpenKey("open", true));
    ASSERT_TRUE(reg.OpenKey("command", true));
    EXPECT_EQ(reg.CurrentPath(), "Epa logo file\\shell\\open\\command");
    reg.WriteString("", "\"/opt/quintrel/quintrel\" \"%1\"");
    // The leading backslash goes back to the root; without it the key would be made below command.
    ASSERT_TRUE(reg.OpenKey("\\Epa logo file", true));
    EXPECT_EQ(reg.CurrentPath(), "Epa logo file");
    ASSERT_TRUE(reg.OpenKey("DefaultIcon", true));
    reg.WriteString("", "C:\\QTR\\quintrel.exe,0");
    EXPECT_TRUE(reg.KeyExists("\\Epa logo file\\shell\\open"));
    EXPECT_FALSE(reg.KeyExists("shell")) << "relative to DefaultIcon";

    Registry check(RegistryRoot::ClassesRoot);
    ASSERT_TRUE(check.OpenKey("EPA LOGO FILE\\SHELL\\OPEN\\COMMAND", false));
    EXPECT_TRUE(check.ValueExists(""));
    EXPECT_EQ(check.ReadString(""), "\"/opt/quintrel/quintrel\" \"%1\"");
    ASSERT_TRUE(check.OpenKey("\\Epa logo file\\DefaultIcon", false));
    EXPECT_EQ(check.ReadString(""), "C:\\QTR\\quintrel.exe,0");
    check.RootKey(RegistryRoot::LocalMachine);
    EXPECT_EQ(check.CurrentPath(), "") << "changing the root closes the key";
    EXPECT_FALSE(check.KeyExists(".EPA")) << "the roots are separate";

    const std::string text = File();
    EXPECT_NE(text.find("[HKEY_CLASSES_ROOT\\.EPA]\n@=\"Epa logo file\"\n"), std::string::npos) << text;
    // The file stores each backslash doubled and each inner quote behind a backslash.
    EXPECT_NE(text.find("@=\"\\\"/opt/quintrel/quintrel\\\" \\\"%1\\\"\"\n"), std::string::npos) << text;
    EXPECT_NE(text.find("@=\"C:\\\\QTR\\\\quintrel.exe,0\"\n"), std::string::npos) << text;
}

TEST_F(RegistryTest, FailedWritesRaiseTheRegistryError) {
    Registry reg;
    // Failure comes as an exception whose text names the value, with nothing between the quotes
    // for the default value.
    try {
        reg.WriteString("epa", "1");  // no key open
        FAIL() << "no error";
    } catch (const RegistryError& error) {
        EXPECT_STREQ(error.what(), "Failed to set data for 'epa'");
    }
    ASSERT_TRUE(reg.OpenKey("Software\\QTR", true));
    // Closing first makes the next path start at the root instead of below QTR.
    reg.CloseKey();
    ASSERT_TRUE(reg.OpenKeyReadOnly("Software\\QTR"));
    try {
        reg.WriteString("", "x");
        FAIL() << "no error";
    } catch (const RegistryError& error) {
        EXPECT_STREQ(error.what(), "Failed to set data for ''");
    }
    // A key deleted by someone else after it was opened.
    EXPECT_FALSE(reg.OpenKey("Software\\QTR", false)) << "relative to the open key";
    ASSERT_TRUE(reg.OpenKey("\\Software\\QTR", false));
    // reg now holds the path of a key that is gone. Its write must raise rather than make the key
    // again, which the KeyExists check confirms.
    Registry().DeleteKey("Software\\QTR");
    EXPECT_THROW(reg.WriteString("bios", "Award"), RegistryError);
    EXPECT_FALSE(Registry().KeyExists("Software\\QTR"));
    // Text that the file cannot hold.
    ASSERT_TRUE(reg.OpenKey("\\Software\\QTR", true));
    EXPECT_THROW(reg.WriteString("bios", std::string("A\0B", 3)), RegistryError);
    EXPECT_THROW(reg.WriteString("bios", "\xff"), RegistryError);
    EXPECT_FALSE(reg.OpenKey("Bad\x01Name", true));
    // The doubled backslash stands for a key with an empty name, which is refused rather than
    // skipped.
    EXPECT_FALSE(reg.OpenKey("Software\\\\QTR", true));
}

TEST_F(RegistryTest, UnwritableLocationRaisesAndMakesNothing) {
    // A plain file takes the place of the folder, so making the registry file fails whatever the
    // permissions are.
    WriteFile(env.root + "/config-file", "");
    ScopedEnv registry("QUINTREL_REGISTRY", env.root + "/config-file/registry.reg");
    Registry reg;
    EXPECT_FALSE(reg.OpenKey("Software\\QTR", true));
    ASSERT_TRUE(reg.OpenKey("HARDWARE", false));
    EXPECT_THROW(reg.WriteString("x", "y"), RegistryError);
    // A registry file that is not there does not count as a problem.
    EXPECT_EQ(RegistryFileProblem(), "");

    // Missing folders on the way are made.
    ScopedEnv nested("QUINTREL_REGISTRY", env.root + "/a/b/registry.reg");
    // The same object follows the changed variable, so the file's path is looked up again at use.
    // The backslash is needed because HARDWARE is still open.
    ASSERT_TRUE(reg.OpenKey("\\Software\\QTR", true));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(env.root + "/a/b/registry.reg")));
}

TEST_F(RegistryTest, DeleteKeyTakesEverythingBelowIt) {
    Registry reg;
    ASSERT_TRUE(reg.OpenKey("Software\\Morvane\\Deep\\Deeper", true));
    reg.WriteString("a", "1");
    ASSERT_TRUE(reg.OpenKey("\\Software\\Morvane", false));
    reg.WriteString("b", "2");
    ASSERT_TRUE(reg.OpenKey("\\Software\\QTR", true));
    reg.CloseKey();

    EXPECT_TRUE(reg.DeleteKey("SOFTWARE\\MORVANE"));
    EXPECT_FALSE(reg.KeyExists("Software\\Morvane"));
    EXPECT_FALSE(reg.KeyExists("Software\\Morvane\\Deep\\Deeper"));
    EXPECT_TRUE(reg.KeyExists("Software\\QTR"));
    EXPECT_FALSE(reg.DeleteKey("Software\\Morvane")) << "already gone";
    EXPECT_FALSE(reg.DeleteKey("")) << "the root stays";

    ASSERT_TRUE(reg.OpenKey("Software", false));
    EXPECT_TRUE(reg.DeleteKey("QTR")) << "relative to the open key";
    EXPECT_TRUE(Registry().KeyExists("Software")) << "a key without values or sub-keys stays";
    // With QTR gone, Software has nothing below it and therefore gets a header of its own, which
    // keeps it in the file.
    EXPECT_EQ(File(), "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software]\n\n");
    EXPECT_FALSE(reg.DeleteKey("\\HARDWARE")) << "the firmware's keys are not in the file";
}

TEST_F(RegistryTest, KeysAreMadeNoDeeperThanAFileCanHold) {
    Registry reg;
    // This path has one name more than the limit: kMaxKeyDepth times k and a backslash, then a
    // last k. The refusal leaves not even the first level behind.
    EXPECT_FALSE(reg.OpenKey(Repeat("k\\", regfile::kMaxKeyDepth) + "k", true));
    EXPECT_FALSE(Registry().KeyExists("k"));
    const std::string deepest = Repeat("k\\", regfile::kMaxKeyDepth - 1) + "k";
    ASSERT_TRUE(reg.OpenKey(deepest, true));
    reg.WriteString("v", "1");
    EXPECT_EQ(RegistryFileProblem(), "");
    EXPECT_EQ(File(), "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\" + deepest + "]\n\"v\"=\"1\"\n\n");
    // The limit counts from the root, not from the open key.
    EXPECT_FALSE(reg.OpenKey("k", true)) << "relative to the deepest key";
}

TEST_F(RegistryTest, BadFilesAreNeverOverwritten) {
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(env.root + "/config")));
    const std::string good = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\QTR]\n\"bios\"=\"Award\"\n";
    // Each text must be refused as a whole. Dropping the last 5 bytes of good leaves "bios"="Aw,
    // cut inside the value. In the last two rows the readable QTR key ahead of the deep one does
    // not count either.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"cut off in a value", good.substr(0, good.size() - 5)},
        {"cut off in a key", "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Soft"},
        {"cut off in the header", "REGED"},
        {"binary bytes",
         std::string("REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\QTR]\n\"bios\"=\"A\0\x01\x02\"\n", 54)},
        {"invalid text", "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\QTR]\n\"bios\"=\"\xc3\x28\"\n"},
        {"unknown root", "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\QTR]\n\"bios\"=\"Award\"\n"},
        {"other format", "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\Software\\QTR]\n"},
        {"value of another type", "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\QTR]\n\"n\"=dword:00000001\n"},
        {"a key one level too deep", good + "[HKEY_LOCAL_MACHINE" + Repeat("\\k", regfile::kMaxKeyDepth + 1) + "]\n"},
        {"a key a million levels deep", good + "[HKEY_LOCAL_MACHINE" + Repeat("\\k", 1000000) + "]\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(env.registry, c.bytes);
        EXPECT_NE(RegistryFileProblem(), "");
        Registry reg;
        EXPECT_FALSE(reg.KeyExists("Software\\QTR"));
        EXPECT_FALSE(reg.OpenKey("Software\\QTR", false));
        EXPECT_FALSE(reg.OpenKey("Software\\QTR", true));
        EXPECT_FALSE(reg.DeleteKey("Software"));
        // The firmware branch can still be opened while the file is refused, but a write has to go
        // through the file and raises.
        ASSERT_TRUE(reg.OpenKey("HARDWARE\\DESCRIPTION", false));
        EXPECT_THROW(reg.WriteString("bios", "Award"), RegistryError);
        EXPECT_FALSE(reg.DeleteValue("bios"));
        EXPECT_EQ(ReadFile(env.registry), c.bytes);
    }
    // A folder where the file should be.
    ASSERT_EQ(std::remove(env.registry.c_str()), 0);
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(env.registry)));
    Registry reg;
    EXPECT_FALSE(reg.OpenKey("Software\\QTR", true));
    EXPECT_NE(RegistryFileProblem(), "");
    // A fifo there is refused at once, never waited on for a writer.
    ASSERT_TRUE(QDir().rmdir(QString::fromStdString(env.registry)));
    ASSERT_EQ(mkfifo(env.registry.c_str(), 0600), 0);
    EXPECT_EQ(RegistryFileProblem(), "not a plain file");
    EXPECT_FALSE(reg.OpenKey("Software\\QTR", true));
}

TEST_F(RegistryTest, EmptyFileIsAnEmptyRegistry) {
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(env.root + "/config")));
    WriteFile(env.registry, "");
    Registry reg;
    EXPECT_FALSE(reg.KeyExists("Software"));
    ASSERT_TRUE(reg.OpenKey("Software\\QTR", true));
    reg.WriteString("lang", "pl");
    EXPECT_EQ(Registry().KeyExists("Software\\QTR"), true);
}

TEST_F(RegistryTest, BiosVersionComesFromTheFirmwareUnlessTheFileHoldsIt) {
    WriteFile(env.firmware + "/bios_vendor", "Award Software International, Inc.\n");
    WriteFile(env.firmware + "/bios_version", "6.00 PG\n");
    Registry reg;
    EXPECT_TRUE(reg.KeyExists("HARDWARE\\DESCRIPTION\\System"));
    ASSERT_TRUE(reg.OpenKeyReadOnly("hardware\\description\\system"));
    EXPECT_TRUE(reg.ValueExists("SystemBiosVersion"));
    // Vendor and version are joined by one space, with the line ends of the two files dropped.
    EXPECT_EQ(reg.ReadString("SystemBiosVersion"), "Award Software International, Inc. 6.00 PG");
    // Opened through OpenKey this time, so the refusal comes from the firmware key itself and not
    // from a read-only open.
    ASSERT_TRUE(reg.OpenKey("\\HARDWARE\\DESCRIPTION\\System", false));
    EXPECT_THROW(reg.WriteString("SystemBiosVersion", "x"), RegistryError) << "read-only";
    EXPECT_FALSE(QFile::exists(QString::fromStdString(env.registry)));

    WriteFile(env.firmware + "/bios_version", "");
    // The firmware files are read anew, and an empty version leaves no trailing space.
    EXPECT_EQ(reg.ReadString("SystemBiosVersion"), "Award Software International, Inc.");
    WriteFile(env.firmware + "/bios_vendor", "");
    EXPECT_FALSE(reg.ValueExists("SystemBiosVersion"));
    EXPECT_TRUE(reg.KeyExists("\\HARDWARE\\DESCRIPTION\\System")) << "the key is always there";

    WriteFile(env.firmware + "/bios_vendor", "American Megatrends Inc.");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(env.root + "/config")));
    WriteFile(env.registry,
              "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\HARDWARE\\DESCRIPTION\\System]\n"
              "\"SystemBiosVersion\"=\"AWARD - 1\"\n");
    // reg has had this key open since before the file existed; the lookup goes by path, so it now
    // finds the file's key.
    EXPECT_EQ(reg.ReadString("SystemBiosVersion"), "AWARD - 1");
    reg.WriteString("SystemBiosVersion", "Phoenix");  // the file's own key can be written
    EXPECT_EQ(reg.ReadString("SystemBiosVersion"), "Phoenix");
    WriteFile(env.registry, "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\HARDWARE\\DESCRIPTION\\System]\n");
    // The firmware still names a vendor, but a key in the file replaces the firmware's key as a
    // whole, even without values.
    EXPECT_FALSE(reg.ValueExists("SystemBiosVersion")) << "the file's key hides the firmware";
}

// Two programs writing at once: every value of both is in the file afterwards.
TEST_F(RegistryTest, ConcurrentWritersLoseNoUpdate) {
    constexpr int kWrites = 40;
    {
        // The key is made before the fork, because the children open it without making it. The
        // block ends this object first, so they inherit no open one.
        Registry reg;
        ASSERT_TRUE(reg.OpenKey("Software\\QTR", true));
    }
    pid_t children[2];
    for (int p = 0; p < 2; ++p) {
        children[p] = fork();
        ASSERT_GE(children[p], 0);
        // _exit leaves at once, so the child runs none of the cleanup or remaining tests that
        // belong to the parent. The catch keeps an exception from unwinding into the test runner.
        // Exit code 2 means the key did not open, 1 that something raised.
        if (children[p] == 0) {
            int failures = 0;
            try {
                Registry reg;
                if (!reg.OpenKey("Software\\QTR", false)) _exit(2);
                for (int i = 0; i < kWrites; ++i)
                    reg.WriteString("p" + std::to_string(p) + "_" + std::to_string(i), std::to_string(i));
            } catch (...) {
                failures = 1;
            }
            _exit(failures);
        }
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // WEXITSTATUS has a meaning just for a child that exited by itself, hence this check
        // before it.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    Registry reg;
    ASSERT_TRUE(reg.OpenKey("Software\\QTR", false));
    // Two writers of 40 values each make 80 names, from p0_0 to p1_39; a writer that saved an
    // outdated copy would drop some of the other's.
    EXPECT_EQ(reg.GetValueNames().size(), 2u * kWrites);
    for (int p = 0; p < 2; ++p)
        for (int i = 0; i < kWrites; ++i)
            EXPECT_EQ(reg.ReadString("p" + std::to_string(p) + "_" + std::to_string(i)), std::to_string(i));
}

TEST(RegistryPath, FollowsTheEnvironment) {
    {
        // QUINTREL_REGISTRY names the file itself. Without it XDG_CONFIG_HOME gives the folder,
        // and without that one HOME does, with .config added.
        ScopedEnv file("QUINTREL_REGISTRY", "/some/where.reg");
        EXPECT_EQ(RegistryFilePath(), "/some/where.reg");
    }
    ScopedEnv file("QUINTREL_REGISTRY", nullptr);
    {
        ScopedEnv config("XDG_CONFIG_HOME", "/cfg");
        EXPECT_EQ(RegistryFilePath(), "/cfg/quintrel/registry.reg");
    }
    ScopedEnv config("XDG_CONFIG_HOME", nullptr);
    ScopedEnv home("HOME", "/home/someone");
    EXPECT_EQ(RegistryFilePath(), "/home/someone/.config/quintrel/registry.reg");
    // With the variable unset, the folder is the one where Linux shows the machine's DMI data.
    ScopedEnv firmware("QUINTREL_FIRMWARE_DIR", nullptr);
    EXPECT_EQ(FirmwareFolder(), "/sys/class/dmi/id");
}

}  // namespace
