// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/drawing_window.h"

#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHideEvent>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>

#include <algorithm>
#include <iterator>

#include "editor/board_view_popup.h"
#include "editor/tools.h"
#include "logo/colors.h"
#include "logo/messages_table.h"
#include "logo/picture.h"
#include "look/application.h"
#include "look/flat_controls.h"
#include "look/glyphs.h"
#include "look/image_box.h"
#include "shell/outside_pictures.h"
#include "shell/window_links.h"

namespace editor {

namespace {
// The pictures start 16 pixels from the left, which leaves a column for the close, minimise and
// board view buttons (12 wide at x 2). The client sizes in the header are built on this offset
// plus two pixels beyond the picture: 16 + 136 + 2 = 154 wide and 2 + 126 + 2 = 130 high.
constexpr int kViewLeft = 16;
constexpr int kViewTop = 2;
const QColor kBrokenCellColor(255, 128, 0);
}  // namespace

// The window's own surface above the pictures: what is drawn here (the frames of a refused
// cell) is not part of either picture and lasts until that part is painted again.
class SurfaceMarks : public QWidget {
public:
    struct Outline {
        QRect rect;
        QColor color;
    };

    // This widget lies over the picture boxes, so mouse events must pass through it or no press
    // would reach the tools. Without a background of its own the pictures stay visible beneath it.
    explicit SurfaceMarks(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setAttribute(Qt::WA_TranslucentBackground);
    }

    // Outlines are painted in the order they were added, so where they overlap the later one
    // shows. The repaint is limited to the rectangle that encloses the new ones.
    void Add(const std::vector<Outline>& outlines) {
        QRect area;
        for (const auto& o : outlines) {
            outlines_.push_back(o);
            area |= o.rect;
        }
        raise();
        update(area);
    }

    // Forgets the outlines that touch `area`; their places repaint without them.
    void Forget(QRect area) {
        QRect gone;
        // An outline goes as a whole even when `area` touches a single corner of it. Its full
        // rectangle is then repainted, so no piece of the frame stays behind.
        std::erase_if(outlines_, [&](const Outline& o) {
            if (!o.rect.intersects(area)) return false;
            gone |= o.rect;
            return true;
        });
        if (!gone.isEmpty()) update(gone);
    }
    // The rectangle reaches far beyond the largest view (8 times the logo is 1088 wide), so it
    // touches the outlines wherever they lie. Broken cells and the grid are left as they are.
    void Clear() { Forget(QRect(-10000, -10000, 20000, 20000)); }

    const std::vector<Outline>& Outlines() const { return outlines_; }

    // Broken cells, each a cell of `cellSize` from `origin` (window coordinates).
    void SetBrokenCells(const std::vector<int>& cells, QPoint origin, QSize cellSize) {
        // `cells` may be this object's own list, as when FitWindowToView passes BrokenCells() back
        // in. Assigning a vector to itself leaves it unchanged.
        broken_ = cells;
        origin_ = origin;
        cellSize_ = cellSize;
        update();
    }
    const std::vector<int>& BrokenCells() const { return broken_; }

