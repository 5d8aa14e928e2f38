// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/tools.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "logo/colors.h"

namespace editor {

namespace {

// The 16 logo colours in the colour grid's order.
constexpr std::array<QRgb, logo::kCodeCount> kGridColors = [] {
    std::array<QRgb, logo::kCodeCount> colors{};
    for (int i = 0; i < logo::kCodeCount; ++i) {
        // The codes have an order of their own, so each grid position is turned into its code
        // first.
        const logo::Rgb c = logo::kCodeColors[static_cast<std::size_t>(logo::GridIndexToCode(i))];
        colors[static_cast<std::size_t>(i)] = qRgb(logo::Red(c), logo::Green(c), logo::Blue(c));
    }
    return colors;
}();

// Drops alpha, so that colours compare alike whatever their top byte holds.
constexpr QRgb kRgbMask = 0x00FFFFFFu;

// The tools write straight into scan lines; they need 32 bits per pixel.
void MakeWritable(QImage& image) {
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_RGB32);
}

// scanLine detaches an image that shares its pixels, so writing through this pointer leaves other
// copies untouched.
QRgb* Row(QImage& image, int y) { return reinterpret_cast<QRgb*>(image.scanLine(y)); }

}  // namespace

QRgb IndexToColor(int index) {
    // An index out of range gives the grid's first colour.
    if (index < 0 || index >= static_cast<int>(kGridColors.size())) return kGridColors[0];
    return kGridColors[static_cast<std::size_t>(index)];
}

int ColorToIndex(QRgb color) {
    for (std::size_t i = 0; i < kGridColors.size(); ++i)
        if ((kGridColors[i] & kRgbMask) == (color & kRgbMask)) return static_cast<int>(i);
    // The same value as for a match on the first colour, so a caller cannot tell the two apart.
    return 0;
}

QRect PencilRect(int x, int y, int brushSize) { return QRect(Snap(x), Snap(y), brushSize, brushSize); }

QRect PencilSquare(QImage& zoomed, int x, int y, int brushSize, QRgb color) {
    // Snapping can leave the picture: x = 407 snaps to 408, one past the last column of a 408 wide
    // view, and the clipped area is then empty.
    const QRect area = PencilRect(x, y, brushSize) & zoomed.rect();
    if (area.isEmpty()) return {};
    MakeWritable(zoomed);
    // Pixels are written opaque, whatever alpha the caller's colour has.
    const QRgb c = color | 0xFF000000u;
    for (int row = area.top(); row <= area.bottom(); ++row) {
        QRgb* line = Row(zoomed, row);
        // QRect's right() is the last column inside, hence the + 1 for the end of the fill.
        std::fill(line + area.left(), line + area.right() + 1, c);
    }
    return area;
}

QRect PencilLine(QImage& zoomed, QPoint from, QPoint to, int brushSize, QRgb color) {
    // Bresenham's line on the blocks, from one snapped point to the other.
    int x0 = Snap(from.x()) / kZoom, y0 = Snap(from.y()) / kZoom;
    const int x1 = Snap(to.x()) / kZoom, y1 = Snap(to.y()) / kZoom;
    // dy is kept negative, so that one error term can weigh both directions.
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    QRect changed;
    for (;;) {
        // Painted before the end test, so a stroke that stays on one block still draws its square.
        // From (0, 0) to (6, 3) the blocks are (0, 0), (1, 1) and (2, 1).
        changed |= PencilSquare(zoomed, kZoom * x0, kZoom * y0, brushSize, color);
        if (x0 == x1 && y0 == y1) break;
        // Both tests below use this value from before either step, so one round can move in x and
        // y together.
        const int e2 = 2 * error;
        if (e2 >= dy) {
            error += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            error += dx;
            y0 += sy;
        }
    }
    return changed;
}

QRect CellRect(int snappedX, int snappedY) {
    // Rounds down for negatives too: -3 with step 24 gives -24, where plain division would give 0.
    // For 51 it gives 48.
    auto floorTo = [](int v, int step) { return v >= 0 ? v / step * step : -((-v + step - 1) / step) * step; };
    return QRect(floorTo(snappedX, kZoomedCellWidth), floorTo(snappedY, kZoomedCellHeight), kZoomedCellWidth,
                 kZoomedCellHeight);
}

