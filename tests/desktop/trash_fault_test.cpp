// SPDX-License-Identifier: GPL-3.0-or-later
// A trash that cannot take a file says why, promptly, and leaves the file and the trash as they
// were: a broken trash, a trash that cannot be written to, a full disk.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "desktop/trash.h"
#include "support/small_disk.h"
#include "support/temp_env.h"

namespace {

namespace fs = std::filesystem;
using desktop::TrashBreak;
using desktop::TrashFault;

// Drives the desktop's trash into failure and checks three things: the fault it reports, the place
// it names, and that the file and the trash stay untouched. Each test points the trash at a
// temporary home or a small mounted disk, damages or fills it, and then tries to delete one file.
// Cases that depend on folder modes run through AsPlainUser, which passes the outcome back as a
// number that Code rebuilds for the comparison. Tests on a small disk are skipped where it cannot
// be mounted.
int ModeOf(const std::string& path) {
    struct stat info {};
    // The mask keeps the sticky bit along with the permission bits, so a shared folder reads as
    // 01777 and not 0777. A failed stat gives -1, which no real mode can equal.
    return stat(path.c_str(), &info) == 0 ? static_cast<int>(info.st_mode & 07777) : -1;
}

std::vector<std::string> Entries(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code a missing folder gives an empty list instead of an exception, so an
    // empty result means "nothing there" whether or not the folder exists. Directory order is
    // unspecified, hence the sort below.
    for (const auto& entry : fs::directory_iterator(folder, ec)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Runs `trash` as a user without root's powers (root writes anywhere regardless of modes): in
// a child that takes the files' owner, which is `owner` (chowned before). The outcome comes
// back as fault * 16 + break.
int AsPlainUser(const std::vector<std::string>& owned, const std::function<desktop::TrashOutcome()>& trash) {
    // An exit status carries only 8 bits, so both enum values share one byte: fault 2 with break 3
    // would be 2 * 16 + 3 = 35. This works while the break stays below 16 and the sum below 255,
    // which the child uses for a failed change of user.
    auto code = [](const desktop::TrashOutcome& o) {
        return static_cast<int>(o.fault) * 16 + static_cast<int>(o.broken);
    };
    // Without root's powers the modes already apply, so no child is needed.
    if (geteuid() != 0) return code(trash());
    constexpr uid_t kNobody = 65534;
    for (const std::string& top : owned) {
        std::error_code ec;
        // lchown changes a link itself and not its target, so nothing outside the given folders
        // changes owner.
        lchown(top.c_str(), kNobody, kNobody);
        for (const auto& entry : fs::recursive_directory_iterator(top, ec))
            lchown(entry.path().c_str(), kNobody, kNobody);
    }
    const pid_t child = fork();
    if (child == 0) {
        // The group has to change first: once the user id is given up, the process may no longer
        // change its group.
        if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(255);
        // _exit ends the child without running the test program's exit handlers or flushing its
        // copied output buffers a second time.
        _exit(code(trash()));
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by a signal gives -1, which matches no value made by Code.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int Code(TrashFault fault, TrashBreak broken = TrashBreak::None) {
    return static_cast<int>(fault) * 16 + static_cast<int>(broken);
}

// One way to damage the trash. The spoil function gets the path where the trash belongs and a
// separate empty folder for link targets.
struct BrokenCase {
    const char* name;
    std::function<void(const std::string& trash, const std::string& elsewhere)> spoil;
    TrashBreak expected;
    const char* place;  // below the trash folder, where the fault is named
};

TEST(TrashFault, ABrokenTrashIsToldAsBrokenAndTakesNothing) {
    const std::vector<BrokenCase> cases = {
        {"trash is a file", [](const std::string& t, const std::string&) { testsupport::WriteBytes(t, "x"); },
         TrashBreak::NotAFolder, ""},
        {"trash is a dangling link",
         [](const std::string& t, const std::string& e) { fs::create_symlink(e + "/gone", t); },
         TrashBreak::DanglingLink, ""},
        {"info is a file",
         [](const std::string& t, const std::string&) {
             fs::create_directories(t + "/files");
             testsupport::WriteBytes(t + "/info", "x");
         },
         TrashBreak::NotAFolder, "/info"},
        {"files is a dangling link",
         [](const std::string& t, const std::string& e) {
             fs::create_directories(t + "/info");
             fs::create_symlink(e + "/gone", t + "/files");
         },
         TrashBreak::DanglingLink, "/files"},
    };
    for (const BrokenCase& c : cases) {
        testsupport::TempTrash home;
        testsupport::TempDir place, elsewhere;
        // The trash itself is the parent of its files folder. The spoil functions create something
        // at this very path, so it must not exist before they run.
        const std::string trash = fs::path(home.FilesFolder()).parent_path().string();
        c.spoil(trash, elsewhere.path());
        place.Write("logo.epa", "bytes");
        const desktop::TrashOutcome out = desktop::MoveToTrashTelling(place.File("logo.epa"));
        EXPECT_EQ(out.fault, TrashFault::Broken) << c.name;
        EXPECT_EQ(out.broken, c.expected) << c.name;
        EXPECT_EQ(out.place, trash + c.place) << c.name;
        EXPECT_EQ(testsupport::ReadAll(place.File("logo.epa")), "bytes") << c.name;
        // A dangling link points to "gone" in this folder. If the trash were made through the
        // link, the new folder would show up here.
        EXPECT_TRUE(Entries(elsewhere.path()).empty()) << c.name;
    }
}

// An info folder that cannot be written to once made the delete count names for ever.
TEST(TrashFault, AFolderOfTheTrashThatCannotBeWrittenToIsToldAtOnce) {
    for (const char* locked : {"info", "files"}) {
        testsupport::TempTrash home;
        testsupport::TempDir place;
        const std::string trash = fs::path(home.FilesFolder()).parent_path().string();
        fs::create_directories(trash + "/files");
        fs::create_directories(trash + "/info");
        place.Write("logo.epa", "bytes");
        // Mode 0500 lets the owner list and enter the folder but not create anything in it. Root
        // would ignore that, hence the plain user below.
        fs::permissions(trash + "/" + locked, fs::perms(0500));
        // The folder two levels above the trash is handed over with all its contents, so the child
        // owns the locked folder too and only its mode stands in the way.
        const int code = AsPlainUser({fs::path(trash).parent_path().parent_path().string(), place.path()},
                                     [&] { return desktop::TrashEntry(place.File("logo.epa")); });
        EXPECT_EQ(code, Code(TrashFault::Broken, TrashBreak::NotWritable)) << locked;
        EXPECT_TRUE(fs::exists(place.File("logo.epa"))) << locked;
        EXPECT_TRUE(Entries(trash + "/info").empty()) << locked;
        EXPECT_TRUE(Entries(trash + "/files").empty()) << locked;
    }
}

TEST(TrashFault, ATakenNameGetsTheNextOneWithItsOwnInfoFile) {
    testsupport::TempTrash home;
    testsupport::TempDir place;
    // Numbering starts at 2: the contents "0", "1" and "2" end up as logo.epa, logo.2.epa and
    // logo.3.epa.
    for (int i = 0; i < 3; ++i) {
        place.Write("logo.epa", std::to_string(i));
        EXPECT_TRUE(desktop::MoveToTrash(place.File("logo.epa")));
    }
    const std::string trash = fs::path(home.FilesFolder()).parent_path().string();
    EXPECT_EQ(Entries(trash + "/files"), (std::vector<std::string>{"logo.2.epa", "logo.3.epa", "logo.epa"}));
    EXPECT_EQ(testsupport::ReadAll(trash + "/files/logo.3.epa"), "2");
    const std::string info = testsupport::ReadAll(trash + "/info/logo.3.epa.trashinfo");
    // rfind with position 0 is a prefix test. It leaves out the deletion date, which differs on
    // each run, and shows that the path holds the original name, not the numbered one.
    EXPECT_EQ(info.rfind("[Trash Info]\nPath=" + place.File("logo.epa") + "\nDeletionDate=", 0), 0u) << info;
}

// The trash folder keeps its mode, also where it is a link to a folder shared on purpose.
TEST(TrashFault, ADeleteLeavesTheTrashFoldersModeAsItWas) {
    testsupport::TempTrash home;
    testsupport::TempDir place, shared;
    const std::string trash = fs::path(home.FilesFolder()).parent_path().string();
    fs::permissions(shared.path(), fs::perms(01777));
    fs::create_directory_symlink(shared.path(), trash);
    place.Write("logo.epa", "bytes");
    EXPECT_TRUE(desktop::MoveToTrash(place.File("logo.epa")));
    EXPECT_EQ(ModeOf(shared.path()), 01777);
    EXPECT_TRUE(fs::exists(shared.File("files/logo.epa")));
    // Removes only the link, so the second half can repeat the check with a real folder in its
    // place.
    fs::remove(trash);
    fs::create_directory(trash);
    fs::permissions(trash, fs::perms(0755));
    place.Write("logo.epa", "bytes");
    EXPECT_TRUE(desktop::MoveToTrash(place.File("logo.epa")));
    EXPECT_EQ(ModeOf(trash), 0755);
}

TEST(TrashFault, AFullDiskIsToldAndLeavesNoInfoFileOrFolderBehind) {
    testsupport::SmallDisk disk;
    if (!disk.mounted()) GTEST_SKIP() << "a tmpfs cannot be mounted here (needs root)";
    testsupport::TempEnv home("HOME", disk.path());
    testsupport::TempEnv data("XDG_DATA_HOME", disk.File("data"));
    fs::create_directories(disk.File("library"));
    testsupport::WriteBytes(disk.File("library/logo.epa"), "bytes");
    // A trash still to be made, and one that is there.
    for (const bool made : {false, true}) {
        if (made) fs::create_directories(disk.File("data/Trash/info"));
        disk.Fill();
        const desktop::TrashOutcome out = desktop::MoveToTrashTelling(disk.File("library/logo.epa"));
        EXPECT_EQ(out.fault, TrashFault::DiskFull) << made;
        EXPECT_EQ(out.place, disk.path()) << made;
        EXPECT_EQ(testsupport::ReadAll(disk.File("library/logo.epa")), "bytes");
        EXPECT_TRUE(Entries(disk.File("data/Trash/info")).empty()) << made;
        // After the failure the trash exists only if it did before, so a folder made during the
        // attempt has to be removed again.
        EXPECT_EQ(fs::exists(disk.File("data/Trash")), made);
        // Room is needed again for the next pass to make its folders, and for the successful
        // delete after the loop.
        disk.Free();
    }
    EXPECT_TRUE(desktop::MoveToTrash(disk.File("library/logo.epa")));
    EXPECT_FALSE(testsupport::ReadAll(disk.File("data/Trash/info/logo.epa.trashinfo")).empty());
}

// No file can be made at all (no free inode): the info file cannot be made, and that is told
// at once (the toolkit counted names for ever here).
TEST(TrashFault, ADiskWithoutRoomForAnotherFileIsToldAsFull) {
    testsupport::SmallDisk disk(256, 64);
    if (!disk.mounted()) GTEST_SKIP() << "a tmpfs cannot be mounted here (needs root)";
    testsupport::TempEnv home("HOME", disk.path());
    testsupport::TempEnv data("XDG_DATA_HOME", disk.File("data"));
    fs::create_directories(disk.File("data/Trash/files"));
    fs::create_directories(disk.File("data/Trash/info"));
    testsupport::WriteBytes(disk.File("logo.epa"), "bytes");
    // The folders and the file come first, because each of them needs an inode of its own.
    disk.FillNames();
    const desktop::TrashOutcome out = desktop::MoveToTrashTelling(disk.File("logo.epa"));
    EXPECT_EQ(out.fault, TrashFault::DiskFull);
    EXPECT_EQ(out.place, disk.path());
    EXPECT_TRUE(Entries(disk.File("data/Trash/info")).empty());
    EXPECT_EQ(testsupport::ReadAll(disk.File("logo.epa")), "bytes");
    disk.Free();
    EXPECT_TRUE(desktop::MoveToTrash(disk.File("logo.epa")));
}

TEST(TrashFault, AnotherDiskHasNoTrashAndNoneIsMadeThere) {
    testsupport::SmallDisk disk;
    if (!disk.mounted()) GTEST_SKIP() << "a tmpfs cannot be mounted here (needs root)";
    testsupport::TempTrash home;
    testsupport::WriteBytes(disk.File("logo.epa"), "bytes");
    EXPECT_EQ(desktop::MoveToTrashTelling(disk.File("logo.epa")).fault, TrashFault::NoTrash);
    // The file is still alone on its disk, so no trash folder was started beside it.
    EXPECT_EQ(Entries(disk.path()), std::vector<std::string>{"logo.epa"});
}

}  // namespace
