// SPDX-License-Identifier: GPL-3.0-or-later
// Deleting a logo or a folder: what went to the trash is said, with an Undo that puts it
// back; a folder that keeps other files says why it stays.
#include <QFileInfo>

#include <algorithm>
#include <filesystem>

#include "desktop/paths.h"
#include "files/file_io.h"
#include "library/library_files.h"
#include "library/main_window.h"
#include "logo/picture.h"
#include "shell/library_table.h"

namespace library {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kNamesShown = 6;

// "a.epa, b.epa, c.epa", the first few of a long list and then "...".
std::string NameList(const std::vector<std::string>& names) {
    std::string out;
    for (std::size_t i = 0; i < names.size() && i < kNamesShown; ++i) out += (i ? ", " : "") + names[i];
    if (names.size() > kNamesShown) out += ", ...";
    return out;
}

std::string FileName(const std::string& linuxPath) { return fs::path(linuxPath).filename().string(); }

QImage BlackThumbnail() {
    QImage image(logo::kWidth, logo::kHeight, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

}  // namespace

void MainWindow::DeleteLogo() {
    if (state_.selectedLogoFile.empty()) return;
    const std::string folder = state_.selectedLogoFolder;
    const std::string file = state_.selectedLogoFile;
    std::vector<TrashedEntry> trashed;
    RemoveLibraryLogo(LibraryRoot(), folder, file, AskForGood(), &trashed);
    FillLogoList(CurrentFolder());
    std::vector<std::uint8_t> bytes;
    std::uint64_t length = 0;
    // Read without blocking: a fifo in its place gives nothing.
    files::ReadRegularFile(desktop::MapPath(LibraryRoot() + "default.bmp"), std::size_t{1} << 20, bytes, length);
    QImage picture = QImage::fromData(bytes.data(), static_cast<int>(bytes.size()), "BMP");
    if (picture.isNull()) picture = BlackThumbnail();  // a missing or unreadable default.bmp
    SetPreviewPicture(picture);
    if (!trashed.empty() && OfferUndo(shell::Fill(LibraryText(shell::kLineLogoTrashed), {file}), trashed)) {
        if (listedFolder_ == folder) {
            FillLogoList(folder);
            SelectLogoEntry(file);
        }
    }
}

void MainWindow::TellFolderDeleted(const std::string& folder, const std::vector<TrashedEntry>& trashed) {
    const std::string dir = desktop::MapPath(LibraryRoot() + folder);
    std::error_code ec;
    const bool stays = fs::is_directory(fs::symlink_status(dir, ec));
    std::vector<std::string> logos;
    for (const TrashedEntry& t : trashed)
        if (t.original != dir && FileName(t.original) != folder) logos.push_back(FileName(t.original));
    std::string text;
    // A folder stays when its logos went but other files keep it (not when the answer was no).
    if (stays && LibraryLogos(LibraryRoot(), folder, LibraryKind()).empty()) {
        std::vector<std::string> others;
        for (const auto& entry : fs::directory_iterator(dir, ec)) others.push_back(entry.path().filename().string());
        std::sort(others.begin(), others.end());
        if (!logos.empty())
            text = shell::Fill(LibraryText(shell::kLineFolderLogosTrashed), {folder, NameList(logos)}) + " ";
        text += shell::Fill(LibraryText(shell::kLineFolderStays), {folder, NameList(others)});
    } else if (!stays && !trashed.empty()) {
        text = logos.empty() ? shell::Fill(LibraryText(shell::kLineLogoTrashed), {folder})
                             : shell::Fill(LibraryText(shell::kLineFolderTrashed), {folder, NameList(logos)});
    }
    if (text.empty()) return;
    if (trashed.empty()) {
        if (program_.links.messages) program_.links.messages->ShowMessageText(text);
        return;
    }
    if (OfferUndo(text, trashed)) {
        FillFolderList();
        SelectFolderEntry(folder);
        FillLogoList(CurrentFolder());
    }
}

bool MainWindow::OfferUndo(const std::string& text, const std::vector<TrashedEntry>& trashed) {
    if (!program_.links.messages) return false;
    if (!program_.links.messages->ShowMessageWithChoice(text, LibraryText(shell::kLineUndo))) return false;
    const std::vector<std::string> notPutBack = PutBack(trashed);
    if (!notPutBack.empty())
        program_.links.messages->ShowMessageText(
            shell::Fill(LibraryText(shell::kLineNotPutBack), {NameList(notPutBack)}));
    return true;
}

}  // namespace library
