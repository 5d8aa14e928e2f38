// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing tools of the zoomed view and the copies between the two views.
// All of them are plain functions on QImage, so the windows stay thin and the
// tools can be tested and measured on their own.
#pragma once

#include <QImage>
#include <QRect>
#include <QRgb>

#include "logo/picture.h"

namespace editor {

constexpr int kZoom = 3;
constexpr int kNormalWidth = logo::kWidth;                    // 136
constexpr int kNormalHeight = logo::kHeight;                  // 126
constexpr int kZoomedWidth = kNormalWidth * kZoom;            // 408
constexpr int kZoomedHeight = kNormalHeight * kZoom;          // 378
constexpr int kZoomedCellWidth = logo::kCellWidth * kZoom;    // 24
constexpr int kZoomedCellHeight = logo::kCellHeight * kZoom;  // 42

// The colour grid's own numbering of the 16 colours (grey before silver).
QRgb IndexToColor(int index);
// 0 for a colour that is in no row; alpha is not looked at.
int ColorToIndex(QRgb color);

constexpr QRgb kTeal = 0xFF008080u;

// Nearest multiple of 3: 3k stays, 3k+1 goes to 3k, 3k+2 goes to 3k+3 (negatives alike).
constexpr int Snap(int v) {
    const int m = ((v % kZoom) + kZoom) % kZoom;
    return m == 0 ? v : (m == 1 ? v - 1 : v + 1);
}

// The rectangle a pencil press at (x, y) fills: top-left the snapped point, side brushSize.
QRect PencilRect(int x, int y, int brushSize);
// Fills that square (clipped to the picture); gives the part of the picture that changed.
QRect PencilSquare(QImage& zoomed, int x, int y, int brushSize, QRgb color);

// A pencil stroke from one pointer position to the next: squares on every block of the line
// between the two snapped points (both ends included), so a fast stroke leaves no gaps.
// Gives the part of the picture that changed.
QRect PencilLine(QImage& zoomed, QPoint from, QPoint to, int brushSize, QRgb color);

// The character cell of a snapped point: 24×42 zoomed pixels.
QRect CellRect(int snappedX, int snappedY);

// Fills the area of (x, y)'s colour joined to it through horizontal and vertical
// neighbours, inside clip (and the picture). Gives the bounding box of what changed.
QRect FloodFill(QImage& image, int x, int y, QRgb color, QRect clip);
QRect FloodFill(QImage& image, int x, int y, QRgb color);

// Cell fill: snap, then a flood fill confined to the snapped point's character cell.
QRect CellFill(QImage& zoomed, int x, int y, QRgb color);

// Teal lines on the columns 0, 24, 48, ... and the rows 0, 42, 84, ...
void DrawCellGrid(QImage& zoomed);

// The zoomed copy: every pixel of the 136×126 normal view becomes a 3×3 block. Pixels
// the normal picture does not have (an empty picture) read as black.
QImage ZoomInCopy(const QImage& normal);
// The way back: each normal pixel takes its block's centre (3x+1, 3y+1); pixels the
// zoomed picture does not have read as black. The result is always 136×126.
QImage ZoomOutCopy(const QImage& zoomed);

// A 136×126 picture of one colour, in the format the drawing window keeps.
QImage BlankPicture(QRgb color);

}  // namespace editor
