// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/user_program_folder.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "desktop/paths.h"
#include "support/small_disk.h"
#include "support/temp_install.h"
#include "temp_env.h"

using namespace desktop;
using namespace testsupport;
namespace fs = std::filesystem;

namespace {

// Checks how an installed, read-only program gets a working copy of its files in the user's data
// folder, and when that copy is refreshed, left alone or refused. FillUserProgramFolder is tested
// directly for copying and upgrades; UseUserProgramFolderWhereNeeded is tested for the choice of
// folder at start. The program file is process-wide state: it must be set before a start is tried,
// and the tests that set it clear it at the end. Cases that need another user run in a forked
// child and send their result back as text through a pipe.
std::string Read(const std::string& path) { return desktop_test::ReadFile(path); }

// Reports the error text where the copy fails and also returns the result, so that callers can
// stop with ASSERT_TRUE before they look at files that were never made.
bool Fill(const TempInstall& install, const std::string& version) {
    std::string error;
    const bool ok = FillUserProgramFolder(install.shared(), install.userFolder(), version, error);
    EXPECT_TRUE(ok) << error;
    return ok;
}

TEST(UserProgramFolder, VersionsCompareByNumber) {
    // Parts are compared as numbers, so 1.10 is newer than 1.9 because 10 > 9, though as text it
    // would sort lower. A missing part counts as zero: 1.1 and 1.1.0 are equal. A version that
    // cannot be read is never newer, and a readable one is newer than it, so an empty or damaged
    // stamp leads to a refresh.
    const struct {
        const char* a;
        const char* b;
        bool newer;
    } cases[] = {
        {"1.1.0.2", "1.1.0.1", true},
        {"1.1.0.1", "1.1.0.1", false},
        {"1.1.0.1", "1.1.0.2", false},
        {"1.10", "1.9", true},
        {"1.1.1", "1.1.0.9", true},
        {"1.1", "1.1.0", false},
        {"2", "", true},
        {"2", "garbage", true},
        {"", "1", false},
        {"1.x", "1.0", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsNewerVersion(c.a, c.b), c.newer) << c.a << " vs " << c.b;
}

TEST(UserProgramFolder, FirstStartCopiesTheInstalledFilesAndWritesNothingThere) {
    TempInstall install;
    // Taken before the copy and compared at the end, to show that the installed files are only
    // read.
    const auto before = install.Snapshot();
    ASSERT_TRUE(Fill(install, "1.1.0.1"));

    EXPECT_EQ(Read(install.User("lang/qtr.eng.lang")), Read(install.shared() + "/lang/qtr.eng.lang"));
    EXPECT_EQ(Read(install.User("logoepa/Classic/starter.lay")), "AWBM starter");
    EXPECT_EQ(Read(install.User("indexeng.html")), "<html>help</html>\n");
    EXPECT_TRUE(fs::exists(install.User("quintrel.png")));
    EXPECT_EQ(access(install.User("dos/boot.bat").c_str(), X_OK), 0) << "the toolset's script stays executable";
    EXPECT_EQ(access(install.User("lang/qtr.eng.lang").c_str(), W_OK), 0) << "the copies are the user's";
    // The stamp records which version filled the folder; later starts compare their own version
    // with it.
    EXPECT_EQ(Read(install.User(kVersionStamp)), "1.1.0.1\n");
    EXPECT_EQ(install.Snapshot(), before);
}

// An upgrade refreshes the program's own files; the library and the toolset's working files are
// the user's. The same or an older version refreshes nothing.
TEST(UserProgramFolder, UpgradeRefreshesOwnFilesOnlyAndOnlyWhenNewer) {
    TempInstall install;
    ASSERT_TRUE(Fill(install, "1.1.0.1"));
    // From here the user's side is changed: a starter redrawn, a logo added, and working files and
    // a tool left in the toolset's folder. All of these must survive the upgrade.
    desktop_test::WriteFile(install.User("logoepa/Classic/starter.lay"), "AWBM drawn by the user");
    desktop_test::WriteFile(install.User("logoepa/Classic/mine.epa"), "user's logo");
    desktop_test::WriteFile(install.User("dos/pot.txt"), "ready");
    desktop_test::WriteFile(install.User("dos/boot.log"), "log");
    desktop_test::WriteFile(install.User("dos/bios.bin"), "the machine's BIOS");
    fs::create_directories(install.User("dos/tools"));
    desktop_test::WriteFile(install.User("dos/tools/CBROM.EXE"), "MZ");

    // The installed tree is kept read-only, as a real installation would be, and is opened only
    // while a new release is written into it.
    install.SetWritable(true);
    install.WriteInstalled("lang/qtr.eng.lang", "new table\n");
    install.WriteInstalled("logoepa/Classic/starter.lay", "AWBM new starter");
    install.WriteInstalled("logoepa/Geometric/added.lay", "AWBM added");
    install.WriteInstalled("dos/bios.bin", "shipped by mistake");
    install.WriteInstalled("dos/help1.bat", "new help\n");
    install.SetWritable(false);

    // One equal and one older version. Neither may copy anything, and the older one must not lower
    // the stamp either, or the next start would take itself for an upgrade.
    for (const char* version : {"1.1.0.1", "1.0"}) {
        ASSERT_TRUE(Fill(install, version));
        EXPECT_NE(Read(install.User("lang/qtr.eng.lang")), "new table\n") << version;
        EXPECT_FALSE(fs::exists(install.User("dos/help1.bat"))) << version;
        EXPECT_EQ(Read(install.User(kVersionStamp)), "1.1.0.1\n") << version;
    }

    ASSERT_TRUE(Fill(install, "1.2"));
    EXPECT_EQ(Read(install.User("lang/qtr.eng.lang")), "new table\n");
    EXPECT_EQ(Read(install.User("dos/help1.bat")), "new help\n");
    EXPECT_EQ(Read(install.User(kVersionStamp)), "1.2\n");
    EXPECT_EQ(Read(install.User("logoepa/Classic/starter.lay")), "AWBM drawn by the user");
    EXPECT_EQ(Read(install.User("logoepa/Classic/mine.epa")), "user's logo");
    // Even a starter that is new in this release is not added, because the library already exists
    // and is left alone as a whole.
    EXPECT_FALSE(fs::exists(install.User("logoepa/Geometric/added.lay")));
    EXPECT_EQ(Read(install.User("dos/pot.txt")), "ready");
    EXPECT_EQ(Read(install.User("dos/boot.log")), "log");
    // The working file wins although the installation now holds a file of the same name, so the
    // refresh has to leave out certain names and not just copy what it finds.
    EXPECT_EQ(Read(install.User("dos/bios.bin")), "the machine's BIOS");
    EXPECT_EQ(Read(install.User("dos/tools/CBROM.EXE")), "MZ");
}

TEST(UserProgramFolder, AMissingLibraryIsCopiedAgainWhole) {
    TempInstall install;
    ASSERT_TRUE(Fill(install, "1"));
    fs::remove_all(install.User("logoepa"));
    // The version is the same as before, so no refresh is due: a missing library is noticed
    // separately from the stamp.
    ASSERT_TRUE(Fill(install, "1"));
    EXPECT_EQ(Read(install.User("logoepa/Classic/starter.lay")), "AWBM starter");
}

// Links in the user's folder where the refresh writes are replaced by the program's files; what
// they point to is never written. A link in the library's place is the user's and stays.
TEST(UserProgramFolder, UpgradeReplacesLinksAndNeverWritesWhereTheyPoint) {
    TempInstall install;
    ASSERT_TRUE(Fill(install, "1.1.0.0"));
    TempDir outside;
    outside.Write("diary.txt", "dear diary\n");
    outside.Write("page.html", "my page");
    fs::create_directories(outside.File("tables"));
    outside.Write("tables/mine.txt", "mine");
    outside.Write("library/mine.epa", "logo");
    // One link for each kind of target the refresh meets: the stamp, a single file, a whole
    // folder, and a file whose target does not exist.
    const struct {
        const char* name;
        std::string target;
    } links[] = {
        {kVersionStamp, outside.File("diary.txt")},
        {"indexeng.html", outside.File("page.html")},
        {"lang", outside.File("tables")},
        {"dos/boot.bat", outside.File("missing")},
    };
    for (const auto& link : links) {
        // A link cannot be created over an existing entry, and "lang" is a folder with contents,
        // so remove_all is needed here.
        fs::remove_all(install.User(link.name));
        fs::create_symlink(link.target, install.User(link.name));
    }
    fs::remove_all(install.User("logoepa"));
    fs::create_directory_symlink(outside.File("library"), install.User("logoepa"));
    // The version is newer than the stamp written first. That stamp is now a link to the diary,
    // whose text is no version, so this also covers a stamp that cannot be read.
    ASSERT_TRUE(Fill(install, "1.1.0.1"));
    for (const auto& link : links) EXPECT_FALSE(fs::is_symlink(install.User(link.name))) << link.name;
    EXPECT_EQ(Read(install.User(kVersionStamp)), "1.1.0.1\n");
    EXPECT_EQ(Read(install.User("indexeng.html")), "<html>help</html>\n");
    // is_directory follows links, but the loop above has already shown that this is none, so it is
    // a real folder.
    EXPECT_TRUE(fs::is_directory(install.User("lang")));
    EXPECT_EQ(Read(install.User("lang/qtr.eng.lang")), Read(install.shared() + "/lang/qtr.eng.lang"));
    EXPECT_EQ(access(install.User("dos/boot.bat").c_str(), X_OK), 0);
    EXPECT_EQ(Read(outside.File("diary.txt")), "dear diary\n");
    EXPECT_EQ(Read(outside.File("page.html")), "my page");
    EXPECT_EQ(fs::directory_iterator(outside.File("tables"))->path().filename(), "mine.txt");
    // Writing through the dangling link would have created this file.
    EXPECT_FALSE(fs::exists(outside.File("missing")));
    EXPECT_TRUE(fs::is_symlink(install.User("logoepa")));
    // The linked library counts as present, so the starters are not copied into the folder it
    // points to.
    EXPECT_FALSE(fs::exists(outside.File("library/Classic")));
}

TEST(UserProgramFolder, InstalledProgramUsesTheUsersFolderAndKeepsItsOwnPath) {
    TempInstall install;
    // The program file has to be set first, since the start looks for the installed files from
    // there.
    SetProgramFile(install.program());
    UseUserProgramFolderWhereNeeded("1.1.0.1");
    EXPECT_EQ(ProgramFolder(), install.userFolder() + "/");
    EXPECT_EQ(ProgramFile(), install.program());
    // Only the program folder moves to the user's side; the executable's own folder still follows
    // the real program path.
    EXPECT_EQ(ExecutableFolder(), fs::path(install.program()).parent_path().string() + "/");
    // MapPath has to cope with backslashes and, as ProgramFolder() already ends in a slash, with a
    // doubled separator here. The next line has the single one.
    EXPECT_TRUE(fs::exists(MapPath(ProgramFolder() + "\\lang\\qtr.eng.lang")));
    EXPECT_TRUE(fs::exists(MapPath(ProgramFolder() + "logoepa\\Classic\\starter.lay")));
    // Clearing the program file also drops the chosen user folder, which the check below confirms.
    // Without this the choice would leak into later tests.
    SetProgramFile("");
    EXPECT_NE(ProgramFolder(), install.userFolder() + "/");
}

// The build's program folder, and any writable one that holds lang/, stay the program folder.
TEST(UserProgramFolder, WritableProgramFolderStaysAsItIs) {
    TempProgramFolder folder;
    TempDir data;
    // The data folder starts out empty, so anything found in it at the end would have been made by
    // the call.
    TempEnv env("XDG_DATA_HOME", data.path());
    UseUserProgramFolderWhereNeeded("1");
    EXPECT_EQ(ProgramFolder(), folder.path() + "/");
    EXPECT_TRUE(fs::is_empty(data.path()));
}

// An executable with neither its own lang/ nor installed files beside it has nothing to copy.
TEST(UserProgramFolder, BareExecutableChangesNothing) {
    TempDir bare;
    TempDir data;
    TempEnv env("XDG_DATA_HOME", data.path());
    SetProgramFile(bare.File("bin/quintrel"));
    UseUserProgramFolderWhereNeeded("1");
    EXPECT_EQ(ProgramFolder(), bare.File("bin/"));
    EXPECT_TRUE(fs::is_empty(data.path()));
    SetProgramFile("");
}

// Root may write into any folder, so as root the case runs in a child process as nobody,
// owning the folders given. Gives what `run` returns, or why it could not run.
template <class Run>
std::string AsPlainUser(const std::vector<std::string>& owned, Run run, std::string& skipped) {
    // An ordinary user keeps these ids, and the ownership and identity steps in the child then
    // change nothing.
    uid_t uid = geteuid();
    gid_t gid = getegid();
    if (uid == 0) {
        const passwd* nobody = getpwnam("nobody");
        // An entry that maps nobody to id 0 would still have root's powers, so it is treated like
        // a missing one.
        if (!nobody || nobody->pw_uid == 0) {
            skipped = "running as root and there is no user nobody to run as";
            return {};
        }
        uid = nobody->pw_uid;
        gid = nobody->pw_gid;
    }
    // The child has its own copy of memory, so a string it builds reaches the parent only through
    // this pipe.
    int out[2];
    if (pipe(out) != 0) {
        skipped = "no pipe";
        return {};
    }
    const pid_t child = fork();
    if (child == 0) {
        close(out[0]);
        std::string result;
        // Exceptions are turned into text inside the child. If one escaped, the child would unwind
        // into the test framework and go on as a second test run.
        try {
            for (const std::string& top : owned) {
                if (chown(top.c_str(), uid, gid) != 0) throw std::runtime_error("cannot chown " + top);
                for (const auto& entry : fs::recursive_directory_iterator(top))
                    if (lchown(entry.path().c_str(), uid, gid) != 0) throw std::runtime_error("cannot chown");
            }
            // Supplementary groups and the group id go before the user id, because changing them
            // needs the root rights that setuid gives up.
            if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0))
                throw std::runtime_error("cannot become nobody");
            result = run();
        } catch (const std::exception& error) {
            result = std::string("error: ") + error.what();
        }
        (void)!write(out[1], result.data(), result.size());
        _exit(0);
    }
    // The parent must close its own write end before reading. While any write end is open, read
    // waits for more and never reports the end.
    close(out[1]);
    std::string result;
    char buffer[512];
    // Reading comes before waiting: a child with more output than the pipe holds would block in
    // write, and waitpid would then never return.
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) result.append(buffer, n);
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return result;
}

