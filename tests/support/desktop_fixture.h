// SPDX-License-Identifier: GPL-3.0-or-later
// A temporary user for registration and removal: home, data, config and desktop folders, a
// registry file and a program folder, all fresh and all undone at the end.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/paths.h"
#include "look/message_box.h"
#include "shell/program_state.h"
#include "shell/window_links.h"
#include "support/files.h"
#include "support/temp_env.h"

namespace testsupport {

inline bool Exists(const std::string& path) { return std::filesystem::exists(path); }

// The message window as the registration sees it: records what it was asked to show.
class RecordingMessages : public shell::MessageService {
public:
    void ShowMessageNumber(int n) override { shown.push_back("#" + std::to_string(n)); }
    void ShowMessageText(const std::string& text) override { shown.push_back(text); }
    std::vector<std::string> shown;
};

// While it lives, plain message boxes are recorded instead of shown.
class RecordedBoxes {
public:
    RecordedBoxes()
        : previous_(look::SetMessageBoxRecorder(
              [this](look::MessageBoxKind, const std::string& text) { shown.push_back(text); })) {}
    ~RecordedBoxes() { look::SetMessageBoxRecorder(previous_); }
    RecordedBoxes(const RecordedBoxes&) = delete;
    RecordedBoxes& operator=(const RecordedBoxes&) = delete;
    std::vector<std::string> shown;

private:
    look::MessageBoxRecorder previous_;
};

// While it lives, the desktop's tools (gio, xdg-open) see the user's own data only: the system
// data folders are an empty folder. The machine's shared MIME database may know the logo types
// too (a system-wide install of the program), and other processes change it at any time.
class UserDataOnly {
public:
    UserDataOnly() : env_("XDG_DATA_DIRS", dir_.path()) {}

private:
    TempDir dir_;
    TempEnv env_;
};

// What gio says of the file: its "standard::content-type" line, seen with the user's data only.
inline std::string ContentType(const std::string& file) {
    UserDataOnly userDataOnly;
    QProcess gio;
    gio.start("gio", {"info", "-a", "standard::content-type", QString::fromStdString(file)});
    if (!gio.waitForFinished(30000)) {
        gio.kill();
        gio.waitForFinished(1000);
        return "gio did not answer";
    }
    return gio.readAllStandardOutput().toStdString();
}

class TempUser {
public:
    // programFolderName: the program folder's name inside the temporary folder (blanks allowed).
    explicit TempUser(const std::string& programFolderName = "quintrel")
        : home_(root_.File("home")),
          programFile_(root_.File(programFolderName) + "/quintrel"),
          homeEnv_("HOME", home_.c_str()),
          dataEnv_("XDG_DATA_HOME", (home_ + "/data").c_str()),
          configEnv_("XDG_CONFIG_HOME", (home_ + "/config").c_str()) {
        std::filesystem::create_directories(home_ + "/config");
        std::filesystem::create_directories(home_ + "/Schreibtisch");
        std::ofstream(home_ + "/config/user-dirs.dirs") << "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n";
        std::filesystem::create_directories(root_.File(programFolderName) + "/lang");
        std::filesystem::copy(
            std::string(QUINTREL_SOURCE_DIR) + "/dist/lang", root_.File(programFolderName) + "/lang",
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        std::ofstream(programFile_) << "#!/bin/sh\n";
        std::filesystem::permissions(programFile_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add);
        desktop::SetProgramFile(programFile_);
        state.biosKind = "Award";
        state.langCode = "eng";
        links.messages = &messages;
    }
    ~TempUser() { desktop::SetProgramFile(""); }
    TempUser(const TempUser&) = delete;
    TempUser& operator=(const TempUser&) = delete;

    const std::string& home() const { return home_; }
    std::string desktopEntry() const { return home_ + "/Schreibtisch/io.github.quintrel.Quintrel.desktop"; }
    std::string menuEntry() const { return home_ + "/data/applications/io.github.quintrel.Quintrel.desktop"; }
    std::string mimePackage() const { return home_ + "/data/mime/packages/quintrel.xml"; }
    const std::string& programFile() const { return programFile_; }
    std::string programFolder() const { return std::filesystem::path(programFile_).parent_path(); }
    std::string registryText() const { return ReadAll(registry_.file()); }
    const TempRegistry& registry() const { return registry_; }

    shell::ProgramState state;
    shell::WindowLinks links;
    shell::Program program{state, links};
    RecordingMessages messages;

private:
    TempDir root_;
    TempRegistry registry_;
    std::string home_;
    std::string programFile_;
    TempEnv homeEnv_;
    TempEnv dataEnv_;
    TempEnv configEnv_;
};

}  // namespace testsupport
