// SPDX-License-Identifier: GPL-3.0-or-later
// A BIOS image taken in: the read-out image replaced, a backup that never replaces a file,
// the BIOS's own logo beside the library's; an image that is none changes nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "bios/award_image.h"
#include "flash/bios_store.h"

namespace {

using namespace biostest;
namespace fs = std::filesystem;

Bytes Board(std::uint32_t seed) {
    AwardImage board;
    board.modules = {
        Lh5Module("original.tmp", CodeLike(40000, seed), kSystemType),
        Lh5Module("AWARDEPA.BIN", EpaGrid(ReadBytes(StarterLogo("Classic/quintrel.epa")), 17, 6), kLogoType)};
    return board.Build();
}

TEST(BiosStore, ABackupNeverReplacesAFile) {
    TempDir dir;
    const flash::StorePaths paths{dir.File("dos/bios.bin"), dir.File("backups"), dir.File("logos")};
    fs::create_directories(dir.File("logos"));
    WriteBytes(dir.File("backups/P5-2027-01-03.bin"), Bytes{1, 2, 3});  // someone else's file
    WriteBytes(dir.File("logos/P5.epa"), Bytes{4, 5});

    const Bytes first = Board(1), second = Board(2);
    const flash::StoredImage a = flash::StoreBiosImage(first, paths, "P5", "2027-01-03");
    ASSERT_TRUE(a.ok) << a.error;
    EXPECT_EQ(a.epaKind, "1");
    EXPECT_EQ(a.backupPath, dir.File("backups/P5-2027-01-03-2.bin"));
    EXPECT_EQ(a.logoPath, dir.File("logos/P5-2.epa"));
    EXPECT_EQ(ReadBytes(dir.File("backups/P5-2027-01-03.bin")), (Bytes{1, 2, 3}));
    EXPECT_EQ(ReadBytes(dir.File("logos/P5.epa")), (Bytes{4, 5}));
    EXPECT_EQ(ReadBytes(a.logoPath), EpaGrid(ReadBytes(StarterLogo("Classic/quintrel.epa")), 17, 6));
    EXPECT_EQ(ReadBytes(dir.File("dos/bios.bin")), first);

    // The same image again keeps its one backup; another gets its own.
    EXPECT_EQ(flash::KeepBackup(first, dir.File("backups"), "P5", "2027-01-03"), a.backupPath);
    const flash::StoredImage b = flash::StoreBiosImage(second, paths, "P5", "2027-01-03");
    ASSERT_TRUE(b.ok) << b.error;
    EXPECT_EQ(b.backupPath, dir.File("backups/P5-2027-01-03-3.bin"));
    EXPECT_EQ(ReadBytes(a.backupPath), first);
    EXPECT_EQ(ReadBytes(dir.File("dos/bios.bin")), second);

    // No library folder: no logo anywhere, the rest as before.
    const flash::StoredImage noFolder =
        flash::StoreBiosImage(first, {dir.File("dos/bios.bin"), dir.File("backups"), ""}, "P5", "2027-01-03");
    EXPECT_TRUE(noFolder.ok) << noFolder.error;
    EXPECT_TRUE(noFolder.logoPath.empty());
    EXPECT_EQ(noFolder.backupPath, a.backupPath);

    // No Award image: refused, nothing written.
    const std::size_t backups = std::distance(fs::directory_iterator(dir.File("backups")), fs::directory_iterator());
    const flash::StoredImage none = flash::StoreBiosImage(Bytes(131072, 0xFF), paths, "P5", "2027-01-03");
    EXPECT_FALSE(none.ok);
    EXPECT_TRUE(none.notAnImage);
    EXPECT_EQ(ReadBytes(dir.File("dos/bios.bin")), first);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.File("backups")), fs::directory_iterator()),
              static_cast<std::ptrdiff_t>(backups));
}

TEST(BiosStore, BoardNamesBecomeSafeFileNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"ASUSTeK P3B-F", "ASUSTeK_P3B-F"},         {"../../etc/passwd", "etc_passwd"}, {"", "bios"}, {"...", "bios"},
        {"Gigabyte GA-6BX/E", "Gigabyte_GA-6BX_E"},
    };
    for (const auto& [board, name] : cases) EXPECT_EQ(flash::BoardFileName(board), name) << board;
}

}  // namespace
