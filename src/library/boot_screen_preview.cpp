// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/boot_screen_preview.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>

#include "library/main_window.h"

namespace library {

BootScreenPreview::BootScreenPreview(shell::Program&) {
    setObjectName("bootScreenPreview");
    SetWindowSize(712, 425);
    SetOutlineVisible(false);
    SetMoveMode(look::MoveMode::None);
    screenBox = new look::ImageBox(this, 0, 0, 712, 425);
    screenBox->setObjectName("screenBox");
    connect(screenBox, &look::ImageBox::MouseDown, this, [this] { ClosePreview(); });
}

void BootScreenPreview::ShowPreview(const QImage& bootScreen) {
    bootScreen_ = bootScreen;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    resize(screen.width(), screen.height());
    move(0, 0);
    // Whole pixels only, so every pixel of the board's screen stays a square of equal pixels;
    // a screen smaller than the picture shows its middle at 1:1.
    scale_ = 1;
    if (!bootScreen.isNull())
        scale_ = std::max(1, std::min(screen.width() / bootScreen.width(), screen.height() / bootScreen.height()));
    const QSize size = bootScreen.isNull() ? QSize(0, 0) : bootScreen.size() * scale_;
    screenBox->setGeometry((screen.width() - size.width()) / 2, (screen.height() - size.height()) / 2, size.width(),
                           size.height());
    screenBox->SetPicture(bootScreen.isNull() ? QImage()
                                              : bootScreen.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    show();
    raise();
    activateWindow();
    setFocus();
}

void BootScreenPreview::ClosePreview() { close(); }
void BootScreenPreview::FormMouseDown(Qt::MouseButton, QPoint) { ClosePreview(); }

void BootScreenPreview::keyPressEvent(QKeyEvent* event) {
    event->accept();
    ClosePreview();
}

void BootScreenPreview::PaintBackground(QPainter& painter) { painter.fillRect(rect(), Qt::black); }

}  // namespace library
