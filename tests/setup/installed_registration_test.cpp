// SPDX-License-Identifier: GPL-3.0-or-later
// The finish's registrations and the package's menu entry: run from a package, the finish leaves
// the menu entry and the MIME types to the package (so the menu shows Quintrel once) and takes
// away the copies an earlier finish wrote; run from its build folder, its entries carry the
// package entry's keys, so that a menu search finds them the same way.
#include "setup/registration.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <map>
#include <sstream>

#include "desktop/user_program_folder.h"
#include "support/desktop_fixture.h"
#include "support/temp_install.h"

using namespace testsupport;

namespace {

// The keys of a desktop entry's main group.
std::map<std::string, std::string> EntryKeys(const std::string& text) {
    std::map<std::string, std::string> keys;
    std::istringstream lines(text);
    bool main = false;
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line[0] == '[') main = line == "[Desktop Entry]";
        const auto equals = line.find('=');
        if (main && equals != std::string::npos) keys[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return keys;
}

const std::string kPackageEntry = std::string(QUINTREL_SOURCE_DIR) + "/packaging/io.github.quintrel.Quintrel.desktop";

}  // namespace

TEST(InstalledRegistration, FromThePackageLeavesMenuEntryAndTypesToIt) {
    TempUser user;
    TempInstall install;  // after the user: its data folder counts
    install.ShipDesktopFiles();
    const std::string data = install.userFolder() + "/..";
    // What an earlier finish wrote: a menu entry under either name, hiding the package's, and
    // the logo types again; someone else's entry and MIME package stay.
    std::filesystem::create_directories(data + "/applications");
    std::filesystem::create_directories(data + "/mime/packages");
    for (const char* old : {"/applications/QTR.desktop", "/applications/io.github.quintrel.Quintrel.desktop",
                            "/mime/packages/quintrel.xml"})
        std::ofstream(data + old) << "[Desktop Entry]\nName=Quintrel\nExec=/old/quintrel\n";
    std::ofstream(data + "/applications/other.desktop") << "[Desktop Entry]\nType=Application\nName=O\nExec=o\n";
    std::ofstream(data + "/mime/packages/other.xml") << "<mime-info/>\n";
    RecordedBoxes boxes;
    const auto before = install.Snapshot();
    desktop::SetProgramFile(install.program());
    desktop::UseUserProgramFolderWhereNeeded("1.1.0.1");
    setup::RegisterWithDesktop(user.program);

    for (const char* gone : {"/applications/QTR.desktop", "/applications/io.github.quintrel.Quintrel.desktop",
                             "/mime/packages/quintrel.xml"})
        EXPECT_FALSE(Exists(data + gone)) << gone;
    EXPECT_TRUE(Exists(data + "/applications/other.desktop"));
    EXPECT_TRUE(Exists(data + "/mime/packages/other.xml"));

    // The desktop launcher: the installed program, the icon theme's icon, the package's keys.
    const auto launcher = EntryKeys(
        ReadAll(desktop::SpecialFolderPath(desktop::kDesktopFolder) + "/io.github.quintrel.Quintrel.desktop"));
    EXPECT_EQ(launcher.at("Exec"), desktop::DesktopExecArgument(install.program()));
    EXPECT_EQ(launcher.at("Icon"), "quintrel");
    for (const auto& [key, value] : EntryKeys(ReadAll(kPackageEntry)))
        if (key != "Exec" && key != "MimeType") {
            EXPECT_EQ(launcher.count(key) ? launcher.at(key) : "-", value) << key;
        }

    desktop::Registry machine(desktop::RegistryRoot::LocalMachine);
    ASSERT_TRUE(machine.OpenKeyReadOnly("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\QTR"));
    EXPECT_EQ(machine.ReadString("UninstallString"), "\"" + install.program() + "\" -uninstall");
    EXPECT_EQ(install.Snapshot(), before);
    EXPECT_TRUE(boxes.shown.empty());
}

// Installed into the home, the package's menu entry is where the finish would write its own:
// it is neither replaced nor removed.
TEST(InstalledRegistration, KeepsThePackagesEntryInstalledIntoTheHome) {
    TempUser user;
    TempInstall install;
    install.ShipDesktopFiles();
    const std::string prefix = std::filesystem::path(install.program()).parent_path().parent_path();
    const TempEnv data("XDG_DATA_HOME", (prefix + "/share").c_str());
    const std::string entry = ReadAll(install.menuEntry());
    RecordedBoxes boxes;
    desktop::SetProgramFile(install.program());
    setup::RegisterWithDesktop(user.program);
    EXPECT_EQ(ReadAll(install.menuEntry()), entry);
    EXPECT_TRUE(Exists(prefix + "/share/mime/packages/quintrel.xml"));
}

TEST(InstalledRegistration, FromTheBuildFolderEntriesCarryThePackagesKeys) {
    TempUser user;
    RecordedBoxes boxes;
    setup::RegisterWithDesktop(user.program);
    const auto package = EntryKeys(ReadAll(kPackageEntry));
    for (const std::string& file : {user.menuEntry(), user.desktopEntry()}) {
        const auto written = EntryKeys(ReadAll(file));
        for (const auto& [key, value] : package) {
            ASSERT_TRUE(written.count(key) || (key == "MimeType" && file == user.desktopEntry()))
                << file << ": " << key;
            // The program is the build's, its icon the one in the program folder.
            if (key != "Exec" && key != "Icon" && key != "MimeType") {
                EXPECT_EQ(written.at(key), value) << key;
            }
        }
        if (!QStandardPaths::findExecutable("desktop-file-validate").isEmpty()) {
            QProcess validate;
            validate.setProcessChannelMode(QProcess::MergedChannels);
            validate.start("desktop-file-validate", {QString::fromStdString(file)});
            ASSERT_TRUE(validate.waitForFinished(30000));
            EXPECT_EQ(validate.readAll().toStdString(), "") << file;
        }
    }
    EXPECT_EQ(EntryKeys(ReadAll(user.menuEntry())).at("MimeType"), package.at("MimeType"));
    EXPECT_TRUE(Exists(user.mimePackage()));
}
