// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/boot_screen_preview.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include "library/bios_screen.h"
#include "library/main_window.h"
#include "logo/picture.h"

namespace library {

BootScreenPreview::BootScreenPreview(shell::Program&) {
    setObjectName("bootScreenPreview");
    SetWindowSize(712, 425);
    SetOutlineVisible(false);
    SetMoveMode(look::MoveMode::None);
    biosScreenBox = new look::ImageBox(this, 104, 0, 364, 425);
    biosScreenBox->setObjectName("biosScreenBox");
    biosScreenBox->SetPicture(DrawBiosScreen());
    connect(biosScreenBox, &look::ImageBox::MouseDown, this, [this] { ClosePreview(); });
    logoBox = new look::ImageBox(this, 560, 16, logo::kWidth, logo::kHeight);
    logoBox->setObjectName("logoBox");
    connect(logoBox, &look::ImageBox::MouseDown, this, [this] { ClosePreview(); });
}

void BootScreenPreview::ShowPreview(const QImage& logo) {
    // A logo is shown at its own size from the logo's place on.
    logoBox->resize(logo.isNull() ? QSize(logo::kWidth, logo::kHeight) : logo.size());
    logoBox->SetPicture(logo);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    resize(screen.width(), screen.height());
    move(0, 0);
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
