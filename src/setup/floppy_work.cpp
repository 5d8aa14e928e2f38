// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/floppy_work.h"

#include <cstdint>
#include <vector>

#include "desktop/file_operations.h"
#include "desktop/paths.h"
#include "desktop/process.h"
#include "desktop/registry.h"
#include "files/file_io.h"
#include "logo/file_kind.h"
#include "look/long_work.h"
#include "setup/flash_tools.h"
#include "setup/read_back_check.h"
#include "shell/program_state.h"
#include "shell/registrations.h"

namespace setup {

std::string ProgramFolderPath() { return desktop::ExcludeTrailingPathDelimiter(desktop::ProgramFolder()); }

std::string ToolsetPath(const std::string& below) { return ProgramFolderPath() + below; }

std::string MarkerPath() { return ToolsetPath("\\dos\\pot.txt"); }

void EnterToolsetFolder() { desktop::SetWorkingFolder(ToolsetPath("\\dos")); }

std::unique_ptr<desktop::WatchedProgram> RunBootScript() {
    // A log of an earlier run must not speak for this one.
    desktop::DeleteFile(ToolsetPath("\\dos\\boot.log"));
    // The quotes keep a program folder with spaces in its name together as one path.
    return std::make_unique<desktop::WatchedProgram>("\"" + ToolsetPath("\\dos\\boot.bat") + "\"");
}

// A script that did not start is explained by its start result alone; otherwise the reason comes
// from boot.log, or from the exit code when the log is unreadable or empty.
std::string BootFailureReason(const desktop::WatchedProgram& script) {
    const std::string scriptPath = desktop::MapPath(ToolsetPath("\\dos\\boot.bat"));
    if (!script.Started()) {
        switch (script.Result()) {
            case 2:
            case 3:
                return scriptPath + " is missing.";
            case 5:
                return scriptPath + " may not be run (no permission).";
            default:
                return scriptPath + " could not be started.";
        }
    }
    constexpr std::size_t kLogLimit = 64 * 1024;
    // The last lines say what stopped it; the message window has room for little more.
    constexpr std::size_t kShownLines = 2;
    const std::string log = desktop::MapPath(ToolsetPath("\\dos\\boot.log"));
    std::vector<std::uint8_t> bytes;
    std::uint64_t length = 0;
    if (!files::ReadFilePrefix(log, kLogLimit, bytes, length) || bytes.empty())
        return "boot.bat ended with code " + std::to_string(script.ExitCode()) + " and left no " + log +
               " (is the program folder writable?).";
    std::vector<std::string> lines;
    std::string line;
    // Splits the log at line feeds, dropping carriage returns and empty lines so that blank lines
    // do not use up the few lines shown.
    for (const std::uint8_t byte : bytes) {
        if (byte == '\n') {
            if (!line.empty()) lines.push_back(line);
            line.clear();
        } else if (byte != '\r') {
            line += static_cast<char>(byte);
        }
    }
    // The last line may lack a line feed and would otherwise be lost.
    if (!line.empty()) lines.push_back(line);
    std::string reason;
    // With five lines the loop starts at index 3 and joins the last two; with one line it starts
    // at 0, which also keeps the unsigned subtraction from wrapping.
    for (std::size_t i = lines.size() > kShownLines ? lines.size() - kShownLines : 0; i < lines.size(); ++i)
        reason += (reason.empty() ? "" : "\n") + lines[i];
    return reason;
}

void CompleteFlashFloppy(int toolIndex) {
    desktop::DeleteFile("a:\\autoexec.bat");
    const std::string help = FlashToolHelpPath(ProgramFolderPath(), toolIndex);
    // A position outside the tool table gives an empty path, and the floppy is then left without
    // an AUTOEXEC.BAT, as the old one is deleted above.
    if (!help.empty()) desktop::CopyFile(help, "a:\\AUTOEXEC.BAT", false);
    desktop::CopyFile(ToolsetPath("\\dos\\bios.bin"), "a:\\bios.bin", false);
}

// Both files of the read-out must be there: without this machine's BIOS image the flash
// floppy would carry an old image, or none, to be flashed.
bool ReadOutPresent() { return desktop::FileExists("a:\\TEST.EPA") && desktop::FileExists("a:\\bios.bin"); }

std::string ReadOutEpaKind() { return shell::EpaKindText(logo::FileKind(desktop::MapPath("a:\\TEST.EPA"))); }

bool ReadOutLogoIsInImage() {
    const std::string image = desktop::MapPath("a:\\bios.bin"), logoFile = desktop::MapPath("a:\\TEST.EPA");
    // The paths are captured by value, so the work on the other thread holds its own copies.
    return look::RunOffWindowThread([image, logoFile] { return LogoIsInImage(image, logoFile); });
}

void SwapAutoexecFiles() {
    // The current file has to move away first, because the second move needs its name.
    desktop::MoveFile("a:\\AUTOEXEC.BAT", "a:\\AUTOEXEC.BAT2");
    desktop::MoveFile("a:\\AUTOEXEC1.BAT", "a:\\AUTOEXEC.BAT");
}

void TakeBiosImage() { desktop::CopyFile("a:\\bios.bin", ToolsetPath("\\dos\\bios.bin"), false); }

void StoreEpaKind(const std::string& epaKind) {
    desktop::Registry reg(desktop::RegistryRoot::LocalMachine);
    const bool opened = reg.OpenKey(shell::kSettingsKey, false);
    // An unknown kind writes nothing, so the stored value stays as it was and a key that did not
    // open is no error.
    if (epaKind != shell::kUnknownEpa) {
        // Without the key there is nowhere to write: that is the registry's own failure.
        if (!opened) throw desktop::RegistryError("Failed to set data for 'epa'");
        reg.WriteString("epa", epaKind);
    }
    reg.CloseKey();
}

}  // namespace setup
