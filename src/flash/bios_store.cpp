// SPDX-License-Identifier: GPL-3.0-or-later
#include "flash/bios_store.h"

#include <filesystem>
#include <system_error>

#include "bios/award_layout.h"
#include "bios/logo_modules.h"
#include "bios/module_scanner.h"
#include "files/file_io.h"

namespace flash {

namespace {

namespace fs = std::filesystem;

// Writes `bytes` as `folder/stem + extension`, or stem-2, stem-3, ... when taken: never over a
// file that is there. Empty when it cannot be written.
std::string WriteNew(const std::string& folder, const std::string& stem, const std::string& extension,
                     const std::vector<std::uint8_t>& bytes) {
    if (folder.empty()) return "";
    files::WriteOptions options;
    // The write itself reports a taken name as Exists, so no separate check for the file is
    // needed.
    options.noReplace = true;
    for (int n = 1; n < 1000; ++n) {
        // Stem "ABC" gives ABC.epa, then ABC-2.epa, up to ABC-999.epa.
        const std::string path = folder + "/" + stem + (n == 1 ? "" : "-" + std::to_string(n)) + extension;
        const files::WriteError e = files::ReplaceFile(path, bytes, options);
        if (e == files::WriteError::None) return path;
        // Other errors would most likely come back under the next name too, so the search ends
        // here.
        if (e != files::WriteError::Exists) return "";
    }
    return "";
}

}  // namespace

std::string KeepBackup(const std::vector<std::uint8_t>& image, const std::string& folder, const std::string& board,
                       const std::string& date) {
    // Errors from making or listing the folder are not reported here: a folder that cannot be
    // opened lists as empty, and WriteNew then gives the empty path.
    std::error_code ec;
    fs::create_directories(folder, ec);
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        // The cheap tests come first, so only .bin files of the right size are read. The match is
        // by content, not by name: the path returned may carry another board or date.
        if (!entry.is_regular_file(ec) || entry.file_size(ec) != image.size() || entry.path().extension() != ".bin")
            continue;
        std::vector<std::uint8_t> bytes;
        std::uint64_t length = 0;
        if (files::ReadRegularFile(entry.path().string(), image.size(), bytes, length) == files::ReadError::None &&
            bytes == image)
            return entry.path().string();
    }
    return WriteNew(folder, BoardFileName(board) + "-" + date, ".bin", image);
}

std::string BoardName(const std::string& firmwareFolder) {
    const auto text = [&](const char* name) {
        std::vector<std::uint8_t> bytes;
        std::uint64_t length = 0;
        files::ReadRegularFile(firmwareFolder + "/" + name, 200, bytes, length);
        // The kernel ends these values with a newline: "ABC\n" becomes "ABC". Spaces inside the
        // name stay.
        std::string t(bytes.begin(), bytes.end());
        while (!t.empty() && (t.back() == '\n' || t.back() == ' ')) t.pop_back();
        return t;
    };
    const std::string vendor = text("board_vendor"), name = text("board_name");
    return vendor.empty() ? name : name.empty() ? vendor : vendor + " " + name;
}

std::string BoardFileName(const std::string& board) {
    std::string name;
    for (char c : board) {
        // Plain ASCII ranges do not depend on the locale. Each byte of a multi-byte character
        // fails the test and becomes its own underscore.
        const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                          c == '_' || c == '-';
        // "A/B C" becomes "A_B_C". Characters past the 60th are dropped.
        if (name.size() < 60) name += safe ? c : '_';
    }
    while (!name.empty() && (name.front() == '.' || name.front() == '_')) name.erase(name.begin());
    // Leading dots would hide the file. A name such as "///" turns into "___", loses all of it and
    // ends as "bios".
    return name.empty() ? "bios" : name;
}

StoredImage StoreBiosImage(const std::vector<std::uint8_t>& image, const StorePaths& paths, const std::string& board,
                           const std::string& date) {
    StoredImage stored;
    // Layout and modules are all checked before the first write, so a refused image leaves the
    // disk as it was.
    const bios::AwardLayout layout = bios::ReadAwardLayout(image);
    if (!layout.ok()) {
        stored.error = layout.error;
        stored.notAnImage = true;
        return stored;
    }
    std::vector<bios::ModuleContent> contents;
    for (const bios::RowEntry& e : layout.row) {
        const bios::Decompressed d = bios::Decompress(image, e.module);
        if (!d.ok()) {
            stored.error = "module \"" + e.module.name + "\": " + d.error;
            stored.notAnImage = true;
            return stored;
        }
        // One entry for each row of the layout, in the same order; the logo search below uses one
        // index for both.
        contents.push_back(bios::DescribeContent(d.bytes));
    }
    const std::string format = bios::LogoFormat(contents);
    stored.epaKind = format == "EPA 1.0" ? "1" : format == "EPA 2.0" ? "2" : "";

    std::error_code ec;
    const std::string stem = BoardFileName(board);
    // The backup comes before the read-out image is replaced. If it fails, the previous read-out
    // image is still there.
    stored.backupPath = KeepBackup(image, paths.backupFolder, board, date);
    if (stored.backupPath.empty()) {
        stored.error = "the backup cannot be written into " + paths.backupFolder;
        return stored;
    }
    fs::create_directories(fs::path(paths.readOutImage).parent_path(), ec);
    // On failure here `backupPath` is already set while `ok` stays false.
    if (const files::WriteError e = files::ReplaceFile(paths.readOutImage, image); e != files::WriteError::None) {
        stored.error = paths.readOutImage + " cannot be written: " + files::WriteErrorText(e);
        return stored;
    }
    // The logo of the format the BIOS shows (an EPA 1.0 one where it holds both).
    std::vector<std::uint8_t> ownLogo;
    // Takes the first module of the wanted kind, and does not run at all when the image holds no
    // logo.
    for (std::size_t i = 0; i < contents.size() && !stored.epaKind.empty(); ++i) {
        const bool wanted = stored.epaKind == "1" ? contents[i].kind == bios::Content::Epa1Logo
                                                  : contents[i].kind == bios::Content::Epa2Logo;
        if (!wanted) continue;
        // Unpacked a second time, because the first pass kept only each module's description.
        ownLogo = bios::Decompress(image, layout.row[i].module).bytes;
        break;
    }
    // A logo that cannot be written is no error: `logoPath` stays empty and the image still counts
    // as stored.
    if (!ownLogo.empty() && !paths.logoFolder.empty())
        stored.logoPath = WriteNew(paths.logoFolder, stem, stored.epaKind == "1" ? ".epa" : ".lay", ownLogo);
    stored.ok = true;
    return stored;
}

}  // namespace flash
