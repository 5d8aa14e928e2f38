// SPDX-License-Identifier: GPL-3.0-or-later
// The five run modes and the windows each mode makes, in order. The first window made is the
// application's main window.
#pragma once

#include <string>
#include <vector>

namespace shell {

enum class RunMode { FirstRun, ReadBack, Normal, File, Uninstall };

enum class WindowKind {
    Wizard,       // setup::SetupWizard
    Messages,     // shell::MessageWindow
    About,        // shell::AboutWindow
    Main,         // library::MainWindow
    Editor,       // editor::EditorWindow
    Drawing,      // editor::DrawingWindow
    Preview,      // library::BootScreenPreview
    Uninstaller,  // uninstall::UninstallWindow
};

const char* WindowKindName(WindowKind kind);
const char* RunModeName(RunMode mode);

// What start-up needs of HKEY_LOCAL_MACHINE "Software\QTR".
struct Settings {
    bool keyExists = false;
    bool hasEpa = false;
    bool hasLang = false;
    std::string lang;
    std::string epa;  // the logo format of this BIOS, as the value holds it
};

struct StartPlan {
    RunMode mode = RunMode::FirstRun;
    std::vector<WindowKind> windows;  // in the order they are made; front() is the main window
};

// The decision, from the settings and the first command-line argument alone.
StartPlan DecideStart(const Settings& settings, const std::string& firstArg);

// Reads the settings key through the registry class; a missing key or value is no error.
Settings ReadSettings();

// A registry file that is there but cannot be used (cut off, binary, an unknown root, not a
// plain file, unreadable) reads as empty, which would look like a first run whose final
// registration must fail. Start-up calls this first: it throws, naming the file and the
// fault, so the user learns of it at once and the file stays as it is.
void CheckSettingsFile();

}  // namespace shell
