// SPDX-License-Identifier: GPL-3.0-or-later
// "As the board shows it": a small window beside the drawing window with the picture as the
// board displays it (EPA 1.0 in 9×16 character cells in the VGA text colours, EPA 2.0 in its
// palette's display colours, the document's own palette too), twice the size. It only looks at the picture, never
// changes it.
#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>

#include "screen/board_rules.h"
#include "shell/window_links.h"

namespace look {
class ImageBox;
}

namespace editor {

class DrawingWindow;

class BoardViewPopup : public QWidget {
public:
    BoardViewPopup(shell::Program& program, DrawingWindow& drawing);

    // Shows the view beside the drawing window, or hides it.
    void Toggle();
    // Keeps beside the drawing window as it moves or grows: right of it, or left where the
    // screen has no room on the right.
    void FollowDrawing();
    // Draws the drawing window's picture as it stands now.
    void Refresh();
    // The board's view at its own size (before the doubling).
    const QImage& BoardPicture() const { return board_; }

private:
    shell::Program& program_;
    DrawingWindow& drawing_;
    look::ImageBox* box_ = nullptr;
    QTimer timer_;
    QImage board_;
    screen::BoardRules rules_ = screen::CommonRules();
};

}  // namespace editor