TEST(UserProgramFolder, ReadOnlyProgramFolderOfItsOwnIsCopied) {
    TempProgramFolder folder;
    TempDir data;
    TempEnv env("XDG_DATA_HOME", data.path());
    std::string skipped;
    const std::string used = AsPlainUser(
        {folder.path(), data.path()},
        [&] {
            // The write bit is removed in the child, after the change of owner, so the running
            // user owns the folder and is stopped by its mode alone.
            fs::permissions(folder.path(), fs::perms::owner_write, fs::perm_options::remove);
            // If the mode has no effect here, this text comes back in place of a folder, and the
            // comparison below fails with the reason in view.
            if (access(folder.path().c_str(), W_OK) == 0) return std::string("the folder stays writable");
            UseUserProgramFolderWhereNeeded("1");
            return ProgramFolder();
        },
        skipped);
    if (!skipped.empty()) GTEST_SKIP() << skipped;
    // The child's mode change is on disk and so applies to the parent too; the write bit is put
    // back so the folder's entries can be removed again.
    fs::permissions(folder.path(), fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(used, data.path() + "/quintrel/");
    // The child's choice of folder is lost with its memory, but the files it copied can be checked
    // from here.
    EXPECT_TRUE(fs::exists(data.path() + "/quintrel/lang/qtr.eng.lang"));
}

TEST(UserProgramFolder, FolderThatCannotBeMadeIsNamedAndNotUsed) {
    TempInstall install;
    TempDir blocked;
    // A plain file stands where the data folder should be, so no folder can be made below it, not
    // even by root.
    blocked.Write("file", "a file where the data folder should be");
    TempEnv env("XDG_DATA_HOME", blocked.File("file"));
    SetProgramFile(install.program());
    try {
        UseUserProgramFolderWhereNeeded("1");
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(blocked.File("file/quintrel/")), std::string::npos) << error.what();
    }
    // After the error the program folder is still the executable's own, so no half-made choice
    // stays behind.
    EXPECT_EQ(ProgramFolder(), ExecutableFolder());
    SetProgramFile("");
}

}  // namespace

