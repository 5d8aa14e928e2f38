/*
 * Registers the program with the desktop and the registry when the wizard finishes.
 * RegisterWithWindows runs its steps in a fixed order and undoes nothing, so after an exception
 * the earlier steps stay in place. Shortcut failures are only reported, whereas registry failures
 * stop the run through WriteDefault and OpenOrFail.
 */
#include "setup/registration.h"

#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/shell_links.h"
#include "shell/program_state.h"
#include "shell/registrations.h"
#include "shell/window_links.h"

namespace setup {

namespace {

// Opens the key (creating it) and writes its default value. A key that cannot be opened
// fails like the write would, so nothing lands in the key that was open before.
void WriteDefault(platform::TRegistry& reg, const std::string& key, const std::string& value) {
    if (!reg.OpenKey(key, true)) throw platform::RegistryError("Failed to set data for ''");
    reg.WriteString("", value);
}

// `firstValue` serves only the error text: it names the value that the caller would have written
// first.
void OpenOrFail(platform::TRegistry& reg, const std::string& key, const std::string& firstValue) {
    if (!reg.OpenKey(key, true))
        throw platform::RegistryError("Failed to set data for '" + firstValue + "'");
}

// A failure does not throw, so the registration goes on; without a message window it passes
// silently.
void MakeShortcutIn(shell::Program& program, int folder, const std::string& target) {
    if (!platform::MakeShortcut(shell::kShortcutTitle, platform::SpecialFolderPath(folder) + "\\" + shell::kShortcutFile,
                                target, "")) {
        if (program.links.messages) program.links.messages->ShowMessageText("error");
    }
}

}  // namespace

std::vector<platform::MimeTypeInfo> LogoMimeTypes() {
    std::vector<platform::MimeTypeInfo> types;
    for (const shell::LogoFileType& type : shell::kLogoFileTypes)
        types.push_back({type.mimeType, type.mimeComment, type.pattern, type.magic});
    return types;
}

void RegisterWithWindows(shell::Program& program) {
    const std::string exe = platform::ProgramFile();
    const std::string quoted = "\"" + exe + "\"";

    // 1, 2: the shortcuts.
    MakeShortcutIn(program, platform::CSIDL_DESKTOP, exe);
    MakeShortcutIn(program, platform::CSIDL_STARTMENU, exe);

    // 3: the logo file types.
    platform::TRegistry classes(platform::HKEY_CLASSES_ROOT);
    for (const shell::LogoFileType& type : shell::kLogoFileTypes) {
        // The extension's default value names the type key, which is where Windows looks for the
        // icon and the open command.
        WriteDefault(classes, type.extension, type.typeName);
        classes.CloseKey();
        WriteDefault(classes, type.typeName, "This is bios logo file");
        // With no CloseKey in between, each key opens below the one before, which builds
        // typeName\shell\open\command.
        WriteDefault(classes, "shell", "open");
        WriteDefault(classes, "open", "&Open");
        WriteDefault(classes, "command", quoted + " \"%1\"");
        classes.CloseKey();
        // After CloseKey the path starts at the root again; otherwise DefaultIcon would land below
        // `command` instead of the type key.
        OpenOrFail(classes, type.typeName, "");
        WriteDefault(classes, "DefaultIcon", exe + ",0");
        classes.CloseKey();
    }
    // ... and the same types for the desktop: MIME types, with the menu entry as their handler.
    platform::WriteMimePackage(shell::kMimePackage, LogoMimeTypes());
    std::vector<std::string> mimeTypes;
    for (const shell::LogoFileType& type : shell::kLogoFileTypes) mimeTypes.push_back(type.mimeType);
    // This is the same path that MakeShortcutIn gave the menu shortcut, so the two must change
    // together.
    platform::DeclareFileTypes(platform::SpecialFolderPath(platform::CSIDL_STARTMENU) + "\\" + shell::kShortcutFile,
                               mimeTypes);
    platform::RefreshDesktopDatabases();

    // 4: the settings.
    platform::TRegistry machine(platform::HKEY_LOCAL_MACHINE);
    // Creating this key ends the first-run mode. `epa` is not written here, and its absence makes
    // the next start of the wizard read the floppy back.
    OpenOrFail(machine, shell::kSettingsKey, "bios");
    machine.WriteString("bios", program.state.BiosKind);
    machine.WriteString("lang", program.state.LangCode);
    machine.CloseKey();

    // 5: the uninstall entry.
    OpenOrFail(machine, shell::kUninstallKey, "DisplayName");
    machine.WriteString("DisplayName", "Quintrel 1.1");
    machine.WriteString("UninstallString", quoted + " -uninstall");
    machine.CloseKey();
}

}  // namespace setup