    // The cell grid over the zoomed view (its top left at `origin`), while that view shows.
    void SetGrid(bool shown, QPoint origin) {
        // The setting is kept in the normal view too, where it paints nothing. A grid switched on
        // there appears at the next zoom in.
        grid_ = shown;
        gridOrigin_ = origin;
        update();
    }
    // The zoomed view's logo pixel, in window pixels.
    void SetZoom(int zoom) {
        zoom_ = zoom;
        update();
    }
    bool Grid() const { return grid_; }
    void SetZoomed(bool zoomed) {
        zoomed_ = zoomed;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (outlines_.empty() && broken_.empty() && !(grid_ && zoomed_)) return;
        QPainter painter(this);
        if (grid_ && zoomed_) {
            // On the first column and row of each cell's blocks, as the grid always lay.
            const int width = logo::kWidth * zoom_, height = logo::kHeight * zoom_;
            // Lines stay one window pixel thick at any zoom. The loops stop before the far edge,
            // so the picture's right and bottom sides get no closing line.
            for (int x = 0; x < width; x += logo::kCellWidth * zoom_)
                painter.fillRect(QRect(gridOrigin_.x() + x, gridOrigin_.y(), 1, height), QColor(kTeal));
            for (int y = 0; y < height; y += logo::kCellHeight * zoom_)
                painter.fillRect(QRect(gridOrigin_.x(), gridOrigin_.y() + y, width, 1), QColor(kTeal));
        }
        // Orange is none of the 16 logo colours, so a mark cannot pass for part of the picture.
        for (int cell : broken_) {
            // Cells are numbered row by row from 0: the remainder gives the column and the
            // quotient the row, so cell number kCellColumns is the first of the second row.
            const QRect r(origin_.x() + cellSize_.width() * (cell % logo::kCellColumns),
                          origin_.y() + cellSize_.height() * (cell / logo::kCellColumns), cellSize_.width(),
                          cellSize_.height());
            painter.setPen(QPen(kBrokenCellColor, 1));
            painter.setBrush(Qt::NoBrush);
            // With a one-pixel pen drawRect covers one pixel more than the rectangle's width and
            // height. Taking one off keeps the mark inside its own cell.
            painter.drawRect(r.adjusted(0, 0, -1, -1));
        }
        for (const auto& o : outlines_) {
            // The one-pixel border just inside the rectangle, as a frame outline.
            const QRect r = o.rect;
            painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), o.color);
            // QRect::bottom() is top + height - 1, the last row that still belongs to the
            // rectangle, and right() works alike. The border therefore stays inside the rectangle
            // that Forget repaints.
            painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), o.color);
            painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), o.color);
            painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), o.color);
        }
    }

private:
    std::vector<Outline> outlines_;
    std::vector<int> broken_;
    bool grid_ = false, zoomed_ = false;
    int zoom_ = kZoom;
    QPoint gridOrigin_;
    QPoint origin_;
    QSize cellSize_;
};

DrawingWindow::DrawingWindow(shell::Program& program) : program_(program) {
    SetCaption("rysunek");
    SetPosition(200, 100);
    SetMoveMode(look::MoveMode::MousePress);
    SetOutlineVisible(false);
    setAcceptDrops(true);

    closeButton = new look::FlatButton(this, QString(), 2, 4, 12, 16);
    closeButton->SetGlyph(look::MakeGlyph(look::Glyph::Cross, QSize(12, 16)));
    closeButton->SetColorBorder(QColor(255, 0, 0));
    closeButton->OnClick([this] { CloseWindow(); });

    minimiseButton = new look::FlatButton(this, QString(), 2, 24, 12, 16);
    minimiseButton->SetGlyph(look::MakeGlyph(look::Glyph::Bar, QSize(12, 16)));
    minimiseButton->SetColorBorder(QColor(255, 0, 0));
    minimiseButton->OnClick([this] { Minimise(); });

    boardView = new BoardViewPopup(program_, *this);
    boardViewButton = new look::FlatButton(this, QString(), 2, 44, 12, 16);
    boardViewButton->SetGlyph(look::MakeGlyph(look::Glyph::CellGrid, QSize(12, 16)));
    boardViewButton->SetColorBorder(QColor(255, 0, 0));
    boardViewButton->OnClick([this] { boardView->Toggle(); });

    normalPictureBox = new look::ImageBox(this, kViewLeft, kViewTop, kNormalWidth, kNormalHeight);
    zoomedPictureBox = new look::ImageBox(this, kViewLeft, kViewTop, kZoomedWidth, kZoomedHeight);
    zoomedPictureBox->hide();
    // The normal view takes no drawing: a click there just brings the hint to zoom in.
    connect(normalPictureBox, &look::ImageBox::Clicked, this, [this] { ShowZoomInHint(); });
    // AtZoom works in pixels of the three times picture. It turns the point into the one the tool
    // acts on before any of the three stroke handlers sees it.
    connect(zoomedPictureBox, &look::ImageBox::MouseDown, this,
            [this](Qt::MouseButton b, QPoint p) { UseTool(b, AtZoom(p)); });
    connect(zoomedPictureBox, &look::ImageBox::MouseMove, this,
            [this](Qt::MouseButtons b, QPoint p) { ContinueStroke(b, AtZoom(p)); });
    connect(zoomedPictureBox, &look::ImageBox::MouseUp, this,
            [this](Qt::MouseButton b, QPoint p) { EndStroke(b, AtZoom(p)); });

    // Black below the picture, so the texts read on the red window.
    cellStripPanel = new look::FlatPanel(this);
    cellStripPanel->SetBorderColor(QColor(0, 0, 0));
    cellStripPanel->hide();
    brokenCellsLabel = new look::Label(cellStripPanel, QString(), 3, 2);
    fitCellsButton = new look::FlatButton(cellStripPanel, QString(), 2, 17, 80, 18);
    // The editor is looked up at the click instead of being kept, because the link can be null and
    // can change after this window is made.
    fitCellsButton->OnClick([this] {
        if (shell::DrawingHost* editor = Editor()) editor->FitCells();
    });

    // Made last and raised, so that the marks lie above both picture boxes, which are siblings in
    // the same window. FitWindowToView later fits the widget to the real window size.
    marks_ = new SurfaceMarks(this);
    marks_->setGeometry(0, 0, kZoomedClientWidth, kZoomedClientHeight + kCellStripHeight);
    marks_->raise();

    SetWindowSize(kNormalClientWidth, kNormalClientHeight);
}