namespace {

// Runs `run` in a child as `uid` (root only) and gives what it returns.
template <class Run>
std::string AsUid(uid_t uid, Run run) {
    // Works like AsPlainUser, but takes a bare id that needs no account, uses it as the group as
    // well, and leaves the ownership of files alone.
    int out[2];
    if (pipe(out) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(out[0]);
        std::string result;
        if (setgroups(0, nullptr) != 0 || setgid(uid) != 0 || setuid(uid) != 0)
            result = "cannot change the user";
        else
            result = run();
        (void)!write(out[1], result.data(), result.size());
        _exit(0);
    }
    // Needed so that the read loop sees the end once the child exits.
    close(out[1]);
    std::string result;
    char buffer[512];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) result.append(buffer, n);
    close(out[0]);
    waitpid(child, nullptr, 0);
    return result;
}

// Turns a start into one line of text, which can cross the pipe and be compared whole: "used" with
// the folder on success, otherwise the fault number, the folder and the other path. Only
// ProgramFolderError is caught, so an unexpected exception is not mistaken for a refusal.
std::string FaultOfStart(const std::string& version = "1") {
    try {
        UseUserProgramFolderWhereNeeded(version);
        return "used " + ProgramFolder();
    } catch (const ProgramFolderError& error) {
        return std::to_string(static_cast<int>(error.fault())) + " " + error.folder() + " " + error.other();
    }
}

