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

TEST(TrashRestore, PutsBackOnlyToThePlaceItCameFrom) {
    testsupport::TempTrash trash;
    testsupport::TempDir place;
    place.Write("a.epa", "first");
    const std::string a = place.File("a.epa");
    ASSERT_TRUE(desktop::MoveToTrash(a));
    const auto entry = desktop::NewTrashEntry({}, desktop::TrashEntriesFrom(a));
    ASSERT_TRUE(entry);
    // Asked for another place: refused, nothing moves.
    EXPECT_FALSE(desktop::PutBackFromTrash(*entry, place.File("b.epa")));
    EXPECT_FALSE(desktop::PutBackFromTrash("../" + *entry, a));
    // Something there now: it stays, and so does the entry.
    place.Write("a.epa", "new");
    EXPECT_FALSE(desktop::PutBackFromTrash(*entry, a));
    EXPECT_EQ(Read(a), "new");
    fs::remove(a);
    EXPECT_TRUE(desktop::PutBackFromTrash(*entry, a));
    EXPECT_EQ(Read(a), "first");
    EXPECT_TRUE(trash.Names().empty());
    EXPECT_TRUE(desktop::TrashEntriesFrom(a).empty());
    EXPECT_FALSE(desktop::PutBackFromTrash(*entry, a));
}

// Two entries from one place within the same second: the new one is told by what was there
// before, and an info file that now names another place sends nothing there.
TEST(TrashRestore, TellsSameNamedEntriesApartAndIgnoresChangedInfo) {
    testsupport::TempTrash trash;
    testsupport::TempDir place;
    const std::string a = place.File("a.epa");
    place.Write("a.epa", "one");
    ASSERT_TRUE(desktop::MoveToTrash(a));
    const std::vector<std::string> before = desktop::TrashEntriesFrom(a);
    place.Write("a.epa", "two");
    ASSERT_TRUE(desktop::MoveToTrash(a));
    const auto second = desktop::NewTrashEntry(before, desktop::TrashEntriesFrom(a));
    ASSERT_TRUE(second);
    EXPECT_EQ(Read(trash.FilesFolder() + "/" + *second), "two");
    EXPECT_FALSE(desktop::NewTrashEntry({}, desktop::TrashEntriesFrom(a)));  // two new: which is unknown
    const std::string info = trash.FilesFolder() + "/../info/" + *second + ".trashinfo";
    std::ofstream(info, std::ios::trunc) << "[Trash Info]\nPath=" << place.File("elsewhere")
                                         << "\nDeletionDate=2030-01-01T00:00:00\n";
    EXPECT_FALSE(desktop::PutBackFromTrash(*second, a));
    EXPECT_FALSE(fs::exists(place.File("elsewhere")));
    EXPECT_EQ(desktop::TrashEntriesFrom(a), before);
}

}  // namespace