shell::DrawingHost* DrawingWindow::Editor() const { return program_.links.drawingHost; }

void DrawingWindow::FormCreate() {
    SetWindowSize(kNormalClientWidth, kNormalClientHeight);
    MakeRegion();
}

void DrawingWindow::MakeRegion() {
    // The shape follows the window size, so it has to be made again after each resize. The button
    // column ends in a slope from (0, 65) to (14, 79); the lowest button ends at y 60, just above
    // it. Below the slope the window starts at x 14.
    const int w = WindowWidth(), h = WindowHeight();
    SetRegion({{0, 0}, {w, 0}, {w, h}, {14, h}, {14, 79}, {0, 65}});
}

void DrawingWindow::PaintBackground(QPainter& painter) { painter.fillRect(rect(), QColor(255, 0, 0)); }

void DrawingWindow::ZoomIn() {
    if (shell::DrawingHost* editor = Editor()) editor->EnableFloodFill();
    normalView_ = false;
    // SetZoom relies on this: it calls ZoomIn first and then writes its own step over this value.
    zoom_ = kZoom;  // the designed zoomed view
    // One step: nothing else can run while the copy is half made.
    zoomedPictureBox->SetPicture(ZoomInCopy(normalPictureBox->Picture()));
    zoomedDrawnOn_ = false;
    marks_->Clear();
    zoomedPictureBox->show();
    normalPictureBox->hide();
    // Called once normalView_ and zoom_ hold their new values, since the window size, the marks
    // and the region are all worked out from them.
    FitWindowToView();
    marks_->raise();
}

void DrawingWindow::ZoomOut() {
    // In the normal view the zoomed picture may be an old copy. Without this return it would be
    // written over the document.
    if (normalView_) return;
    normalPictureBox->SetPicture(ZoomOutCopy(zoomedPictureBox->Picture()));
    zoomedDrawnOn_ = false;
    marks_->Clear();
    zoomedPictureBox->hide();
    normalPictureBox->show();
    normalView_ = true;
    FitWindowToView();
    if (shell::DrawingHost* editor = Editor()) editor->EnableFloodFill();
}

const QImage& DrawingWindow::NormalPicture() const { return normalPictureBox->Picture(); }

