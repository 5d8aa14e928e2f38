// SPDX-License-Identifier: GPL-3.0-or-later
// The small button pictures, drawn by the program: red and white on black.
#pragma once

#include <QPixmap>
#include <QSize>

namespace look {

enum class Glyph {
    Round,  // a ring (the button without effect beside minimise and close)
    Bar,    // a horizontal bar: minimise
    Cross,  // close
    Pencil,
    Pipette,        // colour picker
    CellGrid,       // the character-cell grid
    PaintBucket,    // flood fill
    Magnifier,      // zoom
    StrokeAndBlot,  // cell fill
    Undo,           // an arrow bending back to the left
    Redo,           // the same to the right
};

// Title-bar glyphs fit 20×16 buttons, tool glyphs 25×25 ones; any size works.
QPixmap MakeGlyph(Glyph kind, QSize size);
QImage MakeGlyphImage(Glyph kind, QSize size);

}  // namespace look
