// SPDX-License-Identifier: GPL-3.0-or-later
// The finish's registrations for an installed program: they name the executable in its bin
// folder, take the icon from the user's own program folder, and the menu entry has the id of
// the package's own, so the menu shows Quintrel once.
#include "setup/registration.h"

#include <gtest/gtest.h>

#include "desktop/user_program_folder.h"
#include "support/desktop_fixture.h"
#include "support/temp_install.h"

using namespace testsupport;

TEST(InstalledRegistration, NamesTheInstalledProgramAndSharesThePackagesMenuId) {
    TempUser user;
    TempInstall install;  // after the user: its data folder counts
    RecordedBoxes boxes;
    const auto before = install.Snapshot();
    desktop::SetProgramFile(install.program());
    desktop::UseUserProgramFolderWhereNeeded("1.1.0.1");
    setup::RegisterWithDesktop(user.program);

    const std::string exec = desktop::DesktopExecArgument(install.program());
    const std::string menu = ReadAll(install.userFolder() + "/../applications/QTR.desktop");
    EXPECT_NE(menu.find("\nExec=" + exec + " %f\n"), std::string::npos) << menu;
    EXPECT_NE(menu.find("\nIcon=" + install.userFolder() + "/quintrel.png\n"), std::string::npos) << menu;
    EXPECT_NE(menu.find("\nMimeType=application/x-quintrel-epa;application/x-quintrel-lay;\n"), std::string::npos);
    // The package ships its menu entry under the same name, which the user's entry overrides.
    EXPECT_TRUE(Exists(std::string(QUINTREL_SOURCE_DIR) + "/packaging/QTR.desktop"));

    desktop::Registry machine(desktop::RegistryRoot::LocalMachine);
    ASSERT_TRUE(machine.OpenKeyReadOnly("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\QTR"));
    EXPECT_EQ(machine.ReadString("UninstallString"), "\"" + install.program() + "\" -uninstall");
    EXPECT_EQ(install.Snapshot(), before);
    EXPECT_TRUE(boxes.shown.empty());
}