void DrawingWindow::SetNormalPicture(const QImage& picture) {
    // Images in another format are converted to 32-bit RGB, so the copies and tools meet one pixel
    // format. A null image passes through unconverted.
    normalPictureBox->SetPicture(picture.isNull() || picture.format() == QImage::Format_RGB32
                                     ? picture
                                     : picture.convertToFormat(QImage::Format_RGB32));
    // The zoomed view shows the new picture at once (undo, redo, a mend while zoomed).
    if (!normalView_) {
        zoomedPictureBox->SetPicture(ZoomInCopy(normalPictureBox->Picture()));
        zoomedDrawnOn_ = false;
        // This drops just the outlines of refused cells. The broken cell marks stay until
        // ShowBrokenCells brings a new list.
        marks_->Forget(QRect(-10000, -10000, 20000, 20000));
    }
}

void DrawingWindow::SetPalette(const logo::Epa2Palette& palette) {
    if (palette == palette_) return;
    palette_ = palette;
    look::ImageBox::ColorSwaps swaps;
    for (int code = 0; code < logo::kCodeCount; ++code) {
        const logo::Rgb from = logo::CodeToColor(code), to = palette[static_cast<std::size_t>(code)];
        // Codes whose colour is the same in both palettes are left out, so the standard palette
        // gives an empty list and the pictures are painted as stored.
        if (from != to)
            swaps.emplace_back(qRgb(logo::Red(from), logo::Green(from), logo::Blue(from)),
                               qRgb(logo::Red(to), logo::Green(to), logo::Blue(to)));
    }
    normalPictureBox->SetShownColors(swaps);
    zoomedPictureBox->SetShownColors(swaps);
    if (boardView->isVisible()) boardView->Refresh();
}

void DrawingWindow::SyncNormalFromZoomed() {
    // In the normal view the document is already the picture being shown, and copying back an
    // older zoomed picture would undo later changes to it.
    if (normalView_) return;
    normalPictureBox->SetPicture(ZoomOutCopy(zoomedPictureBox->Picture()));
}

void DrawingWindow::ShowBrokenCells(const std::vector<int>& cells, const std::string& countText,
                                    const std::string& fitCaption, bool offerFit) {
    brokenCellsLabel->SetCaption(QString::fromStdString(countText));
    fitCellsButton->SetCaption(QString::fromStdString(fitCaption));
    fitCellsButton->SetEnabled(offerFit);
    const bool strip = !countText.empty();
    cellStripPanel->setVisible(strip);
    // The window changes height just when the strip appears or goes, so a new count in a strip
    // already showing does not resize it.
    if (strip != cellStrip_) {
        cellStrip_ = strip;
        FitWindowToView();
    }
    // Set after the possible resize, because FitWindowToView puts the previous cells back with the
    // current cell size.
    marks_->SetBrokenCells(cells, QPoint(kViewLeft, kViewTop), CellOnScreen());
}

QPoint DrawingWindow::AtZoom(QPoint zoomed) const {
    // The designed 3x view keeps its snapping; at the other steps a press acts on the logo
    // pixel under the pointer: the centre of its block.
    if (zoom_ == kZoom) return zoomed;
    // Maps a coordinate to the middle of its block of three: 6, 7 and 8 all give 7. Integer
    // division rounds towards zero, so negative values need their own branch: -1 gives block -1
    // and the result -2. Without it -1 would land on 1, inside the picture.
    const auto block = [](int v) { return (v >= 0 ? v / kZoom : -((-v + kZoom - 1) / kZoom)) * kZoom + 1; };
    return {block(zoomed.x()), block(zoomed.y())};
}

int DrawingWindow::Zoom() const { return normalView_ ? 1 : zoom_; }

QSize DrawingWindow::CellOnScreen() const { return QSize(logo::kCellWidth * Zoom(), logo::kCellHeight * Zoom()); }

