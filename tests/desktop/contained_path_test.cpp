// SPDX-License-Identifier: GPL-3.0-or-later
// Paths built inside the library folder: plain names only, and no link that leads out.
#include <gtest/gtest.h>

#include <filesystem>

#include "desktop/contained_path.h"
#include "support/temp_env.h"

namespace fs = std::filesystem;

TEST(ContainedPath, PlainNamesOnly) {
    for (const char* name : {"logo.epa", "a b", "..x", "x..", "C:x", ".hidden"})
        EXPECT_TRUE(desktop::IsPlainName(name)) << name;
    for (const char* name : {"", ".", "..", "a/b", "a\\b", "..\\..\\..\\x.epa", "/etc"})
        EXPECT_FALSE(desktop::IsPlainName(name)) << name;
}

TEST(ContainedPath, ResolvesOnlyWhatLiesInsideAtItsOwnDepth) {
    testsupport::TempDir lib;
    testsupport::TempDir outside;
    outside.Write("secret.epa", "outside");
    lib.Write("Alpha/a.epa", "a");
    lib.Write("Beta/b.epa", "b");
    fs::create_directory_symlink(outside.path(), lib.File("Linked"));
    fs::create_symlink(outside.File("secret.epa"), lib.File("Alpha/out.epa"));
    fs::create_symlink(lib.File("Beta/b.epa"), lib.File("Alpha/sibling.epa"));
    fs::create_directory_symlink(lib.File("Beta"), lib.File("Alias"));
    const std::string root = lib.path() + "\\";
    struct Case {
        std::vector<std::string> names;
        bool inside;
    };
    const Case cases[] = {
        {{"Alpha"}, true},
        {{"Alpha", "a.epa"}, true},
        {{"Alpha", "new.epa"}, true},      // not there yet: a copy's target
        {{"Alpha", "sibling.epa"}, true},  // a link to a logo of the library
        {{"Alias", "b.epa"}, true},        // a folder link within the library
        {{"Linked"}, false},               // a folder link that leads out
        {{"Linked", "secret.epa"}, false},
        {{"Alpha", "out.epa"}, false},  // a file link that leads out
        {{"Alpha", "..\\..\\x.epa"}, false},
        {{".."}, false},
        {{"Alpha", ".."}, false},
        {{"Alpha", ""}, false},
        {{""}, false},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const auto& n : c.names) shown += n + "|";
        const auto resolved = desktop::ResolveInside(root, c.names);
        EXPECT_EQ(resolved.has_value(), c.inside) << shown;
        if (resolved && c.names.size() == 2) {
            EXPECT_EQ(*resolved, lib.path() + "/" + c.names[0] + "/" + c.names[1]) << shown;
        }
    }
    EXPECT_TRUE(desktop::IsLinkInside(root, "Linked"));
    EXPECT_TRUE(desktop::IsLinkInside(root, "Alias"));
    EXPECT_FALSE(desktop::IsLinkInside(root, "Alpha"));
    EXPECT_FALSE(desktop::IsLinkInside(root, ".."));
}
