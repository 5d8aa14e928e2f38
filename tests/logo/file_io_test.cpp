#include <gtest/gtest.h>
#include <sys/stat.h>

#include "logo/file_io.h"
#include "support/files.h"

using namespace testsupport;

namespace fs = std::filesystem;

TEST(AtomicWrite, ReplacesWholeAndLeavesNoTemporaryFile) {
    TempDir dir;
    const std::string path = dir.File("logo.epa");
    WriteBytes(path, Bytes(100, 7));
    EXPECT_TRUE(logo::WriteFileAtomically(path, Bytes{1, 2, 3}));
    EXPECT_EQ(ReadBytes(path), (Bytes{1, 2, 3}));
    EXPECT_TRUE(logo::WriteFileAtomically(dir.File("new.lay"), Bytes{}));
    EXPECT_TRUE(fs::exists(dir.File("new.lay")));
    EXPECT_EQ(dir.EntryCount(), 2u);
}

TEST(AtomicWrite, KeepsPermissionsAndLinks) {
    TempDir dir;
    const std::string target = dir.File("real.epa");
    WriteBytes(target, Bytes{9});
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink("real.epa", dir.File("link.epa"));
    EXPECT_TRUE(logo::WriteFileAtomically(dir.File("link.epa"), Bytes{4, 5}));
    EXPECT_TRUE(fs::is_symlink(dir.File("link.epa")));
    EXPECT_EQ(ReadBytes(target), (Bytes{4, 5}));
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(AtomicWrite, FailureKeepsTheOldFile) {
    TempDir dir;
    EXPECT_FALSE(logo::WriteFileAtomically(dir.File("missing/logo.epa"), Bytes{1}));
    EXPECT_FALSE(logo::WriteFileAtomically(dir.path() + "/", Bytes{1}));
    fs::create_directory(dir.File("folder.epa"));
    WriteBytes(dir.File("folder.epa/inner"), Bytes{1});
    EXPECT_FALSE(logo::WriteFileAtomically(dir.File("folder.epa"), Bytes{1}));
    EXPECT_EQ(ReadBytes(dir.File("folder.epa/inner")), Bytes{1});
    EXPECT_EQ(dir.EntryCount(), 1u);
}

TEST(ReadPrefix, ReadsAtMostTheLimit) {
    TempDir dir;
    const std::string path = dir.File("f");
    WriteBytes(path, Bytes(10, 3));
    Bytes bytes;
    std::uint64_t length = 0;
    ASSERT_TRUE(logo::ReadFilePrefix(path, 4, bytes, length));
    EXPECT_EQ(bytes, Bytes(4, 3));
    EXPECT_EQ(length, 10u);
    ASSERT_TRUE(logo::ReadFilePrefix(path, 100, bytes, length));
    EXPECT_EQ(bytes.size(), 10u);
    EXPECT_FALSE(logo::ReadFilePrefix(dir.path(), 100, bytes, length));
    EXPECT_FALSE(logo::ReadFilePrefix(dir.File("missing"), 100, bytes, length));
}