void DrawingWindow::SetZoom(int zoom, QPoint keep) {
    const auto step = std::find(std::begin(kZoomSteps), std::end(kZoomSteps), zoom);
    // A zoom that is not one of kZoomSteps, or that is already showing, changes nothing and leaves
    // the window where it is.
    if (step == std::end(kZoomSteps) || zoom == Zoom()) return;
    // The logo point under `keep` (window coordinates) stays under it: the window moves.
    const QPointF logoPoint = QPointF(keep - QPoint(kViewLeft, kViewTop)) / Zoom();
    // Taken before the zoom changes, while the window still has its old place.
    const QPoint global = mapToGlobal(keep);
    if (zoom == 1) {
        ZoomOut();
    } else {
        // From the normal view this makes the zoomed copy and sets zoom_ to 3, which is why the
        // wanted step is stored after it.
        if (normalView_) ZoomIn();
        zoom_ = zoom;
        FitWindowToView();
    }
    // Zoom() now returns the new step. Going from 3 to 6 with `keep` at (46, 32), the logo point
    // is (10, 10) and lies 60 pixels into the enlarged picture. If the point was at (500, 400) on
    // the screen, the window goes to (500 - 16 - 60, 400 - 2 - 60) = (424, 338).
    QPoint place = global - QPoint(kViewLeft, kViewTop) - (logoPoint * Zoom()).toPoint();
    // Its close and minimise buttons stay on the screen, even where the point cannot then stay.
    if (const QScreen* screen = this->screen()) {
        const QRect room = screen->availableGeometry();
        // Just the left and top are held, since the buttons stand in that corner. A large view may
        // run off the right or bottom of the screen.
        place.setX(std::max(place.x(), room.left()));
        place.setY(std::max(place.y(), room.top()));
    }
    move(place);
}

void DrawingWindow::ZoomStep(int direction) {
    // About the pointer when it is over the picture, else about the picture's middle.
    const QPoint pointer = mapFromGlobal(QCursor::pos());
    const QRect view(QPoint(kViewLeft, kViewTop), QSize(logo::kWidth, logo::kHeight) * Zoom());
    ZoomStep(direction, view.contains(pointer) ? pointer : view.center());
}

// Moves to the neighbour in kZoomSteps: up from 4 gives 6. Past either end, down from 1 or up from
// 8, nothing happens.
void DrawingWindow::ZoomStep(int direction, QPoint keep) {
    const int* at = std::find(std::begin(kZoomSteps), std::end(kZoomSteps), Zoom());
    if (at == std::end(kZoomSteps)) return;
    const int* next = direction > 0 ? at + 1 : at - 1;
    if (next < std::begin(kZoomSteps) || next >= std::end(kZoomSteps)) return;
    SetZoom(*next, keep);
}

void DrawingWindow::wheelEvent(QWheelEvent* event) {
    // Without Ctrl, or with a purely sideways turn, the event keeps its ordinary handling in Form.
    if (!(event->modifiers() & Qt::ControlModifier) || event->angleDelta().y() == 0) {
        Form::wheelEvent(event);
        return;
    }
    event->accept();
    // One event is one step whatever the size of its angle; the sign alone counts.
    ZoomStep(event->angleDelta().y() > 0 ? 1 : -1, mapFromGlobal(event->globalPosition().toPoint()));
}

const std::vector<int>& DrawingWindow::BrokenCellMarks() const { return marks_->BrokenCells(); }

void DrawingWindow::FitWindowToView() {
    // The one place where window size, region, marks, strip and board view are brought into line.
    // Call it after any change of normalView_, zoom_ or cellStrip_.
    marks_->SetZoomed(!normalView_);
    marks_->SetZoom(Zoom());
    // The zoomed picture (three times the logo) is shown at the zoom chosen.
    zoomedPictureBox->SetScale(zoom_, kZoom);
    zoomedPictureBox->resize(logo::kWidth * zoom_, logo::kHeight * zoom_);
    const QSize view = ViewSize();
    // The size must be set before the lines below, because the marks' geometry and the region are
    // read from the window.
    SetWindowSize(view.width(), view.height() + (cellStrip_ ? kCellStripHeight : 0));
    marks_->setGeometry(rect());
    MakeRegion();
    PlaceCellStrip();
    // The marks follow the view's cell size.
    marks_->SetBrokenCells(marks_->BrokenCells(), QPoint(kViewLeft, kViewTop), CellOnScreen());
    if (boardView) boardView->FollowDrawing();
}

