// SPDX-License-Identifier: GPL-3.0-or-later
// Where the editor goes so that it never covers the drawing window.
#pragma once

#include <QPoint>
#include <QRect>

#include <optional>

namespace editor {

// A place for a window of `editor`'s size that does not meet `drawing`, within `screen`: right
// of the drawing window, else left of it, else below it, as near as it can be; none when the
// two do not meet now or there is no such place.
std::optional<QPoint> PlaceBeside(const QRect& editor, const QRect& drawing, const QRect& screen);

}  // namespace editor
