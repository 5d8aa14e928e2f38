// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's trash in a temporary home: files, folders and links go there whole; a link
// goes as the link, and what it points to stays.
#include <gtest/gtest.h>

#include <filesystem>

#include "desktop/trash.h"
#include "support/temp_env.h"

namespace fs = std::filesystem;

TEST(Trash, TakesFilesFoldersAndLinksButNeverWhatALinkPointsTo) {
    testsupport::TempTrash trash;
    testsupport::TempDir place;
    place.Write("logo.epa", "bytes");
    place.Write("folder/inside.lay", "more");
    testsupport::TempDir elsewhere;
    elsewhere.Write("precious.txt", "keep me");
    fs::create_directory_symlink(elsewhere.path(), place.File("link"));

    for (const char* name : {"logo.epa", "folder", "link"}) {
        EXPECT_TRUE(desktop::MoveToTrash(place.File(name))) << name;
        EXPECT_FALSE(fs::exists(fs::symlink_status(place.File(name)))) << name;
    }
    EXPECT_EQ(trash.Names(), (std::vector<std::string>{"folder", "link", "logo.epa"}));
    EXPECT_TRUE(fs::is_symlink(trash.FilesFolder() + "/link"));
    EXPECT_TRUE(fs::exists(trash.FilesFolder() + "/folder/inside.lay"));
    EXPECT_TRUE(fs::exists(elsewhere.File("precious.txt")));
    // What is gone cannot be trashed.
    EXPECT_FALSE(desktop::MoveToTrash(place.File("logo.epa")));
}

// A home whose data folder does not exist yet: the trash is made there, and nothing lands in
// a folder of the toolkit's choosing (it once was "files/" below the current folder).
TEST(Trash, MakesTheHomeTrashWhereItIsMissing) {
    testsupport::TempTrash home;
    testsupport::TempDir data;
    const std::string missing = data.path() + "/not/yet";
    testsupport::TempEnv env("XDG_DATA_HOME", missing.c_str());
    testsupport::TempDir cwd;
    const fs::path before = fs::current_path();
    fs::current_path(cwd.path());
    testsupport::TempDir place;
    place.Write("logo.epa", "bytes");
    const bool trashed = desktop::MoveToTrash(place.File("logo.epa"));
    fs::current_path(before);
    EXPECT_TRUE(trashed);
    EXPECT_TRUE(fs::exists(missing + "/Trash/files/logo.epa"));
    EXPECT_TRUE(fs::is_empty(cwd.path()));
}