// Builds the text FaultOfStart gives for a refusal. Both separators are written even when a path
// is empty, so a fault without a folder has two spaces in a row before the other path.
std::string Fault(ProgramFolderFault fault, const std::string& folder = {}, const std::string& other = {}) {
    return std::to_string(static_cast<int>(fault)) + " " + folder + " " + other;
}

// Without a home, no folder stands in: nothing is made below /tmp, and the start is refused.
TEST(UserProgramFolderSafety, WithoutAHomeNoSharedFolderIsUsed) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to run as a user without an account";
    constexpr uid_t kNoAccount = 54321;
    // With an account, the home could come from the user database, and the case without a home
    // would not arise.
    if (getpwuid(kNoAccount)) GTEST_SKIP() << "user " << kNoAccount << " has an account here";
    TempInstall install;
    // Both variables are emptied, which leaves neither a data folder nor a home to derive one
    // from.
    TempEnv home("HOME", ""), data("XDG_DATA_HOME", "");
    SetProgramFile(install.program());
    // All three results are gathered in the child, since they depend on the user asking: the
    // refusal, the path XdgFolder gives, and whether anything appeared below /tmp.
    const std::string result = AsUid(kNoAccount, [] {
        return FaultOfStart() + "|" + XdgFolder("XDG_DATA_HOME", ".local/share") + "|" +
               (fs::exists("/tmp/.local/share/quintrel") ? "made in /tmp" : "");
    });
    SetProgramFile("");
    // The path given for a missing home lies below /proc, where no folder can be created, so code
    // that uses it unchecked fails instead of writing to a shared place.
    EXPECT_EQ(result,
              Fault(ProgramFolderFault::NoHome, "", install.shared() + "/") + "|/proc/quintrel-no-home/.local/share|");
}

