// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/safety_table.h"

#include "desktop/paths.h"
#include "desktop/user_program_folder.h"
#include "files/file_io.h"
#include "shell/lang_table.h"

namespace shell {

namespace {

// Turns trash and program-folder faults into sentences from the safety table of the chosen
// language. TrashFaultText and ProgramFolderErrorText each map a fault to a line number and pass
// the details to SafetyText, which picks the line and fills in its placeholders. SafetyText reads
// the table through ReadFrom at every call and keeps nothing between calls, so a changed language
// code takes effect at once.
std::vector<std::string> ReadFrom(const std::string& folder, const std::string& langCode) {
    std::vector<std::uint8_t> bytes;
    std::uint64_t length = 0;
    // The size limit is 18 lines * 800 * 4 = 57600 bytes. If nothing is read, `bytes` stays empty
    // and the table is parsed from an empty view.
    files::ReadRegularFile(desktop::MapPath(folder + "lang/safety." + langCode + ".lang"),
                           std::size_t{kSafetyTableLines} * kSafetyTableBuffer * 4, bytes, length);
    return ReadTableBytes(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                          kSafetyTableLines, kSafetyTableBuffer);
}

// True for a list without lines as well as for one of blank lines, so both send SafetyText to the
// installed files. A single line with text keeps the whole table: the two sources are not mixed
// line by line.
bool AllEmpty(const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
        if (!line.empty()) return false;
    return true;
}

}  // namespace

std::string SafetyText(const std::string& langCode, int line, const std::vector<std::string>& fill) {
    std::vector<std::string> lines = ReadFrom(desktop::ProgramFolder(), langCode);
    if (AllEmpty(lines)) lines = ReadFrom(desktop::InstalledFilesFolder(desktop::ExecutableFolder()), langCode);
    if (line < 1 || line > static_cast<int>(lines.size())) return {};
    return Fill(lines[static_cast<std::size_t>(line - 1)], fill);
}

std::string TrashFaultText(const std::string& langCode, const std::string& entry, const desktop::TrashOutcome& outcome,
                           bool& ask) {
    using desktop::TrashBreak;
    using desktop::TrashFault;
    // Set before the switch so that each return leaves `ask` defined; only MoveFailed clears it.
    // For None and NoTrash the text is empty while `ask` stays true.
    ask = true;
    // The order decides the placeholders: the entry is %1, the place %2 and the reason %3.
    const std::vector<std::string> fill = {entry, outcome.place, outcome.reason};
    int line = kLineTrashFailed;
    switch (outcome.fault) {
        case TrashFault::None:
        case TrashFault::NoTrash:
            return {};
        case TrashFault::MoveFailed:
            ask = false;
            // Returns directly, so the question about deleting for good is not added to this
            // message.
            return SafetyText(langCode, kLineTrashMoveFailed, fill);
        case TrashFault::DiskFull:
            line = kLineTrashDiskFull;
            break;
        case TrashFault::Broken:
            switch (outcome.broken) {
                case TrashBreak::NotAFolder:
                    line = kLineTrashNotAFolder;
                    break;
                case TrashBreak::DanglingLink:
                    line = kLineTrashDanglingLink;
                    break;
                case TrashBreak::NotWritable:
                    line = kLineTrashNotWritable;
                    break;
                case TrashBreak::NoFreeName:
                    line = kLineTrashNoFreeName;
                    break;
                case TrashBreak::None:
                case TrashBreak::Failed:
                    line = kLineTrashFailed;
                    break;
            }
            break;
    }
    return SafetyText(langCode, line, fill) + " " + SafetyText(langCode, kLineDeleteForGood);
}

std::string ProgramFolderErrorText(const std::string& langCode, const desktop::ProgramFolderError& error) {
    using desktop::ProgramFolderFault;
    int line = kLineFolderFailed;
    switch (error.fault()) {
        case ProgramFolderFault::NoHome:
            line = kLineNoHome;
            break;
        case ProgramFolderFault::IsAFile:
            line = kLineFolderIsAFile;
            break;
        case ProgramFolderFault::DanglingLink:
            line = kLineFolderDanglingLink;
            break;
        case ProgramFolderFault::NotOwned:
            line = kLineFolderNotOwned;
            break;
        case ProgramFolderFault::OthersWrite:
            line = kLineFolderOthersWrite;
            break;
        case ProgramFolderFault::DiskFull:
            line = kLineFolderDiskFull;
            break;
        case ProgramFolderFault::Failed:
            line = kLineFolderFailed;
            break;
    }
    // The folder is %1, the other path %2 and the reason %3. An empty result is possible when the
    // table has no such line; RunProgram then shows the error's own words.
    return SafetyText(langCode, line, {error.folder(), error.other(), error.reason()});
}

}  // namespace shell
