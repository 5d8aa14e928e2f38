// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures dropped on the logo list become logos of the listed folder.
#include <QFileInfo>

#include "desktop/file_operations.h"
#include "desktop/paths.h"
#include "files/file_io.h"
#include "library/library_files.h"
#include "library/main_window.h"
#include "logo/epa1.h"
#include "logo/epa2.h"
#include "logo/file_kind.h"
#include "shell/outside_pictures.h"

namespace library {

namespace {

// The logo file made of the picture at `path`: a logo of the wanted kind as it is, any other
// picture fitted. Empty when it cannot be read.
std::vector<std::uint8_t> LogoBytes(const std::string& path, logo::LogoFormat kind, const std::string& epaKind) {
    std::vector<std::uint8_t> bytes;
    std::uint64_t length = 0;
    if (logo::FileKind(path) == kind) {
        constexpr std::size_t kLogoLimit = 1u << 20;  // far above either format's size
        if (files::ReadRegularFile(path, kLogoLimit, bytes, length) == files::ReadError::None && bytes.size() == length)
            return bytes;
        return {};
    }
    const shell::OutsidePicture opened = shell::ReadOutsidePicture(path, shell::PictureFitFor(epaKind));
    if (!opened.picture) return {};
    return kind == logo::LogoFormat::Epa1 ? logo::EncodeEpa1(*opened.picture).bytes : logo::EncodeEpa2(*opened.picture);
}

}  // namespace

void MainWindow::AddDroppedPictures(const std::vector<std::string>& paths) {
    const std::string folder = listedFolder_;
    const logo::LogoFormat kind = LibraryKind();
    // No folder listed, or no logo kind to make: the list shows nothing a drop could join.
    if (folder.empty() || kind == logo::LogoFormat::None) return;
    const std::string extension = kind == logo::LogoFormat::Epa1 ? ".epa" : ".lay";
    std::string added;
    bool unreadable = false;
    for (const std::string& path : paths) {
        const std::vector<std::uint8_t> bytes = LogoBytes(path, kind, state_.epaKind);
        if (bytes.empty()) {
            unreadable = true;
            continue;
        }
        const std::string stem = QFileInfo(QFile::decodeName(path.c_str())).completeBaseName().toStdString();
        // NAME, then NAME-2, NAME-3, ...: a file already there (in any letter case) stays.
        for (int n = 1; n < 10000; ++n) {
            const std::string name = (n == 1 ? stem : stem + "-" + std::to_string(n)) + extension;
            // A name or a folder that leads out of the library takes nothing.
            const std::string target = LibraryLogoPath(LibraryRoot(), folder, name);
            if (target.empty()) break;
            if (desktop::FileExists(target)) continue;
            const files::WriteError error = files::ReplaceFile(desktop::MapPath(target), bytes, {.noReplace = true});
            if (error == files::WriteError::Exists) continue;
            if (error == files::WriteError::None) added = name;
            break;
        }
    }
    FillLogoList(folder);
    for (int i = 0; !added.empty() && i < logoList->count(); ++i) {
        if (logoList->item(i)->text() == QString::fromStdString(added)) {
            logoList->setCurrentItem(logoList->item(i));
            logoList->setFocus();
        }
    }
    if (unreadable) ShowMessage(logo::kMsgPictureUnreadable);
}

}  // namespace library