QSize DrawingWindow::ViewSize() const {
    if (normalView_) return {kNormalClientWidth, kNormalClientHeight};
    // At zoom 3 this gives 16 + 408 + 2 = 426 by 2 + 378 + 2 = 382, the designed zoomed size; at
    // zoom 4 it gives 562 by 508.
    return {kViewLeft + logo::kWidth * zoom_ + 2, kViewTop + logo::kHeight * zoom_ + 2};
}

void DrawingWindow::PlaceCellStrip() {
    const int top = ViewSize().height();
    look::SetBounds(cellStripPanel, kViewLeft, top, logo::kWidth * Zoom(), kCellStripHeight - 2);
    // The caption's width plus 12, held between 80 and 132: a text of 60 pixels gives 80, one of
    // 90 gives 102, one of 150 gives 132. With its left margin of 2 the widest button still fits
    // the 136 pixels of the strip in the normal view.
    const int width =
        std::min(132, std::max(80, fitCellsButton->fontMetrics().horizontalAdvance(fitCellsButton->Caption()) + 12));
    look::SetBounds(fitCellsButton, 2, 17, width, 18);
}

const QImage& DrawingWindow::ZoomedPicture() const { return zoomedPictureBox->Picture(); }

QWidget* DrawingWindow::ZoomedPictureWidget() const { return zoomedPictureBox; }

void DrawingWindow::ToggleCellGrid() { marks_->SetGrid(!marks_->Grid(), QPoint(kViewLeft, kViewTop)); }

bool DrawingWindow::CellGridShown() const { return marks_->Grid(); }

void DrawingWindow::ShowWindow() {
    show();
    raise();
}

void DrawingWindow::MarkCell(int column, int row) {
    // For column 0, row 0 the cell runs from x 16 to 40 and from y 2 to 44. The outer red frame
    // lies one pixel outside it, the white one on its edge and the inner red one a pixel inside.
    const int l = kViewLeft + kZoomedCellWidth * column, t = kViewTop + kZoomedCellHeight * row;
    const int r = 40 + kZoomedCellWidth * column, b = 44 + kZoomedCellHeight * row;  // exclusive
    auto box = [](int left, int top, int right, int bottom) { return QRect(left, top, right - left, bottom - top); };
    const QColor red(255, 0, 0), white(255, 255, 255);
    marks_->Add(
        {{box(l - 1, t - 1, r + 1, b + 1), red}, {box(l, t, r, b), white}, {box(l + 1, t + 1, r - 1, b - 1), red}});
}

std::vector<QRect> DrawingWindow::CellMarks() const {
    std::vector<QRect> out;
    // One call of MarkCell adds three rectangles to this list, the outer frame first.
    for (const auto& o : marks_->Outlines()) out.push_back(o.rect);
    return out;
}

void DrawingWindow::ZoomedChanged(QRect area) {
    // An empty area means the tool changed no pixel, so marks and view stay as they are.
    if (area.isEmpty()) return;
    marks_->Forget(area.translated(kViewLeft, kViewTop));
    zoomedPictureBox->update(area);
}

void DrawingWindow::ZoomedDrawn(QRect area) {
    if (area.isEmpty()) return;
    zoomedDrawnOn_ = true;
    // The document is brought up to date here, before UseTool and ContinueStroke tell the editor,
    // so the editor finds the new pixels in NormalPicture().
    SyncNormalFromZoomed();
    ZoomedChanged(area);
}

void DrawingWindow::ShowZoomInHint() {
    if (program_.links.messages) program_.links.messages->ShowMessageNumber(logo::kMsgZoomInToDraw);
}

