// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/registration.h"

#include "desktop/file_operations.h"
#include "desktop/paths.h"
#include "desktop/registry.h"
#include "desktop/shortcuts.h"
#include "shell/desktop_entry_keys.h"
#include "shell/program_state.h"
#include "shell/registrations.h"
#include "shell/window_links.h"
#include "version.h"

#include <filesystem>
#include <system_error>

namespace setup {

namespace {

namespace fs = std::filesystem;

// Opens the key (creating it) and writes its default value. A key that cannot be opened
// fails like the write would, so nothing lands in the key that was open before.
void WriteDefault(desktop::Registry& reg, const std::string& key, const std::string& value) {
    if (!reg.OpenKey(key, true)) throw desktop::RegistryError("Failed to set data for ''");
    reg.WriteString("", value);
}

void OpenOrFail(desktop::Registry& reg, const std::string& key, const std::string& firstValue) {
    if (!reg.OpenKey(key, true)) throw desktop::RegistryError("Failed to set data for '" + firstValue + "'");
}

std::string ShortcutIn(int folder, const char* file) { return desktop::SpecialFolderPath(folder) + "\\" + file; }

// The package's own copy of a file it gives the desktop, <prefix>/share/<relative> for the
// program in <prefix>/bin/; empty when the program does not run from such a package.
std::string PackageFile(const std::string& relative) {
    std::error_code ec;
    const fs::path file = (fs::path(desktop::ExecutableFolder()) / ".." / "share" / relative).lexically_normal();
    return fs::is_regular_file(file, ec) ? file.string() : std::string();
}

// Deletes the user's own copy of what the package has (an earlier finish wrote it, and it
// would stand in for the package's); the package's file itself, where it is the same, stays.
bool RemoveUserCopy(const std::string& userFile, const std::string& packageFile) {
    const std::string user = desktop::MapPath(userFile);
    std::error_code ec;
    if (user.empty() || !fs::exists(user, ec) || fs::equivalent(user, packageFile, ec)) return false;
    return desktop::DeleteFile(user);
}

void MakeShortcutIn(shell::Program& program, int folder, const std::string& target, bool themeIcon) {
    const std::string link = ShortcutIn(folder, shell::kShortcutFile);
    if (!desktop::MakeShortcut(shell::kShortcutTitle, link, target, "")) {
        if (program.links.messages) program.links.messages->ShowMessageText("error");
        return;
    }
    std::vector<std::pair<std::string, std::string>> keys;
    for (const shell::DesktopEntryKey& key : shell::kDesktopEntryKeys) keys.emplace_back(key.key, key.value);
    if (themeIcon) keys.emplace_back("Icon", shell::kThemeIcon);
    desktop::SetEntryKeys(link, keys);
}

}  // namespace

std::vector<desktop::MimeTypeInfo> LogoMimeTypes() {
    std::vector<desktop::MimeTypeInfo> types;
    for (const shell::LogoFileType& type : shell::kLogoFileTypes)
        types.push_back({type.mimeType, type.mimeComment, type.pattern, type.magic, type.alias});
    return types;
}

void RegisterWithDesktop(shell::Program& program) {
    const std::string exe = desktop::ProgramFile();
    const std::string quoted = "\"" + exe + "\"";

    // A package gives the desktop its menu entry, the logo file types and the icon; the
    // finish then writes none of them again, and takes away its own copies of earlier runs.
    const std::string packageEntry = PackageFile(std::string("applications/") + shell::kDesktopId + ".desktop");
    const std::string packageMime = PackageFile(std::string("mime/packages/") + shell::kMimePackage + ".xml");
    bool changed = false;

    // 1, 2: the shortcuts.
    MakeShortcutIn(program, desktop::kDesktopFolder, exe, !packageEntry.empty());
    if (packageEntry.empty()) {
        MakeShortcutIn(program, desktop::kMenuFolder, exe, false);
        changed = true;
    } else {
        for (const char* file : {shell::kShortcutFile, shell::kOldShortcutFile})
            changed |= RemoveUserCopy(ShortcutIn(desktop::kMenuFolder, file), packageEntry);
    }

    // 3: the logo file types.
    desktop::Registry classes(desktop::RegistryRoot::ClassesRoot);
    for (const shell::LogoFileType& type : shell::kLogoFileTypes) {
        WriteDefault(classes, type.extension, type.typeName);
        classes.CloseKey();
        WriteDefault(classes, type.typeName, "This is bios logo file");
        WriteDefault(classes, "shell", "open");
        WriteDefault(classes, "open", "&Open");
        WriteDefault(classes, "command", quoted + " \"%1\"");
        classes.CloseKey();
        OpenOrFail(classes, type.typeName, "");
        WriteDefault(classes, "DefaultIcon", exe + ",0");
        classes.CloseKey();
    }
    // ... and the same types for the desktop: MIME types, with the menu entry as their handler.
    if (packageMime.empty()) {
        desktop::WriteMimePackage(shell::kMimePackage, LogoMimeTypes());
        changed = true;
    } else {
        changed |= RemoveUserCopy(desktop::MimePackagePath(shell::kMimePackage), packageMime);
    }
    if (packageEntry.empty()) {
        std::vector<std::string> mimeTypes;
        for (const shell::LogoFileType& type : shell::kLogoFileTypes) mimeTypes.push_back(type.mimeType);
        desktop::DeclareFileTypes(ShortcutIn(desktop::kMenuFolder, shell::kShortcutFile), mimeTypes);
    }
    if (changed) desktop::RefreshDesktopDatabases();

    // 4: the settings.
    desktop::Registry machine(desktop::RegistryRoot::LocalMachine);
    OpenOrFail(machine, shell::kSettingsKey, "bios");
    machine.WriteString("bios", program.state.biosKind);
    machine.WriteString("lang", program.state.langCode);
    machine.CloseKey();

    // 5: the uninstall entry.
    OpenOrFail(machine, shell::kUninstallKey, "DisplayName");
    machine.WriteString("DisplayName", quintrel::kDisplayName);
    machine.WriteString("UninstallString", quoted + " -uninstall");
    machine.CloseKey();
}

}  // namespace setup
