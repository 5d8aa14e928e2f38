// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's drawing tools: zoom, cell grid, the tool buttons and the brush sizes.
#include "editor/editor_window.h"

#include "look/flat_controls.h"

namespace editor {

namespace {
// Passes the tool buttons' commands on to the drawing window, which may not exist yet, so each
// call checks for it first. Choosing a tool goes through ChooseTool, which sets the tool and then
// recolours the four tool buttons, so that just the current one stands out.
const QColor kCurrentToolColor(0, 0, 128);
const QColor kCurrentToolLit(0, 0, 176);  // with the pointer over it
}  // namespace

void EditorWindow::ToggleZoom() {
    // Cleared before the window check, so the user's touch counts even with no drawing window.
    zoomUntouched_ = false;
    if (!Drawing()) return;
    if (Drawing()->NormalView())
        Drawing()->ZoomIn();
    else
        Drawing()->ZoomOut();
}

void EditorWindow::ZoomStep(int direction) {
    zoomUntouched_ = false;
    if (Drawing()) Drawing()->ZoomStep(direction);
}

void EditorWindow::ShowCellGrid() {
    if (Drawing()) Drawing()->ToggleCellGrid();
}

// The buttons are recoloured even when there is no drawing window to take the tool.
void EditorWindow::ChooseTool(shell::DrawTool tool) {
    if (shell::DrawingSurface* drawing = Drawing()) drawing->SetTool(tool);
    // The current tool's button stays navy, as it is while pressed.
    const std::pair<look::FlatButton*, shell::DrawTool> buttons[] = {{pencilButton, shell::DrawTool::Pencil},
                                                                     {cellFillButton, shell::DrawTool::CellFill},
                                                                     {floodFillButton, shell::DrawTool::FloodFill},
                                                                     {pickerButton, shell::DrawTool::Picker}};
    for (const auto& [button, its] : buttons) {
        look::FlatButtonColors colors = button->Colors();
        // A default-made set gives the normal colours, to which a button returns when its tool is
        // no longer current.
        const look::FlatButtonColors plain;
        // Just three fields are replaced; the button's other colours stay as they were.
        colors.color = its == tool ? kCurrentToolColor : plain.color;
        colors.colorFocused = its == tool ? kCurrentToolLit : plain.colorFocused;
        colors.colorBorder = its == tool ? plain.colorHighLight : plain.colorBorder;
        button->SetColors(colors);
    }
}

void EditorWindow::ChoosePencil() { ChooseTool(shell::DrawTool::Pencil); }
void EditorWindow::ChooseCellFill() { ChooseTool(shell::DrawTool::CellFill); }
void EditorWindow::ChooseFloodFill() { ChooseTool(shell::DrawTool::FloodFill); }
void EditorWindow::ChoosePicker() { ChooseTool(shell::DrawTool::Picker); }
void EditorWindow::ChooseBrushSize(int brushSize) {
    if (shell::DrawingSurface* drawing = Drawing()) drawing->SetBrushSize(brushSize);
}

}  // namespace editor
