// SPDX-License-Identifier: GPL-3.0-or-later
// The boot screen the preview shows: the selected logo file as the board draws it, by the
// rules of the read-out BIOS image when there is one, the common rules otherwise.
#include <cstdint>
#include <vector>

#include "desktop/paths.h"
#include "files/file_io.h"
#include "library/bios_image_acceptance.h"
#include "library/library_files.h"
#include "library/main_window.h"
#include "pictures/picture_image.h"
#include "screen/board_rules.h"
#include "screen/boot_screen.h"
#include "shell/program_state.h"

namespace library {

namespace {

// A 2048x2048 AWBM picture in 256 colours is the largest logo.
constexpr std::size_t kLogoReadLimit = (std::size_t{1} << 22) + 1024;

bool ReadWhole(const std::string& path, std::size_t limit, std::vector<std::uint8_t>& bytes) {
    std::uint64_t length = 0;
    return !path.empty() && files::ReadFilePrefix(desktop::MapPath(path), limit, bytes, length) &&
           length == bytes.size();
}

}  // namespace

QImage MainWindow::BootScreenPicture() const {
    const screen::BoardRules rules =
        screen::RulesForBiosFile(desktop::MapPath(desktop::ProgramFolder() + kReadOutImage));
    std::vector<std::uint8_t> logo;
    const std::string path = LibraryLogoPath(LibraryRoot(), state_.selectedLogoFolder, state_.selectedLogoFile);
    if (ReadWhole(path, kLogoReadLimit, logo)) {
        const screen::Rendered rendered = screen::RenderLogoFile(logo.data(), logo.size(), rules);
        if (rendered.screen) return pictures::ToQImage(rendered.screen->picture);
    }
    // No file to read (deleted since): the preview box's picture as its kind's writer saves it.
    const screen::BootScreen shown =
        screen::RenderPicture(pictures::FromQImage(previewPicture_), shell::EpaKindFormat(state_.epaKind), rules);
    return pictures::ToQImage(shown.picture);
}

}  // namespace library