void DrawingWindow::UseTool(Qt::MouseButton, QPoint pos) {
    shell::DrawingHost* editor = Editor();
    // Without an editor the tools draw in colour index 0.
    const int fg = editor ? editor->ForegroundIndex() : 0;
    QImage& zoomed = zoomedPictureBox->Picture();
    switch (tool_) {
        case shell::DrawTool::Picker: {
            // A point outside the picture has no pixel to read and picks index 0.
            const int index = zoomed.rect().contains(pos) ? ColorToIndex(zoomed.pixel(pos)) : 0;
            if (editor) editor->SetForegroundIndex(index);
            break;
        }
        case shell::DrawTool::Pencil:
            ZoomedDrawn(PencilSquare(zoomed, pos.x(), pos.y(), brushSize_, IndexToColor(fg)));
            // Set even if the first square changed nothing, so a stroke may begin beside the
            // picture and run into it.
            stroking_ = true;
            strokeAt_ = pos;
            if (editor) editor->PictureChanging();
            break;
        case shell::DrawTool::CellFill:
            ZoomedDrawn(CellFill(zoomed, pos.x(), pos.y(), IndexToColor(fg)));
            // A fill is complete with the press and is reported as a finished edit at once. The
            // pencil reports PictureChanging during the stroke and PictureEdited on release.
            if (editor) editor->PictureEdited();
            break;
        case shell::DrawTool::FloodFill:
            ZoomedDrawn(FloodFill(zoomed, pos.x(), pos.y(), IndexToColor(fg)));
            if (editor) editor->PictureEdited();
            break;
        case shell::DrawTool::None:
            break;
    }
}

void DrawingWindow::ContinueStroke(Qt::MouseButtons, QPoint pos) {
    // Moves without a stroke in progress draw nothing, and a stroke stops drawing if another tool
    // is chosen before the release.
    if (!stroking_ || tool_ != shell::DrawTool::Pencil) return;
    shell::DrawingHost* editor = Editor();
    const int fg = editor ? editor->ForegroundIndex() : 0;
    // Joined to where the pointer was last seen, however fast it moved.
    const QRect changed = PencilLine(zoomedPictureBox->Picture(), strokeAt_, pos, brushSize_, IndexToColor(fg));
    ZoomedDrawn(changed);
    // Moves on even when nothing was drawn, so the next line starts from the latest pointer
    // position.
    strokeAt_ = pos;
    if (editor && !changed.isEmpty()) editor->PictureChanging();
}

void DrawingWindow::EndStroke(Qt::MouseButton, QPoint) {
    // The flag is cleared before the editor is told, so Stroking() is already false during that
    // call. A release after a fill or the picker finds it false and reports nothing.
    const bool stroke = stroking_;
    stroking_ = false;
    // The whole stroke is one step of the history.
    if (stroke)
        if (shell::DrawingHost* editor = Editor()) editor->PictureEdited();
}

void DrawingWindow::FormClose() {
    if (shell::DrawingHost* editor = Editor()) editor->DrawingWindowClosed();
}

void DrawingWindow::FormDeactivate() { look::Application::RestoreDefaultCursor(); }

void DrawingWindow::moveEvent(QMoveEvent* event) {
    look::Form::moveEvent(event);
    // Move events can arrive before the constructor has made the popup, hence the check.
    if (boardView) boardView->FollowDrawing();
}

void DrawingWindow::hideEvent(QHideEvent* event) {
    Form::hideEvent(event);
    marks_->Clear();  // the next showing paints the whole window
    // Toggle would open a popup that is closed, so it is called just when the board view is
    // showing.
    if (boardView->isVisible()) boardView->Toggle();
}

void DrawingWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Accepting here is what lets Qt deliver the drop. With no editor or no files in the data the
    // drag is left unaccepted.
    if (Editor() && !shell::DroppedFiles(event->mimeData()).empty()) event->acceptProposedAction();
}

void DrawingWindow::dropEvent(QDropEvent* event) {
    const std::vector<std::string> files = shell::DroppedFiles(event->mimeData());
    shell::DrawingHost* editor = Editor();
    if (!editor || files.empty()) return;
    event->acceptProposedAction();
    editor->DropFiles(files);
}

}  // namespace editor
