// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's history: undo and redo, the mark of a changed picture, and "Save changes?"
// before a change could be lost.
#include "editor/editing_table.h"
#include "editor/editor_window.h"
#include "logo/colors.h"
#include "look/choice_box.h"
#include "look/color_grid.h"
#include "look/flat_controls.h"
#include "shell/help_page.h"

namespace editor {

namespace {
// Keeps the editor's picture, its document number and its palette in step with history_. Edits
// come in through PictureEdited, which offers the drawing window's picture to the history. Undo
// and Redo go the other way and hand the history's picture back to the drawing window. A change of
// state ends in UpdateCommands, which sets the buttons, caption and palette from the history. The
// answers here double as positions in the list AskSaveChanges offers, so the two orders must
// agree.
enum Answer { kSave = 0, kDiscard = 1, kCancel = 2 };
}  // namespace

// A step may lead back to an earlier document, so the file is looked up afresh from the history.
// An index out of range, a negative one included, falls back to entry 0, so documents_ must not be
// empty.
EditorWindow::DocumentFile& EditorWindow::CurrentFile() {
    const auto index = static_cast<std::size_t>(history_.Document());
    return documents_[index < documents_.size() ? index : 0];
}

// The drawing window must already show the new picture, since it is read from there. Earlier files
// stay in documents_, so undoing past this step finds the former file again by its number.
void EditorWindow::NewDocument(DocumentFile file, const logo::Epa2Palette& palette) {
    const QImage picture = Drawing() ? Drawing()->NormalPicture() : QImage();
    documents_.push_back(std::move(file));
    history_.Record(picture, static_cast<int>(documents_.size() - 1), palette);
    // Must follow Record: it marks the position that the new step has just made current.
    history_.MarkSaved();
    UpdateCommands();
}

void EditorWindow::PictureEdited() {
    if (!Drawing()) return;
    // Record gives false when nothing differs, and the commands are then left as they are.
    if (history_.Record(Drawing()->NormalPicture(), history_.Document())) UpdateCommands();
}

// The cell marks follow the stroke while it is drawn.
void EditorWindow::PictureChanging() { CheckCells(); }

void EditorWindow::Undo() {
    if (!history_.CanUndo() || !Drawing()) return;
    Drawing()->SetNormalPicture(history_.Undo());
    UpdateCommands();
}

void EditorWindow::Redo() {
    if (!history_.CanRedo() || !Drawing()) return;
    Drawing()->SetNormalPicture(history_.Redo());
    UpdateCommands();
}

void EditorWindow::UpdateCommands() {
    // The drawing window is made after the editor: its shortcuts come with the first change.
    if (Drawing() && !drawingShortcuts_) {
        MakeShortcuts(Drawing()->ShortcutWindow(), shell::HelpSection::Drawing);
        Drawing()->ShortcutWindow()->installEventFilter(this);
        drawingShortcuts_ = true;
    }
    const bool picture = Drawing() && !Drawing()->NormalPicture().isNull();
    saveButton->SetEnabled(picture);
    saveAsButton->SetEnabled(picture);
    undoButton->SetEnabled(history_.CanUndo());
    redoButton->SetEnabled(history_.CanRedo());
    changedLabel->setVisible(Changed());
    ShowPalette();
    ProposeBiosFormat();
    // Built from the constant each time, so the star cannot pile up.
    SetCaption(QString::fromUtf8(kCaption) + (Changed() ? " *" : ""));
    CheckCells();
}

void EditorWindow::ShowPalette() {
    const logo::Epa2Palette& palette = history_.Palette();
    if (Drawing()) Drawing()->SetPalette(palette);
    look::ColorGrid::Colors colors;
    for (int i = 0; i < logo::kCodeCount; ++i) {
        // The palette is indexed by colour code, the grid by its own order; GridIndexToCode joins
        // the two.
        const logo::Rgb c = palette[static_cast<std::size_t>(logo::GridIndexToCode(i))];
        colors[static_cast<std::size_t>(i)] = QColor(logo::Red(c), logo::Green(c), logo::Blue(c));
    }
    if (colors != colorGrid->GetColors()) colorGrid->SetColors(colors);
}

int EditorWindow::AskSaveChanges() {
    // Nothing to lose counts as kDiscard without a question, so a caller that must tell this from
    // a chosen discard has to ask Changed() as well.
    if (!Changed()) return kDiscard;
    const std::vector<std::string> answers = {editing_[kLineAnswerSave - 1], editing_[kLineAnswerDiscard - 1],
                                              editing_[kLineAnswerCancel - 1]};
    const int answer = look::AskChoice(this, editing_[kLineSaveChanges - 1], answers, kCancel);
    // A save that fails or is given up counts as Cancel, so the caller does not go on and lose the
    // picture.
    if (answer == kSave) return SaveDocument() ? kSave : kCancel;
    return answer == kDiscard ? kDiscard : kCancel;
}

// Discards nothing itself: after kDiscard the history still holds the changes.
bool EditorWindow::MayReplacePicture() { return AskSaveChanges() != kCancel; }

bool EditorWindow::AskToSaveChanges() {
    const int answer = AskSaveChanges();
    if (answer == kCancel) return false;
    // Changed() tells a real discard from a picture that had no changes, which stays as it is.
    if (answer == kDiscard && Changed()) {
        // Given up: the picture goes with its changes, so nothing can save it later by mistake.
        if (Drawing()) Drawing()->SetNormalPicture(QImage());
        history_.Reset(QImage());
        UpdateCommands();
    }
    return true;
}

}  // namespace editor
