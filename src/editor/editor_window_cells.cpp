// SPDX-License-Identifier: GPL-3.0-or-later
// The EPA 1.0 cell rule while drawing: the broken cells marked and counted after every change,
// Save refused while there are any, and "Fit cells" to mend them all at once.
#include <string>

#include "editor/editing_table.h"
#include "editor/editor_window.h"
#include "fit/cell_mend.h"
#include "pictures/picture_image.h"
#include "shell/lang_table.h"
#include "shell/program_state.h"

namespace editor {

namespace {

std::vector<int> BrokenCellsOf(const QImage& picture) {
    if (picture.isNull()) return {};
    return fit::BrokenCells(pictures::FromQImage(picture));
}

}  // namespace

void EditorWindow::CheckCells() {
    if (!Drawing()) return;
    // A picture in its own palette goes to EPA 1.0 fitted whole: its cells are not the file's.
    const bool epa1 = TargetFormat() == logo::LogoFormat::Epa1 && !OwnPalette();
    brokenCells_ = epa1 ? BrokenCellsOf(Drawing()->NormalPicture()) : std::vector<int>();
    const std::string count =
        brokenCells_.empty()
            ? (epa1 && !Drawing()->NormalPicture().isNull() ? editing_[kLineNoBrokenCells - 1] : std::string())
            : editing_[kLineBrokenCells - 1] + std::to_string(brokenCells_.size());
    Drawing()->ShowBrokenCells(brokenCells_, count, editing_[kLineFitCells - 1], !brokenCells_.empty());
}

bool EditorWindow::RefuseBrokenCells() {
    if (!Drawing() || OwnPalette()) return false;
    const std::vector<int> cells = BrokenCellsOf(Drawing()->NormalPicture());
    if (cells.empty()) return false;
    brokenCells_ = cells;
    Drawing()->ShowBrokenCells(cells, editing_[kLineBrokenCells - 1] + std::to_string(cells.size()),
                               editing_[kLineFitCells - 1], true);
    ShowMessageText(shell::Fill(editing_[kLineSaveRefused - 1], {std::to_string(cells.size())}));
    return true;
}

void EditorWindow::FitCells() {
    if (!Drawing() || Drawing()->NormalPicture().isNull()) return;
    const logo::Picture picture = pictures::FromQImage(Drawing()->NormalPicture());
    const std::vector<int> cells = fit::BrokenCells(picture);
    if (cells.empty()) return;
    Drawing()->SetNormalPicture(pictures::ToQImage(fit::MendCells(picture, cells)));
    PictureEdited();
}

}  // namespace editor
