// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's drawing tools: zoom, cell grid, the tool buttons and the brush sizes.
#include "editor/editor_window.h"

#include "look/flat_controls.h"

namespace editor {

void EditorWindow::ToggleZoom() {
    zoomUntouched_ = false;
    if (!Drawing()) return;
    if (Drawing()->NormalView())
        Drawing()->ZoomIn();
    else
        Drawing()->ZoomOut();
}

void EditorWindow::ShowCellGrid() {
    if (!Drawing() || !Drawing()->Zoomed()) return;
    Drawing()->DrawCellGrid();
    floodFillButton->SetEnabled(false);
}

void EditorWindow::ChooseTool(shell::DrawTool tool) {
    if (shell::DrawingSurface* drawing = Drawing()) drawing->SetTool(tool);
}

void EditorWindow::ChoosePencil() { ChooseTool(shell::DrawTool::Pencil); }
void EditorWindow::ChooseCellFill() { ChooseTool(shell::DrawTool::CellFill); }
void EditorWindow::ChooseFloodFill() { ChooseTool(shell::DrawTool::FloodFill); }
void EditorWindow::ChoosePicker() { ChooseTool(shell::DrawTool::Picker); }
void EditorWindow::ChooseBrushSize(int brushSize) {
    if (shell::DrawingSurface* drawing = Drawing()) drawing->SetBrushSize(brushSize);
}

}  // namespace editor
