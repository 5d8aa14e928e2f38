// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "files/file_io.h"
#include "support/files.h"

using namespace testsupport;

namespace fs = std::filesystem;

// Checks how files are replaced and read on a real file system, each test in its own temporary
// folder. New contents go into a hidden temporary file beside the target, which then takes the
// target's name, so a failure must leave the old file and no extra names. FileBatch does this for
// several outputs: Add checks each one, and Commit puts them in place together or puts back what
// was there. Other tests cover links, permissions, special files, leftovers of killed writers and
// limited reads.
TEST(AtomicWrite, ReplacesWholeAndLeavesNoTemporaryFile) {
    TempDir dir;
    const std::string path = dir.File("logo.epa");
    WriteBytes(path, Bytes(100, 7));
    EXPECT_TRUE(files::WriteFileAtomically(path, Bytes{1, 2, 3}));
    EXPECT_EQ(ReadBytes(path), (Bytes{1, 2, 3}));
    EXPECT_TRUE(files::WriteFileAtomically(dir.File("new.lay"), Bytes{}));
    EXPECT_TRUE(fs::exists(dir.File("new.lay")));
    EXPECT_EQ(dir.EntryCount(), 2u);
}

TEST(AtomicWrite, KeepsPermissionsAndLinks) {
    TempDir dir;
    const std::string target = dir.File("real.epa");
    WriteBytes(target, Bytes{9});
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // The link's text is relative and so counts from the link's own folder.
    fs::create_symlink("real.epa", dir.File("link.epa"));
    EXPECT_TRUE(files::WriteFileAtomically(dir.File("link.epa"), Bytes{4, 5}));
    // The new file has to take the place of the link's target; taking the link's own name would
    // turn the link into a plain file and leave real.epa old.
    EXPECT_TRUE(fs::is_symlink(dir.File("link.epa")));
    EXPECT_EQ(ReadBytes(target), (Bytes{4, 5}));
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(AtomicWrite, FailureKeepsTheOldFile) {
    TempDir dir;
    EXPECT_FALSE(files::WriteFileAtomically(dir.File("missing/logo.epa"), Bytes{1}));
    // A path that ends in a slash names a folder, so there is no file name to write to.
    EXPECT_FALSE(files::WriteFileAtomically(dir.path() + "/", Bytes{1}));
    fs::create_directory(dir.File("folder.epa"));
    WriteBytes(dir.File("folder.epa/inner"), Bytes{1});
    EXPECT_FALSE(files::WriteFileAtomically(dir.File("folder.epa"), Bytes{1}));
    EXPECT_EQ(ReadBytes(dir.File("folder.epa/inner")), Bytes{1});
    // Only folder.epa is left: none of the three failures left a temporary file beside it.
    EXPECT_EQ(dir.EntryCount(), 1u);
}

TEST(ReadPrefix, ReadsAtMostTheLimit) {
    TempDir dir;
    const std::string path = dir.File("f");
    WriteBytes(path, Bytes(10, 3));
    Bytes bytes;
    std::uint64_t length = 0;
    ASSERT_TRUE(files::ReadFilePrefix(path, 4, bytes, length));
    EXPECT_EQ(bytes, Bytes(4, 3));
    // The length is that of the whole file, so a caller can tell that 4 of 10 bytes were read.
    EXPECT_EQ(length, 10u);
    ASSERT_TRUE(files::ReadFilePrefix(path, 100, bytes, length));
    // The vector still held 4 bytes; 10 and not 14 shows that its contents are replaced, not added
    // to.
    EXPECT_EQ(bytes.size(), 10u);
    EXPECT_FALSE(files::ReadFilePrefix(dir.path(), 100, bytes, length));
    EXPECT_FALSE(files::ReadFilePrefix(dir.File("missing"), 100, bytes, length));
}

namespace {

using files::WriteError;

// The names in the folder, hidden ones included.
std::vector<std::string> Names(const TempDir& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.Path())) names.push_back(entry.path().filename().string());
    // A directory iterator gives names in no fixed order, so they are sorted for comparison.
    std::sort(names.begin(), names.end());
    return names;
}

