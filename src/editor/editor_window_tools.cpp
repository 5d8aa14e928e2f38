// The editor's drawing tools: zoom, cell grid, the tool buttons and the brush sizes.
#include "editor/editor_window.h"

#include "look/flat_controls.h"

namespace editor {

void Tkonwerter::FlatButton6Click() {
    zoomUntouched_ = false;
    if (!DrawingWindow()) return;
    if (DrawingWindow()->NormalView()) DrawingWindow()->ZoomIn();
    else DrawingWindow()->ZoomOut();
}

void Tkonwerter::FlatButton5Click() {
    if (!DrawingWindow() || !DrawingWindow()->Zoomed()) return;
    DrawingWindow()->DrawCellGrid();
    FlatButton9->SetEnabled(false);
}

void Tkonwerter::ChooseTool(shell::DrawTool tool) {
    if (shell::DrawingSurface* drawing = DrawingWindow()) drawing->SetTool(tool);
}

void Tkonwerter::FlatButton4Click() { ChooseTool(shell::DrawTool::Pencil); }
void Tkonwerter::FlatButton7Click() { ChooseTool(shell::DrawTool::CellFill); }
void Tkonwerter::FlatButton9Click() { ChooseTool(shell::DrawTool::FloodFill); }
void Tkonwerter::FlatButton10Click() { ChooseTool(shell::DrawTool::Picker); }
void Tkonwerter::FlatRadioButtonClick(int brushSize) {
    if (shell::DrawingSurface* drawing = DrawingWindow()) drawing->SetBrushSize(brushSize);
}

}  // namespace editor
