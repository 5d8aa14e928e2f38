/*
 * Covers the primary screen with a black window that holds a drawn BIOS screen and, to its right,
 * the logo being previewed. The constructor builds both picture boxes once; ShowPreview then swaps
 * only the logo, stretches the window and brings it to the front. A key or a mouse press closes
 * it, and since the boxes receive their own presses, each is connected to the same close.
 */
#include "library/preview_window.h"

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
    setObjectName("full");
    SetWindowSize(712, 425);
    SetOutlineVisible(false);
    SetMoveMode(look::MoveMode::None);
    Image2 = new look::ImageBox(this, 104, 0, 364, 425);
    Image2->setObjectName("Image2");
    Image2->SetPicture(DrawBiosScreen());
    connect(Image2, &look::ImageBox::MouseDown, this, [this] { Image2MouseDown(); });
    Image1 = new look::ImageBox(this, 560, 16, logo::kWidth, logo::kHeight);
    Image1->setObjectName("Image1");
    connect(Image1, &look::ImageBox::MouseDown, this, [this] { Image1MouseDown(); });
}

// A null image brings the box back to 136×126, so the size of an earlier, larger logo does not
// linger.
void BootScreenPreview::ShowPreview(const QImage& logo) {
    // A logo is shown at its own size from the logo's place on.
    Image1->resize(logo.isNull() ? QSize(logo::kWidth, logo::kHeight) : logo.size());
    Image1->SetPicture(logo);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    resize(screen.width(), screen.height());
    move(0, 0);
    show();
    raise();
    activateWindow();
    // Keyboard focus is needed for keyPressEvent to get the key that closes the window.
    setFocus();
}

void BootScreenPreview::FormKeyDown() { close(); }
void BootScreenPreview::FormMouseDown(Qt::MouseButton, QPoint) { close(); }
void BootScreenPreview::Image1MouseDown() { close(); }
void BootScreenPreview::Image2MouseDown() { close(); }

void BootScreenPreview::keyPressEvent(QKeyEvent* event) {
    event->accept();
    FormKeyDown();
}

void BootScreenPreview::PaintBackground(QPainter& painter) { painter.fillRect(rect(), Qt::black); }


}  // namespace library