// Makes a socket file at the path by binding to it, and returns the open descriptor, or -1 on
// failure. The caller closes it; closing does not remove the file.
int MakeSocket(const std::string& path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path is a short fixed array: snprintf keeps within it and ends it with a zero, but cuts
    // a longer path.
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

TEST(ReplaceFile, RefusesWhatIsNotARegularFileAndLeavesItAsItIs) {
    TempDir dir;
    // Opening a fifo for writing waits until a reader comes, and none does here, so a writer that
    // opened it first would hang.
    ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0600), 0);
    const int socketFd = MakeSocket(dir.File("socket"));
    ASSERT_GE(socketFd, 0);
    fs::create_directory(dir.File("folder"));
    fs::create_symlink("loop-b", dir.File("loop-a"));
    fs::create_symlink("loop-a", dir.File("loop-b"));
    fs::create_symlink("fifo", dir.File("to-fifo"));
    fs::create_symlink("gone/x.epa", dir.File("into-missing"));
    WriteBytes(dir.File("file"), Bytes{1});
    // Links are followed before the type is judged: to-fifo gets the answer of the fifo itself,
    // and into-missing that of a missing folder. In file/x.epa a regular file stands where a
    // folder is needed.
    const struct {
        std::string path;
        WriteError error;
    } cases[] = {
        {dir.File("fifo"), WriteError::NotRegular},
        {dir.File("to-fifo"), WriteError::NotRegular},
        {dir.File("socket"), WriteError::NotRegular},
        {dir.File("folder"), WriteError::IsFolder},
        {dir.File("loop-a"), WriteError::LinkLoop},
        {dir.File("into-missing"), WriteError::MissingFolder},
        {dir.File("missing/x.epa"), WriteError::MissingFolder},
        {dir.File("file/x.epa"), WriteError::NotAFolder},
    };
    const std::vector<std::string> before = Names(dir);
    for (const auto& c : cases) EXPECT_EQ(files::ReplaceFile(c.path, Bytes{7}), c.error) << c.path;
    EXPECT_EQ(Names(dir), before);  // nothing renamed over, no temporary file left
    EXPECT_EQ(fs::status(dir.File("fifo")).type(), fs::file_type::fifo);
    // symlink_status looks at the entry itself and follows no link.
    EXPECT_EQ(fs::symlink_status(dir.File("socket")).type(), fs::file_type::socket);
    EXPECT_TRUE(fs::is_symlink(dir.File("loop-a")));
    close(socketFd);

    // A device, where the test may replace one.
    if (geteuid() == 0) {
        // Root could rename a file over the device, so the refusal has to come from the check of
        // its type; the next line makes sure the device is still there.
        EXPECT_EQ(files::ReplaceFile("/dev/null", Bytes{7}), WriteError::NotRegular);
        EXPECT_EQ(fs::status("/dev/null").type(), fs::file_type::character);
    }
}

TEST(ReplaceFile, WritesThroughALinkToAFileNotThereYet) {
    TempDir dir;
    fs::create_directory(dir.File("real"));
    // The link points to a file that does not exist, but its folder does; the write creates the
    // file there and keeps the link.
    fs::create_symlink("real/logo.lay", dir.File("link.lay"));
    ASSERT_EQ(files::ReplaceFile(dir.File("link.lay"), Bytes{3}), WriteError::None);
    EXPECT_TRUE(fs::is_symlink(dir.File("link.lay")));
    EXPECT_EQ(ReadBytes(dir.File("real/logo.lay")), Bytes{3});
}

TEST(ReplaceFile, TemporaryFileHasTheFinalPermissionsFromTheStart) {
    TempDir dir;
    const std::string path = dir.File("secret.epa");
    WriteBytes(path, Bytes{1});
    chmod(path.c_str(), 0600);
    mode_t during = 0;
    std::string name;
    // Runs while the temporary file is being filled, before it takes the final name, and notes its
    // mode and name. The check matters at this moment: a file that got mode 0600 only at the end
    // could be opened by others while it was being written.
    const auto fill = [&](int fd) {
        struct stat info;
        fstat(fd, &info);
        during = info.st_mode & 07777;
        // The folder holds secret.epa and the temporary file, so the other name is the temporary
        // one.
        for (const auto& n : Names(dir))
            if (n != "secret.epa") name = n;
        return write(fd, "ab", 2) == 2;
    };
    ASSERT_EQ(files::ReplaceFile(path, fill), WriteError::None);
    EXPECT_EQ(during, 0600u);
    // rfind with start 0 finds the prefix only at the beginning of the name.
    EXPECT_EQ(name.rfind(".secret.epa.quintrel-", 0), 0u) << name;
    EXPECT_EQ(ReadBytes(path), (Bytes{'a', 'b'}));
    struct stat info;
    stat(path.c_str(), &info);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
}

