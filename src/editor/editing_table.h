// SPDX-License-Identifier: GPL-3.0-or-later
// The editing table (editing.<language>.lang), line numbers from 1: the texts of undo and
// redo, of the question before a change is lost, and of the EPA 1.0 cell rule.
#pragma once

namespace editor {

constexpr int kEditingTableLines = 30;
constexpr int kEditingTableBuffer = 300;

constexpr int kLineSaveChanges = 1;  // the question before a changed picture is replaced or closed
constexpr int kLineAnswerSave = 2;
constexpr int kLineAnswerDiscard = 3;
constexpr int kLineAnswerCancel = 4;
constexpr int kLineChangedMark = 5;  // shown while the picture has changes not saved
constexpr int kLineUndo = 6;         // tooltips of the undo and redo buttons
constexpr int kLineRedo = 7;
constexpr int kLineFitCells = 8;      // the command that mends the marked cells
constexpr int kLineBrokenCells = 9;   // the count of cells that break the rule, before the number
constexpr int kLineSaveRefused = 10;  // Save as EPA 1.0 refused: %1 is the count
constexpr int kLineFitCellsTip = 11;
constexpr int kLineNoBrokenCells = 12;  // the count when every cell keeps the rule
// Tooltips of the tool panel.
constexpr int kLinePencilTip = 13;
constexpr int kLinePickerTip = 14;
constexpr int kLineCellGridTip = 15;
constexpr int kLineFloodFillTip = 16;
constexpr int kLineZoomTip = 17;
constexpr int kLineCellFillTip = 18;
constexpr int kLineBrushTip = 19;
constexpr int kLineColorGridTip = 20;
constexpr int kLineHelpTip = 21;
constexpr int kLineFittedToEpa1 = 22;  // Save as EPA 1.0 of a picture in its own palette

}  // namespace editor
