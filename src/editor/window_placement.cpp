// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/window_placement.h"

#include <algorithm>

namespace editor {

namespace {
// Tries spots right of, left of and below the drawing window, in that order, and returns the first
// that lies wholly on the screen.
constexpr int kGap = 6;
}  // namespace

std::optional<QPoint> PlaceBeside(const QRect& editor, const QRect& drawing, const QRect& screen) {
    if (!editor.intersects(drawing)) return std::nullopt;
    // The inner max keeps clamp's upper bound from dropping below its lower one, which is
    // undefined, when the editor is taller than the screen.
    const int top = std::clamp(editor.top(), screen.top(), std::max(screen.top(), screen.bottom() - editor.height()));
    // QRect's right() is left + width - 1, hence the + 1: right() 99 gives x = 106.
    const QPoint candidates[] = {
        {drawing.right() + 1 + kGap, top},
        {drawing.left() - kGap - editor.width(), top},
        {std::clamp(editor.left(), screen.left(), std::max(screen.left(), screen.right() - editor.width())),
         drawing.bottom() + 1 + kGap},
    };
    for (const QPoint& at : candidates) {
        const QRect placed(at, editor.size());
        if (screen.contains(placed) && !placed.intersects(drawing)) return at;
    }
    return std::nullopt;
}

}  // namespace editor
