// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures dropped on the logo list become logos of the listed folder.
#include "library/logo_import.h"
#include "library/main_window.h"

namespace library {

void MainWindow::AddDroppedPictures(const std::vector<std::string>& paths) {
    const std::string folder = listedFolder_;
    const logo::LogoFormat kind = LibraryKind();
    // No folder listed, or no logo kind to make: the list shows nothing a drop could join.
    if (folder.empty() || kind == logo::LogoFormat::None) return;
    std::string added;
    bool unreadable = false;
    std::vector<ImportResult> converted;
    for (const std::string& path : paths) {
        const ImportResult r = ImportLogoFile(LibraryRoot(), folder, path, kind, Sources::AnyPicture);
        if (r.outcome == Imported::Added) added = r.name;
        if (r.outcome == Imported::Unreadable || r.outcome == Imported::NotALogo) unreadable = true;
        if (r.Converted()) converted.push_back(r);
    }
    FillLogoList(folder);
    SelectLogoEntry(added);
    if (unreadable) ShowMessage(logo::kMsgPictureUnreadable);
    for (const ImportResult& r : converted) TellConverted(r);
}

}  // namespace library
