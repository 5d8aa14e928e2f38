// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/run_mode.h"

#include <stdexcept>

#include "desktop/registry.h"
#include "shell/registrations.h"

namespace shell {

// Works out how a start will run: which mode it is in and which windows are made, in order.
// CheckSettingsFile comes before ReadSettings, because an unusable registry file would otherwise
// read as empty and pass for a first run. ReadSettings gathers the key and its two values, and
// DecideStart turns them and the first argument into a plan without touching the registry itself.
// The two name functions give fixed words, or "?" for a value outside the enum.
const char* WindowKindName(WindowKind kind) {
    switch (kind) {
        case WindowKind::Wizard:
            return "wizard";
        case WindowKind::Messages:
            return "messages";
        case WindowKind::About:
            return "about";
        case WindowKind::Main:
            return "main";
        case WindowKind::Editor:
            return "editor";
        case WindowKind::Drawing:
            return "drawing";
        case WindowKind::Preview:
            return "preview";
        case WindowKind::Uninstaller:
            return "uninstaller";
    }
    return "?";
}

const char* RunModeName(RunMode mode) {
    switch (mode) {
        case RunMode::FirstRun:
            return "first-run";
        case RunMode::ReadBack:
            return "read-back";
        case RunMode::Normal:
            return "normal";
        case RunMode::File:
            return "file";
        case RunMode::Uninstall:
            return "uninstall";
    }
    return "?";
}

StartPlan DecideStart(const Settings& settings, const std::string& firstArg) {
    using W = WindowKind;
    const bool uninstallArg = firstArg == "-uninstall";  // exact, letter case counts
    StartPlan plan;
    // The tests are made one after another, each adding its windows; only the last one can
    // follow another (first run with "-uninstall" also makes a hidden uninstaller).
    if (!settings.keyExists) {
        plan.mode = RunMode::FirstRun;
        plan.windows = {W::Wizard, W::Messages};
    } else if (!settings.hasEpa && !uninstallArg) {
        plan.mode = RunMode::ReadBack;
        // Reached when the key exists without an `epa` value, whatever the first argument is, as
        // long as it is not "-uninstall".
        plan.windows = {W::Wizard, W::Messages};
    } else if (settings.hasEpa && firstArg.empty()) {
        plan.mode = RunMode::Normal;
        plan.windows = {W::Main, W::Editor, W::Drawing, W::Preview, W::About, W::Messages, W::Uninstaller};
    } else if (settings.hasEpa && !uninstallArg) {
        plan.mode = RunMode::File;
        // The same windows as in normal mode, but the editor comes first and so becomes the main
        // window. An argument such as "-Uninstall" lands here too, since the comparison is exact.
        plan.windows = {W::Editor, W::Main, W::Drawing, W::Preview, W::About, W::Messages, W::Uninstaller};
    }
    if (uninstallArg) {
        // An empty list means no test above matched, so the uninstaller stands alone as the main
        // window. On a first run the mode stays FirstRun and the list becomes Wizard, Messages,
        // Uninstaller.
        if (plan.windows.empty()) plan.mode = RunMode::Uninstall;
        plan.windows.push_back(W::Uninstaller);
    }
    return plan;
}

void CheckSettingsFile() {
    const std::string problem = desktop::RegistryFileProblem();
    if (problem.empty()) return;
    throw std::runtime_error("The settings file '" + desktop::RegistryFilePath() + "' cannot be read (" + problem +
                             "). It is left as it is: repair it or move it away, then start the "
                             "program again");
}

Settings ReadSettings() {
    Settings s;
    desktop::Registry reg(desktop::RegistryRoot::LocalMachine);
    if (reg.KeyExists(kSettingsKey)) {
        s.keyExists = true;
        // If the key exists but does not open, both flags stay false, and DecideStart then chooses
        // ReadBack unless the argument is "-uninstall".
        if (reg.OpenKey(kSettingsKey, false)) {
            // The flag is kept apart from the text, so a value that is present but empty still
            // counts as set.
            s.hasEpa = reg.ValueExists("epa");
            if (s.hasEpa) s.epa = reg.ReadString("epa");
            s.hasLang = reg.ValueExists("lang");
            if (s.hasLang) s.lang = reg.ReadString("lang");
        }
        reg.CloseKey();
    }
    return s;
}

}  // namespace shell
