// SPDX-License-Identifier: GPL-3.0-or-later
// Add logo: copying a logo file from anywhere into the current folder.
#include "desktop/file_operations.h"
#include "desktop/paths.h"
#include "library/library_files.h"
#include "library/main_window.h"
#include "logo/file_kind.h"

namespace library {

namespace {
constexpr const char* kAnyPictureFilter = "Pictures|*.epa;*.lay;*.bmp;*.png;*.jpg;*.jpeg;*.gif;*.webp;*.tif;*.tiff";

// The chosen file is of the kind this BIOS takes; an epaKind other than "1" or "2" takes none.
bool OfLibraryKind(const std::string& path, const std::string& epaKind) {
    const logo::LogoFormat wanted = shell::EpaKindFormat(epaKind);
    return wanted != logo::LogoFormat::None && logo::FileKind(desktop::MapPath(path)) == wanted;
}
}  // namespace

void MainWindow::AddLogoFile() {
    // No folder selected (or none at all): the copy would land in the library root.
    if (CurrentFolder().empty()) return;
    const logo::LogoFormat kind = shell::EpaKindFormat(state_.epaKind);
    openDialog.SetFilter(
        std::string(kind == logo::LogoFormat::Epa1 ? "EPA file|*.epa" : "LAY file(*.epa,*.lay)|*.epa;*.lay") + "|" +
        kAnyPictureFilter);
    if (openDialog.Execute(this)) {
        // A folder that is a link leading out takes no copy.
        const std::string dest =
            LibraryLogoPath(LibraryRoot(), CurrentFolder(), desktop::ExtractFileName(openDialog.FileName()));
        if (!OfLibraryKind(openDialog.FileName(), state_.epaKind)) {
            // Any other picture becomes a logo of this BIOS's kind, as a dropped one does.
            if (kind == logo::LogoFormat::None)
                ShowMessage(kMsgWrongKind);
            else
                AddDroppedPictures({desktop::MapPath(openDialog.FileName())});
            return;
        }
        if (!dest.empty()) desktop::CopyFile(openDialog.FileName(), dest, false);
        FillLogoList(CurrentFolder());
    }
    if (!openDialog.FileName().empty() && OfLibraryKind(openDialog.FileName(), state_.epaKind)) {
        const QString name = QString::fromStdString(desktop::ExtractFileName(openDialog.FileName()));
        for (int i = 0; i < logoList->count(); ++i) {
            if (logoList->item(i)->text() == name) {
                logoList->setCurrentItem(logoList->item(i));
                logoList->setFocus();
            }
        }
    }
}

}  // namespace library
