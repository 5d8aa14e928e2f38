// SPDX-License-Identifier: GPL-3.0-or-later
// Putting an entry back from the home trash: only to the place it came from, never over
// what is there now, never where a changed info file points.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "desktop/trash.h"
#include "desktop/trash_restore.h"
#include "support/files.h"
#include "support/temp_env.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Trashed, and its name in the trash.
std::string Trash(const std::string& path) {
    const desktop::TrashOutcome outcome = desktop::MoveToTrashTelling(path);
    EXPECT_TRUE(outcome.Trashed()) << path;
    return fs::path(outcome.inTrash).filename().string();
}

TEST(TrashRestore, PutsBackOnlyToThePlaceItCameFrom) {
    testsupport::TempTrash trash;
    testsupport::TempDir place;
    place.Write("a.epa", "first");
    const std::string a = place.File("a.epa");
    const std::string entry = Trash(a);
    ASSERT_FALSE(entry.empty());
    // Asked for another place, or for a name outside the trash: refused, nothing moves.
    EXPECT_FALSE(desktop::PutBackFromTrash(entry, place.File("b.epa")));
    EXPECT_FALSE(desktop::PutBackFromTrash("../" + entry, a));
    // Something there now: it stays, and so does the entry.
    place.Write("a.epa", "new");
    EXPECT_FALSE(desktop::PutBackFromTrash(entry, a));
    EXPECT_EQ(Read(a), "new");
    fs::remove(a);
    EXPECT_TRUE(desktop::PutBackFromTrash(entry, a));
    EXPECT_EQ(Read(a), "first");
    EXPECT_TRUE(trash.Names().empty());
    EXPECT_FALSE(fs::exists(trash.FilesFolder() + "/../info/" + entry + ".trashinfo"));
    EXPECT_FALSE(desktop::PutBackFromTrash(entry, a));  // nothing left to put back
}

// Two entries from one place: each goes back by its own name; an info file that now names
// another place sends nothing there.
TEST(TrashRestore, SameNamedEntriesAndChangedInfo) {
    testsupport::TempTrash trash;
    testsupport::TempDir place;
    const std::string a = place.File("a.epa");
    place.Write("a.epa", "one");
    const std::string first = Trash(a);
    place.Write("a.epa", "two");
    const std::string second = Trash(a);
    ASSERT_NE(first, second);
    const std::string info = trash.FilesFolder() + "/../info/" + second + ".trashinfo";
    std::ofstream(info, std::ios::trunc) << "[Trash Info]\nPath=" << place.File("elsewhere")
                                         << "\nDeletionDate=2030-01-01T00:00:00\n";
    EXPECT_FALSE(desktop::PutBackFromTrash(second, a));
    EXPECT_FALSE(fs::exists(place.File("elsewhere")));
    EXPECT_TRUE(desktop::PutBackFromTrash(first, a));
    EXPECT_EQ(Read(a), "one");
    EXPECT_EQ(Read(trash.FilesFolder() + "/" + second), "two");
}

}  // namespace