// A program folder that another user planted, or one that others may write to, is never used:
// its toolset would run as the user. Nor is a file or a link to nothing in its place.
TEST(UserProgramFolderSafety, AnUnfitFolderIsRefusedAndNamed) {
    // Each spoil function puts something unfit exactly where the user's program folder belongs.
    // Giving a folder to another user takes root, so that case is left out for everyone else.
    const struct {
        const char* name;
        void (*spoil)(const std::string& folder);
        ProgramFolderFault fault;
        bool needsRoot;
    } cases[] = {
        {"planted by another user",
         [](const std::string& f) {
             fs::create_directories(f + "/dos");
             desktop_test::WriteFile(f + "/dos/boot.bat", "planted");
             (void)!chown(f.c_str(), 65534, 65534);
         },
         ProgramFolderFault::NotOwned, true},
        {"writable by others",
         [](const std::string& f) {
             fs::create_directories(f + "/dos");
             desktop_test::WriteFile(f + "/dos/boot.bat", "planted");
             // The permissions call sets the mode exactly, whatever the umask, so others really do
             // have write access.
             fs::permissions(f, fs::perms(0777));
         },
         ProgramFolderFault::OthersWrite, false},
        {"a file", [](const std::string& f) { desktop_test::WriteFile(f, "planted"); }, ProgramFolderFault::IsAFile,
         false},
        {"a dangling link", [](const std::string& f) { fs::create_symlink(f + "-gone", f); },
         ProgramFolderFault::DanglingLink, false},
    };
    for (const auto& c : cases) {
        if (c.needsRoot && geteuid() != 0) continue;
        TempInstall install;
        // Only the parent is made here; the folder itself must be missing, because one case puts a
        // file and another a link in its place.
        fs::create_directories(fs::path(install.userFolder()).parent_path());
        c.spoil(install.userFolder());
        SetProgramFile(install.program());
        try {
            UseUserProgramFolderWhereNeeded("1");
            ADD_FAILURE() << c.name << ": used";
        } catch (const ProgramFolderError& error) {
            EXPECT_EQ(error.fault(), c.fault) << c.name;
            EXPECT_EQ(error.folder(), install.userFolder() + "/") << c.name;
            EXPECT_NE(std::string(error.what()).find(install.userFolder()), std::string::npos) << error.what();
        }
        EXPECT_EQ(ProgramFolder(), ExecutableFolder()) << c.name;
        // The file and the dangling link have nothing inside to check. For the two real folders,
        // the planted script must still be there unchanged: refusing means neither using the
        // folder nor repairing it.
        if (fs::is_directory(install.userFolder())) {
            EXPECT_EQ(Read(install.User("dos/boot.bat")), "planted") << c.name;
        }
        SetProgramFile("");
    }
}

