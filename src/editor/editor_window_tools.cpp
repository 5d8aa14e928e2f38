// The editor's drawing tools: zoom, cell grid, the tool buttons and the brush sizes.
#include "editor/editor_window.h"

#include "look/flat_controls.h"

namespace editor {

void EditorWindow::FlatButton6Click() {
    zoomUntouched_ = false;
    if (!Drawing()) return;
    if (Drawing()->NormalView()) Drawing()->ZoomIn();
    else Drawing()->ZoomOut();
}

void EditorWindow::FlatButton5Click() {
    if (!Drawing() || !Drawing()->Zoomed()) return;
    Drawing()->DrawCellGrid();
    FlatButton9->SetEnabled(false);
}

void EditorWindow::ChooseTool(shell::DrawTool tool) {
    if (shell::DrawingSurface* drawing = Drawing()) drawing->SetTool(tool);
}

void EditorWindow::FlatButton4Click() { ChooseTool(shell::DrawTool::Pencil); }
void EditorWindow::FlatButton7Click() { ChooseTool(shell::DrawTool::CellFill); }
void EditorWindow::FlatButton9Click() { ChooseTool(shell::DrawTool::FloodFill); }
void EditorWindow::FlatButton10Click() { ChooseTool(shell::DrawTool::Picker); }
void EditorWindow::FlatRadioButtonClick(int brushSize) {
    if (shell::DrawingSurface* drawing = Drawing()) drawing->SetBrushSize(brushSize);
}

}  // namespace editor
