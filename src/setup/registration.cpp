#include "setup/registration.h"

#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/shell_links.h"
#include "shell/program_state.h"
#include "shell/window_links.h"

namespace setup {

namespace {

struct FileType {
    const char* extension;   // key under HKEY_CLASSES_ROOT
    const char* typeName;    // its default value and the type's own key
};

constexpr FileType kFileTypes[] = {{".EPA", "Epa logo file"}, {".LAY", "Lay logo file"}};

// Opens the key (creating it) and writes its default value. A key that cannot be opened
// fails like the write would, so nothing lands in the key that was open before.
void WriteDefault(platform::TRegistry& reg, const std::string& key, const std::string& value) {
    if (!reg.OpenKey(key, true)) throw platform::RegistryError("Failed to set data for ''");
    reg.WriteString("", value);
}

void OpenOrFail(platform::TRegistry& reg, const std::string& key, const std::string& firstValue) {
    if (!reg.OpenKey(key, true))
        throw platform::RegistryError("Failed to set data for '" + firstValue + "'");
}

void MakeShortcutIn(shell::Program& program, int folder, const std::string& target) {
    if (!platform::MakeShortcut("Quintrel", platform::SpecialFolderPath(folder) + "\\QTR.lnk",
                                target, "")) {
        if (program.links.messages) program.links.messages->ShowMessageText("error");
    }
}

}  // namespace

std::vector<platform::MimeTypeInfo> LogoMimeTypes() {
    return {
        {kEpaMimeType, "BIOS logo file (EPA)", "*.epa", ""},
        {kLayMimeType, "BIOS logo file (LAY)", "*.lay", "AWBM"},
    };
}

void RegisterWithWindows(shell::Program& program) {
    const std::string exe = platform::ProgramFile();
    const std::string quoted = "\"" + exe + "\"";

    // 1, 2: the shortcuts.
    MakeShortcutIn(program, platform::CSIDL_DESKTOP, exe);
    MakeShortcutIn(program, platform::CSIDL_STARTMENU, exe);

    // 3: the logo file types.
    platform::TRegistry classes(platform::HKEY_CLASSES_ROOT);
    for (const FileType& type : kFileTypes) {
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
    platform::WriteMimePackage(kMimePackage, LogoMimeTypes());
    platform::DeclareFileTypes(platform::SpecialFolderPath(platform::CSIDL_STARTMENU) + "\\QTR.lnk",
                               {kEpaMimeType, kLayMimeType});
    platform::RefreshDesktopDatabases();

    // 4: the settings.
    platform::TRegistry machine(platform::HKEY_LOCAL_MACHINE);
    OpenOrFail(machine, "Software\\QTR", "bios");
    machine.WriteString("bios", program.state.BiosKind);
    machine.WriteString("lang", program.state.LangCode);
    machine.CloseKey();

    // 5: the uninstall entry.
    OpenOrFail(machine, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\QTR", "DisplayName");
    machine.WriteString("DisplayName", "Quintrel 1.1");
    machine.WriteString("UninstallString", quoted + " -uninstall");
    machine.CloseKey();
}

}  // namespace setup
