// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/system_info.h"
#include "temp_env.h"

#include <gtest/gtest.h>

using namespace desktop;
using namespace desktop_test;

namespace {

// Checks how a version record becomes a Windows family number, and how identification text is cut
// out of a memory image. The family, version and text set here are shared by the whole process, so
// the tests that set them end by calling ResetSystemInfo, which brings back family 2000.
TEST(SystemInfo, TheNtFamilyUnlessTestsSayOtherwise) {
    ResetSystemInfo();
    EXPECT_EQ(WindowsFamily(), 2000);
    EXPECT_EQ(CurrentSystemVersion().platform, kPlatformWindowsNt);
    EXPECT_EQ(CurrentSystemVersion().majorVersion, 5u);
    for (const int family : {32, 98, 2000, 3, 0}) {
        SetWindowsFamily(family);
        EXPECT_EQ(WindowsFamily(), family);
    }
    SetBiosMemoryText("Award Modular BIOS v6.00PG");
    EXPECT_EQ(BiosMemoryText(), "Award Modular BIOS v6.00PG");
    ResetSystemInfo();
    EXPECT_EQ(WindowsFamily(), 2000);
    BiosMemoryText();  // the real memory: text or empty, never a crash
}

TEST(SystemInfo, FamilyFromTheVersion) {
    // The platform decides before the major version does: 4 gives 98 or 2000 depending on it. With
    // the unlisted platform 7, major 3 still gives 3, while 6 gives 0.
    const struct {
        unsigned major, platform;
        int family;
    } cases[] = {
        {3, kPlatformWin32s, 32},
        {4, kPlatformWindows9x, 98},
        {4, kPlatformWindowsNt, 2000},
        {5, kPlatformWindowsNt, 2000},
        {3, kPlatformWindowsNt, 2000},
        {3, 7, 3},
        {6, 7, 0},
    };
    for (const auto& c : cases) {
        SystemVersion info;
        info.majorVersion = c.major;
        info.platform = c.platform;
        EXPECT_EQ(FamilyOf(info), c.family) << c.major << " " << c.platform;
        SetSystemVersion(info);
        EXPECT_EQ(WindowsFamily(), c.family);
    }
    ResetSystemInfo();
}

// A memory image with the identification text at F000:E061.
TEST(SystemInfo, BiosTextFromMemory) {
    TempPlatform env;
    const std::string image = env.root + "/mem";
    const auto withText = [&](const std::string& text) {
        // F000:E061 is 0xF000 * 16 + 0xE061 = 0xFE061, so that many zero bytes put the text at its
        // address.
        WriteFile(image, std::string(0xFE061, '\0') + text);
        return ReadBiosMemoryText(image);
    };
    // The explicit length, 26 + 1 + 4 = 31, keeps the embedded zero, where reading must stop.
    EXPECT_EQ(withText(std::string("Award Modular BIOS v4.51PG\0rest", 31)), "Award Modular BIOS v4.51PG");
    EXPECT_EQ(withText(std::string(150, 'A')), std::string(99, 'A')) << "at most what fits its buffer";
    EXPECT_EQ(withText("Cop\xa9"), "Cop\xc2\xa9");
    EXPECT_EQ(withText(""), "");
    EXPECT_EQ(ReadBiosMemoryText(env.root + "/none"), "");
}

}  // namespace