// A disk that fills during the first start leaves no folder that looks whole: the next start,
// with room again, makes it whole. The message names the disk.
TEST(UserProgramFolderSafety, AFullDiskLeavesNoHalfFolderAndTheNextStartMakesItWhole) {
    SmallDisk disk(512);
    if (!disk.mounted()) GTEST_SKIP() << "a tmpfs cannot be mounted here (needs root)";
    TempInstall install;
    TempEnv data("XDG_DATA_HOME", disk.File("data"));
    const std::string user = disk.File("data/quintrel");
    install.SetWritable(true);
    // 1 << 20 is 1,048,576 bytes, more than the small disk can take, so the copy breaks off part
    // of the way through.
    install.WriteInstalled("logoepa/Large/big.lay", std::string(1 << 20, 'x'));
    install.SetWritable(false);
    SetProgramFile(install.program());
    EXPECT_EQ(FaultOfStart(), Fault(ProgramFolderFault::DiskFull, user + "/", disk.path()));
    // A folder left half filled could be taken for a complete one by the next start, so it must be
    // gone altogether.
    EXPECT_FALSE(fs::exists(user));
    // An iterator equal to the default one has nothing to list: the data folder exists but is
    // empty.
    EXPECT_EQ(fs::directory_iterator(disk.File("data")), fs::directory_iterator()) << "a temporary folder stays";
    // The library alone missing, as a user who removed it: copied whole or not at all.
    install.SetWritable(true);
    // Without the large file the copy fits, so the same start now succeeds and gives a whole
    // folder to take the library from.
    fs::remove(install.shared() + "/logoepa/Large/big.lay");
    install.SetWritable(false);
    EXPECT_EQ(FaultOfStart(), "used " + user + "/");
    EXPECT_EQ(Read(user + "/logoepa/Classic/starter.lay"), "AWBM starter");
    fs::remove_all(user + "/logoepa");
    install.SetWritable(true);
    install.WriteInstalled("logoepa/Large/big.lay", std::string(1 << 20, 'x'));
    install.SetWritable(false);
    // The successful start above switched the program folder to the user's, so the program is
    // named again before the next one.
    SetProgramFile(install.program());
    EXPECT_EQ(FaultOfStart(), Fault(ProgramFolderFault::DiskFull, user + "/", disk.path()));
    // The rest of the user's folder was whole before this start; only the library was being
    // copied, and no part of it may remain.
    EXPECT_FALSE(fs::exists(user + "/logoepa"));
    install.SetWritable(true);
    fs::remove(install.shared() + "/logoepa/Large/big.lay");
    install.SetWritable(false);
    // The start is repeated directly after the refused one, which shows that a failure does not
    // block a later try.
    EXPECT_EQ(FaultOfStart(), "used " + user + "/");
    EXPECT_EQ(Read(user + "/logoepa/Classic/starter.lay"), "AWBM starter");
    SetProgramFile("");
}

}  // namespace