TEST(ReplaceFile, SharedStickyFolderFollowsOnlyLinksOfTheUserOrTheFolderOwner) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to give a link to another user";
    TempDir dir;
    const std::string shared = dir.File("shared");
    fs::create_directory(shared);
    // Mode 1777 is that of /tmp: everyone may create entries, but the sticky bit keeps users from
    // removing those of others. In such a folder another user could plant a link that leads the
    // write elsewhere.
    chmod(shared.c_str(), 01777);
    WriteBytes(dir.File("victim"), Bytes{1});
    const std::string foreign = shared + "/foreign.lay";
    fs::create_symlink(dir.File("victim"), foreign);
    // lchown changes the link itself, where chown would follow it and change the victim. User 4321
    // is neither the writer nor the folder's owner.
    ASSERT_EQ(lchown(foreign.c_str(), 4321, 4321), 0);
    EXPECT_EQ(files::ReplaceFile(foreign, Bytes{2}), WriteError::UnsafeLink);
    EXPECT_EQ(ReadBytes(dir.File("victim")), Bytes{1});
    EXPECT_TRUE(fs::is_symlink(foreign));

    // The same link owned by the folder's owner is followed.
    ASSERT_EQ(lchown(foreign.c_str(), 0, 0), 0);
    EXPECT_EQ(files::ReplaceFile(foreign, Bytes{3}), WriteError::None);
    EXPECT_EQ(ReadBytes(dir.File("victim")), Bytes{3});
}

TEST(FileBatch, OutputsThatAreOneFileAreRefusedBeforeAnythingIsWritten) {
    TempDir dir;
    WriteBytes(dir.File("a.bmp"), Bytes{1});
    fs::create_symlink("a.bmp", dir.File("b.bmp"));
    fs::create_hard_link(dir.File("a.bmp"), dir.File("c.bmp"));
    // The same file by three ways: a symbolic link, a second hard link, and another spelling of
    // the path. Comparing the path texts would miss all three.
    for (const char* other : {"b.bmp", "c.bmp", "./a.bmp"}) {
        files::FileBatch batch;
        // The byte vectors die at the end of their statements, so these pointers are good only
        // during Add.
        ASSERT_EQ(batch.Add(dir.File("a.bmp"), Bytes{2}.data(), 1), WriteError::None);
        EXPECT_EQ(batch.Add(dir.File(other), Bytes{3}.data(), 1), WriteError::SameFile) << other;
    }
    // The batches went away without Commit, and the target and the folder are as before.
    EXPECT_EQ(ReadBytes(dir.File("a.bmp")), Bytes{1});
    EXPECT_EQ(Names(dir), (std::vector<std::string>{"a.bmp", "b.bmp", "c.bmp"}));
}

