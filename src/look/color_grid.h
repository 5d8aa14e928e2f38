// SPDX-License-Identifier: GPL-3.0-or-later
// The sample colour grid of the class library: 4×4 cells of 16 colours, a foreground and a
// background index. The cell of index i is at row i / 4, column i % 4.
#pragma once

#include <QColor>
#include <QWidget>

#include <array>

namespace look {

class ColorGrid : public QWidget {
    Q_OBJECT
public:
    using Colors = std::array<QColor, 16>;
    // The class library's 16 colours in its order: black, maroon, green, olive, navy, purple,
    // teal, grey, silver, red, lime, yellow, blue, fuchsia, aqua, white.
    static Colors StandardColors();

    explicit ColorGrid(QWidget* parent = nullptr, const Colors& colors = StandardColors());

    void SetColors(const Colors& colors);
    const Colors& GetColors() const { return colors_; }
    QColor ColorAt(int index) const;

    // Both 0 at start. Setting an index outside 0..15 is ignored. The signals are emitted
    // whenever an index changes, whoever changes it.
    int ForegroundIndex() const { return foreground_; }
    void SetForegroundIndex(int index);
    int BackgroundIndex() const { return background_; }
    void SetBackgroundIndex(int index);
    QColor ForegroundColor() const { return ColorAt(foreground_); }
    QColor BackgroundColor() const { return ColorAt(background_); }

    // Flat: cells without three-dimensional borders.
    void SetFlat(bool flat);
    bool Flat() const { return flat_; }

    // The cell under a point in widget coordinates, or -1; and a cell's rectangle.
    int IndexAt(QPoint pos) const;
    QRect CellRect(int index) const;

signals:
    void ForegroundChanged(int index);
    void BackgroundChanged(int index);
    void Change();

protected:
    // Left press or drag: foreground; right press: background. Arrow keys move the foreground
    // (stopping at the edges).
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Colors colors_;
    int foreground_ = 0;
    int background_ = 0;
    bool flat_ = false;
};

}  // namespace look
