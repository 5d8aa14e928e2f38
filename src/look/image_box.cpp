// SPDX-License-Identifier: GPL-3.0-or-later
#include "look/image_box.h"

#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>

namespace look {

ImageBox::ImageBox(QWidget* parent) : QWidget(parent) { setMouseTracking(true); }

ImageBox::ImageBox(QWidget* parent, int left, int top, int width, int height) : ImageBox(parent) {
    setGeometry(left, top, width, height);
}

void ImageBox::SetPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

void ImageBox::SetTransparent(bool transparent) {
    transparent_ = transparent;
    update();
}

void ImageBox::SetBackgroundColor(const QColor& color) {
    background_ = color;
    update();
}

bool ImageBox::Listening() const {
    return isSignalConnected(QMetaMethod::fromSignal(&ImageBox::MouseDown)) ||
           isSignalConnected(QMetaMethod::fromSignal(&ImageBox::MouseMove)) ||
           isSignalConnected(QMetaMethod::fromSignal(&ImageBox::MouseUp)) ||
           isSignalConnected(QMetaMethod::fromSignal(&ImageBox::Clicked));
}

void ImageBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!transparent_) p.fillRect(rect(), background_);
    if (!picture_.isNull()) p.drawImage(0, 0, picture_);
}

void ImageBox::mousePressEvent(QMouseEvent* event) {
    if (!Listening()) {
        event->ignore();
        return;
    }
    event->accept();
    pressed_ = true;
    emit MouseDown(event->button(), event->position().toPoint());
}

void ImageBox::mouseMoveEvent(QMouseEvent* event) {
    if (!Listening()) {
        event->ignore();
        return;
    }
    event->accept();
    emit MouseMove(event->buttons(), event->position().toPoint());
}

void ImageBox::mouseReleaseEvent(QMouseEvent* event) {
    if (!Listening()) {
        event->ignore();
        return;
    }
    event->accept();
    const bool wasPressed = pressed_;
    pressed_ = event->buttons() != Qt::NoButton;
    const QPoint at = event->position().toPoint();
    emit MouseUp(event->button(), at);
    if (wasPressed && !pressed_ && rect().contains(at)) emit Clicked();
}

}  // namespace look