TEST(FileBatch, ALaterFailedRenamePutsTheEarlierOutputsBack) {
    TempDir dir;
    WriteBytes(dir.File("first.lay"), Bytes{1});
    WriteBytes(dir.File("second.lay"), Bytes{5});
    files::FileBatch batch;
    const Bytes data{9};
    ASSERT_EQ(batch.Add(dir.File("first.lay"), data.data(), 1), WriteError::None);
    ASSERT_EQ(batch.Add(dir.File("new.lay"), data.data(), 1), WriteError::None);
    ASSERT_EQ(batch.Add(dir.File("second.lay"), data.data(), 1), WriteError::None);
    // Something takes the new file's place before the batch commits.
    fs::create_directory(dir.File("new.lay"));
    // When new.lay was added its name was free. Now a folder has it, so Commit stops there and
    // must not replace something it did not see before.
    EXPECT_EQ(batch.Commit(), WriteError::Exists);
    // The path is reported with its links resolved, so the expected one is made canonical too, in
    // case the temporary folder lies behind a link.
    EXPECT_EQ(batch.FailedPath(), fs::canonical(dir.Path()).string() + "/new.lay");
    EXPECT_EQ(ReadBytes(dir.File("first.lay")), Bytes{1});
    EXPECT_EQ(ReadBytes(dir.File("second.lay")), Bytes{5});
    EXPECT_TRUE(fs::is_directory(dir.File("new.lay")));
    // The names show that no temporary file or saved copy of an old one is left over.
    EXPECT_EQ(Names(dir), (std::vector<std::string>{"first.lay", "new.lay", "second.lay"}));

    // A batch that replaces one file and creates another goes through, even with the folder
    // new.lay still beside them.
    files::FileBatch good;
    ASSERT_EQ(good.Add(dir.File("first.lay"), data.data(), 1), WriteError::None);
    ASSERT_EQ(good.Add(dir.File("third.lay"), data.data(), 1), WriteError::None);
    EXPECT_EQ(good.Commit(), WriteError::None);
    EXPECT_EQ(ReadBytes(dir.File("first.lay")), Bytes{9});
    EXPECT_EQ(Names(dir), (std::vector<std::string>{"first.lay", "new.lay", "second.lay", "third.lay"}));
}

TEST(FileBatch, TemporaryOfAKilledWriterIsRemovedOnlyOnceItIsStale) {
    TempDir dir;
    const std::string path = dir.File("logo.epa");
    const pid_t child = fork();
    if (child == 0) {
        // Killed in the middle of filling its temporary file.
        files::ReplaceFile(path, [](int fd) {
            (void)!write(fd, "x", 1);
            // Holds the child with its temporary file half written until the signal comes.
            pause();
            return true;
        });
        // If the write returns after all, the child must end here, or it would go on with the
        // parent's tests.
        _exit(0);
    }
    std::vector<std::string> names;
    // Waits for the temporary file to appear, 500 times 10 ms, so 5 seconds at most.
    for (int i = 0; i < 500 && names.empty(); ++i) {
        usleep(10000);
        names = Names(dir);
    }
    // SIGKILL cannot be caught, so no cleanup runs in the child and the file stays.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    ASSERT_EQ(names.size(), 1u);
    const std::string left = names[0];
    EXPECT_EQ(left.rfind(".logo.epa.quintrel-", 0), 0u) << left;
    WriteBytes(dir.File(".logo.epa.other-abcdef.tmp"), Bytes{1});  // not ours
    WriteBytes(dir.File("notes.tmp"), Bytes{1});

    // A write beside it leaves a fresh one alone: it may be another process's live file.
    ASSERT_EQ(files::ReplaceFile(path, Bytes{1}), WriteError::None);
    EXPECT_TRUE(fs::exists(dir.File(left)));
    // With 0 as the age limit even a file left a moment ago counts as stale. The name decides too:
    // the other two temporary names do not have the expected form and stay.
    files::RemoveStaleTemporaries(dir.Path().string(), 0);
    EXPECT_EQ(Names(dir), (std::vector<std::string>{".logo.epa.other-abcdef.tmp", "logo.epa", "notes.tmp"}));
}

// Opening a fifo for reading normally waits for a writer, so a reader that blocked would hang this
// test instead of failing it. /dev/null could be read, but it is refused because it is not a
// regular file.
TEST(ReadRegularFile, NeverBlocksAndSaysWhyItRefuses) {
    TempDir dir;
    ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0600), 0);
    fs::create_symlink("loop-b", dir.File("loop-a"));
    fs::create_symlink("loop-a", dir.File("loop-b"));
    const struct {
        std::string path;
        files::ReadError error;
    } cases[] = {
        {dir.File("fifo"), files::ReadError::NotRegular}, {dir.File("loop-a"), files::ReadError::LinkLoop},
        {dir.File("missing"), files::ReadError::Missing}, {dir.Path().string(), files::ReadError::IsFolder},
        {"/dev/null", files::ReadError::NotRegular},
    };
    for (const auto& c : cases) {
        Bytes bytes;
        std::uint64_t length = 0;
        EXPECT_EQ(files::ReadRegularFile(c.path, 10, bytes, length), c.error) << c.path;
    }
}
