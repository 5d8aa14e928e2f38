// SPDX-License-Identifier: GPL-3.0-or-later
// The boot-screen preview: the logo beside a BIOS start-up text, on a black screen.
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

    // Puts the logo into its box, covers the screen and shows the window (not modal).
    void ShowPreview(const QImage& logo) override;

    // Any key or click closes the preview.
    void ClosePreview();
    void FormMouseDown(Qt::MouseButton button, QPoint pos) override;

    look::ImageBox* logoBox = nullptr;        // at 560,16
    look::ImageBox* biosScreenBox = nullptr;  // the BIOS text picture, at 104,0

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void PaintBackground(QPainter& painter) override;
};

}  // namespace library
