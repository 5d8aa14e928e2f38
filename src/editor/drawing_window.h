// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing window: the document picture in its normal view (136×126) and its three times
// zoomed copy (408×378), in which the tools draw.
#pragma once

#include <QImage>
#include <QRect>

#include <vector>

#include "look/form.h"
#include "shell/window_links.h"

namespace look {
class FlatButton;
class FlatPanel;
class ImageBox;
class Label;
}  // namespace look
namespace editor {

class BoardViewPopup;
class SurfaceMarks;

class DrawingWindow : public look::Form, public shell::DrawingSurface {
    Q_OBJECT
public:
    explicit DrawingWindow(shell::Program& program);

    // Offers the drawing surface to the editor.
    shell::WindowLinks Offers() { return {.drawing = this}; }
    // The editor, through the program's links (null when none is made).
    shell::DrawingHost* Editor() const;

    // The two views. Each copy runs in one step, so no other command can start halfway.
    void ZoomIn() override;
    void ZoomOut() override;
    bool NormalView() const override { return normalView_; }
    bool Zoomed() const override { return !normalView_; }
    // A tool has changed the zoomed picture since it was last built (the cell grid does not
    // count: it never reaches the picture).
    bool ZoomedDrawnOn() const override { return zoomedDrawnOn_; }

    // The document (the normal view's picture) and the zoomed picture.
    const QImage& NormalPicture() const override;
    // Takes any image as it is; a null image is the empty picture of a failed read.
    void SetNormalPicture(const QImage& picture) override;
    const QImage& ZoomedPicture() const;
    // The pictures keep the code colours; both views paint them in the palette's.
    void SetPalette(const logo::Epa2Palette& palette) override;
    const logo::Epa2Palette& Palette() const { return palette_; }

    // Shows the window and brings it to the front; closes it.
    void ShowWindow() override;
    void CloseWindow() override { Close(); }

    // The tool the editor's buttons chose, the pencil's size, and the stroke in progress.
    void SetTool(shell::DrawTool tool) override { tool_ = tool; }
    void SetBrushSize(int size) override { brushSize_ = size; }
    shell::DrawTool Tool() const { return tool_; }
    int BrushSize() const { return brushSize_; }
    bool Stroking() const { return stroking_; }

    // The cells that break the EPA 1.0 rule, outlined in both views, and below the picture
    // their count and "Fit cells"; the strip shows only while it has a text.
    void ShowBrokenCells(const std::vector<int>& cells, const std::string& countText, const std::string& fitCaption,
                         bool offerFit) override;
    const std::vector<int>& BrokenCellMarks() const;
    QWidget* ShortcutWindow() override { return this; }

    // Frames red, white, red around a refused character cell, drawn on the window's own
    // surface over the zoomed view; gone when that part of the window is painted again.
    void MarkCell(int column, int row) override;
    // The outlines now showing, in window coordinates (for tests).
    std::vector<QRect> CellMarks() const;

    // Handlers.
    void ShowZoomInHint();
    void UseTool(Qt::MouseButton button, QPoint pos);
    void ContinueStroke(Qt::MouseButtons buttons, QPoint pos);
    void EndStroke(Qt::MouseButton button, QPoint pos);

    // The cell grid over the zoomed view, on or off: painted above the picture, never into it.
    void ToggleCellGrid() override;
    bool CellGridShown() const;

    QWidget* ZoomedPictureWidget() const;

    look::FlatButton* closeButton = nullptr;
    look::FlatButton* minimiseButton = nullptr;
    look::FlatButton* boardViewButton = nullptr;  // "As the board shows it", on and off
    BoardViewPopup* boardView = nullptr;
    look::ImageBox* normalPictureBox = nullptr;
    look::ImageBox* zoomedPictureBox = nullptr;
    look::FlatPanel* cellStripPanel = nullptr;
    look::Label* brokenCellsLabel = nullptr;
    look::FlatButton* fitCellsButton = nullptr;

    static constexpr int kNormalClientWidth = 154;
    static constexpr int kNormalClientHeight = 130;
    static constexpr int kZoomedClientWidth = 426;
    static constexpr int kZoomedClientHeight = 382;
    // The zoom steps: 1 is the normal view, the others the zoomed view shown so many times
    // the logo's size (3, the designed one, after ZoomIn).
    static constexpr int kZoomSteps[] = {1, 2, 3, 4, 6, 8};
    int Zoom() const;
    // Shows the zoom `zoom` with the logo point at `keep` (window coordinates) kept under it.
    void SetZoom(int zoom, QPoint keep);
    // One zoom step up (direction > 0) or down, about `keep`; without it, about the pointer
    // over the picture or else the picture's middle.
    void ZoomStep(int direction, QPoint keep);
    void ZoomStep(int direction) override;
    // The strip below the picture with the cell rule's count and "Fit cells".
    static constexpr int kCellStripHeight = 38;

    // The stroke, fill and pasted picture reach the document at once.
    void SyncNormalFromZoomed();

protected:
    void FormCreate() override;
    void FormClose() override;
    void FormDeactivate() override;
    void PaintBackground(QPainter& painter) override;
    void hideEvent(QHideEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    // Ctrl and the wheel: one zoom step about the pointer.
    void wheelEvent(QWheelEvent* event) override;
    // Picture files dropped here open in the editor.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void MakeRegion();
    // The window's size for the view showing, with the cell strip when it has a text.
    void FitWindowToView();
    void PlaceCellStrip();
    // The window's size for the view showing, the cell strip left out.
    QSize ViewSize() const;
    QSize CellOnScreen() const;
    // A point of the zoomed picture as the tools take it at the zoom showing.
    QPoint AtZoom(QPoint zoomed) const;
    // Repaints part of the zoomed view; marks lying there are gone afterwards.
    void ZoomedChanged(QRect area);
    // The same for what a tool drew.
    void ZoomedDrawn(QRect area);

    shell::Program& program_;
    bool normalView_ = true;
    shell::DrawTool tool_ = shell::DrawTool::None;  // never reset once chosen
    int brushSize_ = 3;
    bool stroking_ = false;
    QPoint strokeAt_;  // where the stroke's last square was
    bool zoomedDrawnOn_ = false;
    SurfaceMarks* marks_ = nullptr;
    bool cellStrip_ = false;
    int zoom_ = 3;  // of the zoomed view
    logo::Epa2Palette palette_ = logo::kCodeColors;
};

}  // namespace editor