QRect FloodFill(QImage& image, int x, int y, QRgb color, QRect clip) {
    clip &= image.rect();
    if (!clip.contains(x, y)) return {};
    MakeWritable(image);
    const QRgb target = image.pixel(x, y) & kRgbMask;
    const QRgb fill = color | 0xFF000000u;
    // The fill relies on painted pixels no longer matching; with the same colour they would go on
    // matching and the loop would not end.
    if ((fill & kRgbMask) == target) return {};

    const int left = clip.left(), right = clip.right(), top = clip.top(), bottom = clip.bottom();
    int minX = x, maxX = x, minY = y, maxY = y;
    auto matches = [&](const QRgb* line, int px) { return (line[px] & kRgbMask) == target; };

    // Span fill: each seed grows to its whole run on its row, then seeds the rows above
    // and below once per run of matching pixels.
    std::vector<std::pair<int, int>> seeds;
    // The seeds wait in a vector instead of in recursive calls, so a large area does not use up
    // the call stack.
    seeds.reserve(256);
    seeds.emplace_back(x, y);
    while (!seeds.empty()) {
        auto [sx, sy] = seeds.back();
        seeds.pop_back();
        QRgb* line = Row(image, sy);
        // Another run may have painted this pixel since it was seeded.
        if (!matches(line, sx)) continue;
        int l = sx, r = sx;
        while (l > left && matches(line, l - 1)) --l;
        while (r < right && matches(line, r + 1)) ++r;
        // The whole run is painted before its neighbours are seeded, so seeds that lead back to
        // this row find nothing to do.
        std::fill(line + l, line + r + 1, fill);
        minX = std::min(minX, l);
        maxX = std::max(maxX, r);
        minY = std::min(minY, sy);
        maxY = std::max(maxY, sy);
        for (int ny : {sy - 1, sy + 1}) {
            // Together with the left and right limits of the run, this keeps the fill inside clip.
            if (ny < top || ny > bottom) continue;
            const QRgb* next = Row(image, ny);
            bool inRun = false;
            for (int px = l; px <= r; ++px) {
                const bool m = matches(next, px);
                // Seeds just the first pixel of each run: matches at 3, 4 and 7 give seeds at 3
                // and 7. Parts of a run beyond l or r are found when its seed grows.
                if (m && !inRun) seeds.emplace_back(px, ny);
                inRun = m;
            }
        }
    }
    return QRect(QPoint(minX, minY), QPoint(maxX, maxY));
}

QRect FloodFill(QImage& image, int x, int y, QRgb color) { return FloodFill(image, x, y, color, image.rect()); }

QRect CellFill(QImage& zoomed, int x, int y, QRgb color) {
    // The snapped point both starts the fill and picks the cell, so the two agree: a press at x =
    // 23 snaps to 24 and fills in the second cell.
    const int sx = Snap(x), sy = Snap(y);
    return FloodFill(zoomed, sx, sy, color, CellRect(sx, sy));
}

// Overwrites the pixels under the lines. These lie on multiples of 3, while ZoomOutCopy reads at
// 3x+1 and 3y+1, so the grid does not reach the normal picture.
void DrawCellGrid(QImage& zoomed) {
    MakeWritable(zoomed);
    const int w = zoomed.width(), h = zoomed.height();
    for (int y = 0; y < h; ++y) {
        QRgb* line = Row(zoomed, y);
        for (int x = 0; x < w; x += kZoomedCellWidth) line[x] = kTeal;
    }
    for (int y = 0; y < h; y += kZoomedCellHeight) {
        QRgb* line = Row(zoomed, y);
        std::fill(line, line + w, kTeal);
    }
}

QImage BlankPicture(QRgb color) {
    QImage image(kNormalWidth, kNormalHeight, QImage::Format_RGB32);
    image.fill(color | 0xFF000000u);
    return image;
}

QImage ZoomInCopy(const QImage& normal) {
    const QImage source = normal.format() == QImage::Format_RGB32 || normal.format() == QImage::Format_ARGB32
                              ? normal
                              : normal.convertToFormat(QImage::Format_RGB32);
    QImage zoomed(kZoomedWidth, kZoomedHeight, QImage::Format_RGB32);
    // A larger source is cut off at the normal size; a smaller one is filled up with black at the
    // right and bottom.
    const int sw = std::min(source.width(), kNormalWidth);
    const int sh = source.isNull() ? 0 : std::min(source.height(), kNormalHeight);
    for (int i = 0; i < kNormalHeight; ++i) {
        const QRgb* in = i < sh ? reinterpret_cast<const QRgb*>(source.constScanLine(i)) : nullptr;
        QRgb* out = Row(zoomed, kZoom * i);
        for (int j = 0; j < kNormalWidth; ++j) {
            const QRgb c = (in && j < sw) ? (in[j] | 0xFF000000u) : 0xFF000000u;
            out[kZoom * j] = out[kZoom * j + 1] = out[kZoom * j + 2] = c;
        }
        const auto bytes = static_cast<std::size_t>(zoomed.bytesPerLine());
        // The finished row is copied twice to complete the 3 pixel high blocks, so the colours are
        // worked out once per normal row.
        std::copy_n(zoomed.constScanLine(kZoom * i), bytes, zoomed.scanLine(kZoom * i + 1));
        std::copy_n(zoomed.constScanLine(kZoom * i), bytes, zoomed.scanLine(kZoom * i + 2));
    }
    return zoomed;
}

QImage ZoomOutCopy(const QImage& zoomed) {
    const QImage source = zoomed.format() == QImage::Format_RGB32 || zoomed.format() == QImage::Format_ARGB32
                              ? zoomed
                              : zoomed.convertToFormat(QImage::Format_RGB32);
    QImage normal(kNormalWidth, kNormalHeight, QImage::Format_RGB32);
    for (int y = 0; y < kNormalHeight; ++y) {
        // The middle row of the block: normal row 5 reads zoomed row 16.
        const int zy = kZoom * y + 1;
        const QRgb* in = zy < source.height() ? reinterpret_cast<const QRgb*>(source.constScanLine(zy)) : nullptr;
        QRgb* out = Row(normal, y);
        for (int x = 0; x < kNormalWidth; ++x) {
            const int zx = kZoom * x + 1;
            // Each column is checked by itself, so a zoomed picture that is too narrow still gives
            // its pixels as far as they go.
            out[x] = (in && zx < source.width()) ? (in[zx] | 0xFF000000u) : 0xFF000000u;
        }
    }
    return normal;
}

}  // namespace editor
