// SPDX-License-Identifier: GPL-3.0-or-later
// The sliding of a command panel towards the mouse pointer.
#pragma once

#include <QPoint>
#include <vector>

namespace library {

// Where a floating panel is headed: the pointer, in window coordinates, or `lift` pixels
// above it when the panel would otherwise run past the bottom of the window.
QPoint FloatTarget(QPoint listTopLeft, QPoint pointer, int reach, int lift, int windowHeight);

// The places the panel passes through on its way from `start` towards `target`: 3 pixels a
// step on each axis that is still more than 2 pixels off, top first. The last entry is where
// the panel stops; `start` itself is not included.
std::vector<QPoint> FloatSteps(QPoint start, QPoint target);

}  // namespace library
