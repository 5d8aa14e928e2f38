// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/board_view_popup.h"

#include <QScreen>

#include "desktop/paths.h"
#include "editor/drawing_window.h"
#include "editor/preview_table.h"
#include "look/image_box.h"
#include "pictures/picture_image.h"
#include "screen/board_rules.h"
#include "screen/board_view.h"
#include "shell/lang_table.h"
#include "shell/program_state.h"

namespace editor {

namespace {

constexpr int kScale = 2;

// The document as it stands: in the zoomed view the tools draw on the zoomed copy, whose
// 3×3 squares' centres are the picture's pixels.
QImage CurrentPicture(const DrawingWindow& drawing) {
    if (drawing.NormalView()) return drawing.NormalPicture();
    const QImage& zoomed = drawing.ZoomedPicture();
    QImage picture(zoomed.width() / 3, zoomed.height() / 3, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, zoomed.pixel(3 * x + 1, 3 * y + 1));
    return picture;
}

}  // namespace

BoardViewPopup::BoardViewPopup(shell::Program& program, DrawingWindow& drawing)
    : QWidget(&drawing, Qt::Tool | Qt::FramelessWindowHint), program_(program), drawing_(drawing) {
    setObjectName("boardView");
    box_ = new look::ImageBox(this, 0, 0, 0, 0);
    // The picture changes under the tools without telling anyone: the view looks again often.
    timer_.setInterval(200);
    connect(&timer_, &QTimer::timeout, this, [this] { Refresh(); });
}

void BoardViewPopup::Toggle() {
    if (isVisible()) {
        timer_.stop();
        hide();
        return;
    }
    const std::vector<std::string> lines =
        shell::ReadLanguageTable(program_.state, "preview.", kPreviewTableLines, kPreviewTableBuffer);
    setWindowTitle(QString::fromStdString(lines.empty() ? std::string() : lines[kLineAsTheBoardShowsIt - 1]));
    // The read-out BIOS's board, as the main window's boot screen takes it; read once a showing.
    rules_ = screen::RulesForBiosFile(desktop::MapPath(desktop::ProgramFolder() + shell::kReadOutImage));
    Refresh();
    show();
    FollowDrawing();
    timer_.start();
}

void BoardViewPopup::FollowDrawing() {
    if (!isVisible()) return;
    const QRect drawing = drawing_.frameGeometry();
    QPoint place = drawing.topRight() + QPoint(4, 0);
    const QScreen* screen = drawing_.screen();
    if (screen && place.x() + width() > screen->availableGeometry().right() &&
        drawing.left() - 4 - width() >= screen->availableGeometry().left())
        place = QPoint(drawing.left() - 4 - width(), drawing.top());
    move(place);
}

void BoardViewPopup::Refresh() {
    const logo::LogoFormat kind = shell::EpaKindFormat(program_.state.epaKind);
    // A palette of its own is EPA 2.0's alone: such a picture shows as EPA 2.0 shows it.
    const bool ownPalette = drawing_.Palette() != logo::kCodeColors;
    const logo::LogoFormat format =
        kind == logo::LogoFormat::Epa2 || ownPalette ? logo::LogoFormat::Epa2 : logo::LogoFormat::Epa1;
    board_ = pictures::ToQImage(
        screen::BoardView(pictures::FromQImage(CurrentPicture(drawing_)), format, rules_, drawing_.Palette()));
    const QImage doubled = board_.scaled(board_.size() * kScale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    box_->setGeometry(0, 0, doubled.width(), doubled.height());
    box_->SetPicture(doubled);
    resize(doubled.size());
}

}  // namespace editor
