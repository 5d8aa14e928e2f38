// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/floppy_check.h"

#include <filesystem>
#include <set>
#include <system_error>

#include "desktop/paths.h"

namespace setup {

namespace {

// Works out what a floppy still lacks by comparing the file names in drive A:'s folder with the
// names its boot needs. FloppyNames collects them through Upper, and MissingOnFloppy looks up
// upper-case constants in that set, so any name added here must be in upper case too. Only names
// are compared, not contents.
std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// The names of the files on drive A:, in upper case.
std::set<std::string> FloppyNames() {
    std::set<std::string> names;
    // With the error code, a folder that cannot be opened gives an empty set instead of an
    // exception, so everything needed is then reported missing.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(desktop::DriveAFolder(), ec))
        if (e.is_regular_file(ec)) names.insert(Upper(e.path().filename().string()));
    return names;
}

// Same order as the table in FlashTools, since one list position indexes both.
constexpr const char* kFlashPrograms[] = {"UNIFLASH.EXE", "AWDFL808.EXE", "AWDFL800.EXE", "AWDFL761.EXE",
                                          "AWDFL753.EXE"};

}  // namespace

std::string FlashProgramFile(int index) {
    if (index < 0 || index >= static_cast<int>(std::size(kFlashPrograms))) return "";
    return kFlashPrograms[index];
}

std::vector<std::string> MissingOnFloppy(bool flash, int toolIndex) {
    const std::set<std::string> names = FloppyNames();
    const auto has = [&](const char* name) { return names.count(name) > 0; };
    std::vector<std::string> missing;
    if (flash) {
        const std::string program = FlashProgramFile(toolIndex);
        // A position outside the table gives an empty name and adds no entry.
        if (!program.empty() && !has(program.c_str())) missing.push_back(program);
    } else {
        if (!has("CBROM.EXE")) missing.push_back("CBROM.EXE");
        bool awardFlash = false;
        // Starts at 1 because entry 0, UNIFLASH.EXE, does not count as an Award flash program.
        for (int i = 1; i < static_cast<int>(std::size(kFlashPrograms)); ++i) awardFlash |= has(kFlashPrograms[i]);
        if (!awardFlash) missing.push_back(kNeedsAwardFlash);
    }
    // COMMAND.COM is required together with any one of the three kernel files; lacking either part
    // adds a single entry.
    if (!has("COMMAND.COM") || !(has("KERNEL.SYS") || has("IO.SYS") || has("IBMBIO.COM"))) missing.push_back(kNeedsDos);
    return missing;
}

}  // namespace setup
