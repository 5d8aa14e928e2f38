// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures of the main window: its background and the two small button glyphs.
#pragma once

#include <QImage>
#include <QPolygon>

namespace library {

// The 12-point outline of the main window for a window of w×h.
QPolygon MainWindowOutline(int w, int h);

// 632×390: black, a thin red line along the outline, the product name in the left tab.
QImage DrawMainBackground(int w, int h);

QImage DrawMinimiseGlyph();  // 20×16, a red horizontal bar
QImage DrawCloseGlyph();     // 20×16, a red cross

}  // namespace library
