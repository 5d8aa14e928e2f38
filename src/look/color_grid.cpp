// SPDX-License-Identifier: GPL-3.0-or-later
#include "look/color_grid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "logo/colors.h"

namespace look {

// Shows 16 colours as a 4×4 grid and lets the user pick a foreground and a background index by
// mouse or keyboard. Mouse positions become an index through IndexAt, arrow keys step from the
// current foreground, and both end in the two index setters, which store the value, ask for a
// repaint and emit the signals. Painting and the focus mark take their geometry from CellRect.
ColorGrid::Colors ColorGrid::StandardColors() {
    Colors colors;
    for (int i = 0; i < logo::kCodeCount; ++i) {
        const logo::Rgb c = logo::kCodeColors[static_cast<std::size_t>(logo::GridIndexToCode(i))];
        colors[static_cast<std::size_t>(i)] = QColor(logo::Red(c), logo::Green(c), logo::Blue(c));
    }
    return colors;
}

ColorGrid::ColorGrid(QWidget* parent, const Colors& colors) : QWidget(parent), colors_(colors) {
    setFocusPolicy(Qt::StrongFocus);
}

void ColorGrid::SetColors(const Colors& colors) {
    colors_ = colors;
    update();
}

QColor ColorGrid::ColorAt(int index) const {
    if (index < 0 || index > 15) return {};
    return colors_[static_cast<size_t>(index)];
}

// An unchanged index returns early, so a drag within one cell emits nothing after the first
// change. The field is set before the signals go out, so their handlers already read the new
// index.
void ColorGrid::SetForegroundIndex(int index) {
    if (index < 0 || index > 15 || index == foreground_) return;
    foreground_ = index;
    update();
    emit ForegroundChanged(index);
    emit Change();
}

void ColorGrid::SetBackgroundIndex(int index) {
    if (index < 0 || index > 15 || index == background_) return;
    background_ = index;
    update();
    emit BackgroundChanged(index);
    emit Change();
}

void ColorGrid::SetFlat(bool flat) {
    flat_ = flat;
    update();
}

// Both edges are computed from the full size, so neighbours meet without gaps and the rounding is
// spread out: a width of 50 gives edges 0, 12, 25, 37 and 50.
QRect ColorGrid::CellRect(int index) const {
    const int row = index / 4;
    const int column = index % 4;
    const int x0 = column * width() / 4;
    const int x1 = (column + 1) * width() / 4;
    const int y0 = row * height() / 4;
    const int y1 = (row + 1) * height() / 4;
    return {x0, y0, x1 - x0, y1 - y0};
}

int ColorGrid::IndexAt(QPoint pos) const {
    // This test also keeps the divisions below from dividing by zero, since no point passes it
    // when the width or height is 0.
    if (pos.x() < 0 || pos.y() < 0 || pos.x() >= width() || pos.y() >= height()) return -1;
    const int column = pos.x() * 4 / width();
    const int row = pos.y() * 4 / height();
    return row * 4 + column;
}

void ColorGrid::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QFont f = font();
    // The mark is 6 to 9 pixels high: a cell of 12 gives 6, a cell of 40 is capped at 9.
    f.setPixelSize(std::max(6, std::min(CellRect(0).height() - 6, 9)));
    f.setBold(true);
    p.setFont(f);
    for (int i = 0; i < 16; ++i) {
        const QRect r = CellRect(i);
        const QColor c = colors_[static_cast<size_t>(i)];
        if (flat_) {
            p.fillRect(r, c);
        } else {
            // Sunken cell: dark top and left, light bottom and right, colour inside.
            p.fillRect(r, QColor(128, 128, 128));
            p.fillRect(r.adjusted(1, 1, 0, 0), QColor(255, 255, 255));
            p.fillRect(r.adjusted(1, 1, -1, -1), c);
        }
        QString mark;
        if (i == foreground_ && i == background_)
            mark = QStringLiteral("FB");
        else if (i == foreground_)
            mark = QStringLiteral("FG");
        else if (i == background_)
            mark = QStringLiteral("BG");
        if (!mark.isEmpty()) {
            // The mark contrasts with its cell by grey value: lime gives 127 and gets black text,
            // red gives 87 and gets white.
            const bool light = qGray(c.rgb()) > 110;
            p.setPen(light ? QColor(0, 0, 0) : QColor(255, 255, 255));
            p.drawText(r, Qt::AlignCenter, mark);
        }
    }
    if (hasFocus()) {
        p.setPen(QPen(QColor(255, 255, 255), 1, Qt::DotLine));
        p.drawRect(CellRect(foreground_).adjusted(0, 0, -1, -1));
    }
}

void ColorGrid::mousePressEvent(QMouseEvent* event) {
    const int index = IndexAt(event->position().toPoint());
    event->accept();
    if (index < 0) return;
    if (event->button() == Qt::LeftButton)
        SetForegroundIndex(index);
    else if (event->button() == Qt::RightButton)
        SetBackgroundIndex(index);
}

void ColorGrid::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    // A move event names no single button, so the held ones are read from buttons().
    if (!(event->buttons() & Qt::LeftButton)) return;
    const int index = IndexAt(event->position().toPoint());
    if (index >= 0) SetForegroundIndex(index);
}

void ColorGrid::keyPressEvent(QKeyEvent* event) {
    // The edge tests keep a step from wrapping into another row: from index 7 (row 1, column 3)
    // Right does nothing and Down gives 11.
    const int row = foreground_ / 4;
    const int column = foreground_ % 4;
    switch (event->key()) {
        case Qt::Key_Left:
            if (column > 0) SetForegroundIndex(foreground_ - 1);
            break;
        case Qt::Key_Right:
            if (column < 3) SetForegroundIndex(foreground_ + 1);
            break;
        case Qt::Key_Up:
            if (row > 0) SetForegroundIndex(foreground_ - 4);
            break;
        case Qt::Key_Down:
            if (row < 3) SetForegroundIndex(foreground_ + 4);
            break;
        default:
            QWidget::keyPressEvent(event);
            return;
    }
    // Arrow keys are accepted even at an edge, so they do not travel on to the parent; other keys
    // went to the base class above.
    event->accept();
}

}  // namespace look
