// SPDX-License-Identifier: GPL-3.0-or-later
// An installed Quintrel in a temporary folder, laid out as a package puts it:
//   <root>/usr/bin/quintrel                  the executable (a stand-in script)
//   <root>/usr/share/quintrel/               its read-only files: lang/ (the shipped tables),
//                                            logoepa/, dos/, a help page, the icon
//   <root>/usr/share/applications/, mime/    with ShipDesktopFiles(): the menu entry, MIME types
//   <root>/home/data                         $XDG_DATA_HOME, so the user's program folder is
//                                            <root>/home/data/quintrel/
// The installed files are made read-only; Snapshot() gives their names, sizes, times and
// contents, to show that nothing was written there.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "support/temp_env.h"

namespace testsupport {

class TempInstall {
public:
    TempInstall()
        : prefix_(root_.File("usr")),
          shared_(prefix_ + "/share/quintrel"),
          userFolder_(root_.File("home/data/quintrel")),
          home_("HOME", root_.File("home")),
          data_("XDG_DATA_HOME", root_.File("home/data")) {
        namespace fs = std::filesystem;
        fs::create_directories(prefix_ + "/bin");
        std::ofstream(program()) << "#!/bin/sh\n";
        fs::permissions(program(), fs::perms::owner_all, fs::perm_options::add);
        fs::create_directories(shared_);
        fs::copy(std::string(QUINTREL_SOURCE_DIR) + "/dist/lang", shared_ + "/lang", fs::copy_options::recursive);
        WriteInstalled("logoepa/Classic/starter.lay", "AWBM starter");
        WriteInstalled("logoepa/default.bmp", "BM default");
        WriteInstalled("dos/boot.bat", "#!/bin/sh\necho boot\n");
        fs::permissions(shared_ + "/dos/boot.bat",
                        fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec, fs::perm_options::add);
        WriteInstalled("dos/tools/README", "put the DOS programs here\n");
        WriteInstalled("indexeng.html", "<html>help</html>\n");
        fs::copy_file(std::string(QUINTREL_SOURCE_DIR) + "/dist/quintrel.png", shared_ + "/quintrel.png");
        SetWritable(false);
    }
    ~TempInstall() { SetWritable(true); }
    TempInstall(const TempInstall&) = delete;
    TempInstall& operator=(const TempInstall&) = delete;

    std::string program() const { return prefix_ + "/bin/quintrel"; }
    const std::string& shared() const { return shared_; }
    const std::string& userFolder() const { return userFolder_; }
    std::string User(const std::string& name) const { return userFolder_ + "/" + name; }

    // The files the package gives the desktop: its menu entry and its MIME types.
    void ShipDesktopFiles() {
        namespace fs = std::filesystem;
        const std::string source = std::string(QUINTREL_SOURCE_DIR) + "/packaging/";
        fs::create_directories(prefix_ + "/share/applications");
        fs::create_directories(prefix_ + "/share/mime/packages");
        fs::copy_file(source + "io.github.quintrel.Quintrel.desktop", menuEntry());
        fs::copy_file(source + "quintrel.xml", prefix_ + "/share/mime/packages/quintrel.xml");
    }
    std::string menuEntry() const { return prefix_ + "/share/applications/io.github.quintrel.Quintrel.desktop"; }

    // Changes an installed file, as an upgrade of the package would.
    void WriteInstalled(const std::string& name, const std::string& bytes) {
        namespace fs = std::filesystem;
        const fs::path path = fs::path(shared_) / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    void SetWritable(bool writable) {
        namespace fs = std::filesystem;
        const auto w = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
        const auto how = writable ? fs::perm_options::add : fs::perm_options::remove;
        for (const std::string& top : {prefix_ + "/bin", shared_}) {
            fs::permissions(top, w, how);
            for (const auto& entry : fs::recursive_directory_iterator(top)) fs::permissions(entry.path(), w, how);
        }
    }

    // Every entry below the installed prefix: name -> size, modification time and contents.
    std::map<std::string, std::string> Snapshot() const {
        namespace fs = std::filesystem;
        std::map<std::string, std::string> seen;
        for (const auto& entry : fs::recursive_directory_iterator(prefix_)) {
            std::ostringstream what;
            what << entry.last_write_time().time_since_epoch().count();
            if (entry.is_regular_file()) {
                std::ifstream in(entry.path(), std::ios::binary);
                what << ' ' << in.rdbuf();
            }
            seen[entry.path().string()] = what.str();
        }
        return seen;
    }

private:
    TempDir root_;
    std::string prefix_;
    std::string shared_;
    std::string userFolder_;
    TempEnv home_;
    TempEnv data_;
};

}  // namespace testsupport
