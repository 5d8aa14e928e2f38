// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/registration.h"

#include "desktop/paths.h"
#include "desktop/registry.h"
#include "desktop/shortcuts.h"
#include "shell/program_state.h"
#include "shell/registrations.h"
#include "shell/window_links.h"
#include "version.h"

namespace setup {

namespace {

// Opens the key (creating it) and writes its default value. A key that cannot be opened
// fails like the write would, so nothing lands in the key that was open before.
void WriteDefault(desktop::Registry& reg, const std::string& key, const std::string& value) {
    if (!reg.OpenKey(key, true)) throw desktop::RegistryError("Failed to set data for ''");
    reg.WriteString("", value);
}

void OpenOrFail(desktop::Registry& reg, const std::string& key, const std::string& firstValue) {
    if (!reg.OpenKey(key, true)) throw desktop::RegistryError("Failed to set data for '" + firstValue + "'");
}

void MakeShortcutIn(shell::Program& program, int folder, const std::string& target) {
    if (!desktop::MakeShortcut(shell::kShortcutTitle, desktop::SpecialFolderPath(folder) + "\\" + shell::kShortcutFile,
                               target, "")) {
        if (program.links.messages) program.links.messages->ShowMessageText("error");
    }
}

}  // namespace

std::vector<desktop::MimeTypeInfo> LogoMimeTypes() {
    std::vector<desktop::MimeTypeInfo> types;
    for (const shell::LogoFileType& type : shell::kLogoFileTypes)
        types.push_back({type.mimeType, type.mimeComment, type.pattern, type.magic});
    return types;
}

void RegisterWithDesktop(shell::Program& program) {
    const std::string exe = desktop::ProgramFile();
    const std::string quoted = "\"" + exe + "\"";

    // 1, 2: the shortcuts.
    MakeShortcutIn(program, desktop::kDesktopFolder, exe);
    MakeShortcutIn(program, desktop::kMenuFolder, exe);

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
    desktop::WriteMimePackage(shell::kMimePackage, LogoMimeTypes());
    std::vector<std::string> mimeTypes;
    for (const shell::LogoFileType& type : shell::kLogoFileTypes) mimeTypes.push_back(type.mimeType);
    desktop::DeclareFileTypes(desktop::SpecialFolderPath(desktop::kMenuFolder) + "\\" + shell::kShortcutFile,
                              mimeTypes);
    desktop::RefreshDesktopDatabases();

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
