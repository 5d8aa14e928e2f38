// SPDX-License-Identifier: GPL-3.0-or-later
// The boot-screen preview: the screen the board shows with the logo, scaled by whole pixels
// and centred on a black screen.
#pragma once

#include <QImage>

#include "library/main_window_base.h"
#include "look/image_box.h"
#include "shell/window_links.h"

namespace library {

class BootScreenPreview : public MainWindowBase, public shell::PreviewEntry {
    Q_OBJECT
public:
    explicit BootScreenPreview(shell::Program& program);

    // Offers the preview to the main window.
    shell::WindowLinks Offers() { return {.preview = this}; }

    // Covers the screen with `bootScreen` (the picture of the board's whole screen) at the
    // largest whole scale that fits, centred, the rest black, and shows the window (not modal).
    void ShowPreview(const QImage& bootScreen) override;

    // Any key or click closes the preview.
    void ClosePreview();
    void FormMouseDown(Qt::MouseButton button, QPoint pos) override;

    // The whole scale and the boot screen's place in the window.
    int Scale() const { return scale_; }
    QRect ScreenArea() const { return screenBox->geometry(); }
    const QImage& BootScreen() const { return bootScreen_; }

    look::ImageBox* screenBox = nullptr;  // the scaled boot screen

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void PaintBackground(QPainter& painter) override;

private:
    QImage bootScreen_;
    int scale_ = 1;
};

}  // namespace library
