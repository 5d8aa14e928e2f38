// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/float_panel.h"

#include <cstdlib>

namespace library {

QPoint FloatTarget(QPoint listTopLeft, QPoint pointer, int reach, int lift, int windowHeight) {
    int y = pointer.y();
    if (listTopLeft.y() + y + reach >= windowHeight) y -= lift;
    return {listTopLeft.x() + pointer.x(), listTopLeft.y() + y};
}

std::vector<QPoint> FloatSteps(QPoint start, QPoint target) {
    std::vector<QPoint> steps;
    QPoint at = start;
    // Steps of 3 with a tolerance of 2 cannot swing back and forth: a distance of 4 becomes 1 and
    // that axis rests.
    while (std::abs(at.x() - target.x()) > 2 || std::abs(at.y() - target.y()) > 2) {
        if (std::abs(at.y() - target.y()) > 2) at.ry() += at.y() < target.y() ? 3 : -3;
        if (std::abs(at.x() - target.x()) > 2) at.rx() += at.x() < target.x() ? 3 : -3;
        steps.push_back(at);
    }
    return steps;
}

}  // namespace library
