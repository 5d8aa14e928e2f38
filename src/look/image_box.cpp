// SPDX-License-Identifier: GPL-3.0-or-later
#include "look/image_box.h"

#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>

namespace look {

// Shows a picture, optionally scaled and with some colours swapped, and reports the mouse over it
// in picture pixels. The setters store state and ask for a repaint; paintEvent then fills the
// background and draws what ShownPicture gives. The mouse handlers pass positions through
// ToPicture before emitting, and first ask Listening, so an unconnected control leaves its events
// to the parent. Mouse tracking is on because moves are reported without a button held.
ImageBox::ImageBox(QWidget* parent) : QWidget(parent) { setMouseTracking(true); }

ImageBox::ImageBox(QWidget* parent, int left, int top, int width, int height) : ImageBox(parent) {
    setGeometry(left, top, width, height);
}

void ImageBox::SetPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

void ImageBox::SetScale(int numerator, int denominator) {
    if (numerator < 1 || denominator < 1) return;
    scaleNumerator_ = numerator;
    scaleDenominator_ = denominator;
    update();
}

// The inverse of the scaling in paintEvent. At 3/2, control pixel 4 gives 4 * 2 / 3 = 2, and -1
// gives -((2 + 3 - 1) / 3) = -1; plain division would give 0, a pixel inside the picture.
QPoint ImageBox::ToPicture(QPoint at) const {
    // Rounded down, also left of and above the control (a drag that left it).
    const auto down = [this](int v) {
        const long long scaled = static_cast<long long>(v) * scaleDenominator_;
        return static_cast<int>(scaled >= 0 ? scaled / scaleNumerator_
                                            : -((-scaled + scaleNumerator_ - 1) / scaleNumerator_));
    };
    return {down(at.x()), down(at.y())};
}

void ImageBox::SetShownColors(const ColorSwaps& swaps) {
    if (swaps == swaps_) return;
    swaps_ = swaps;
    // 0 stands for "nothing cached": the picture's own key has not changed, so the old result
    // would otherwise be reused.
    shownKey_ = 0;
    update();
}

QImage ImageBox::ShownPicture() const {
    if (swaps_.empty() || picture_.isNull()) return picture_;
    // Every write into the picture gives it a new cache key.
    if (shownKey_ == picture_.cacheKey() && shownKey_ != 0) return shown_;
    shown_ = picture_.convertToFormat(QImage::Format_RGB32);
    QRgb lastFrom = 0, lastTo = 0;
    bool last = false;
    for (int y = 0; y < shown_.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(shown_.scanLine(y));
        for (int x = 0; x < shown_.width(); ++x) {
            const QRgb c = row[x] & 0x00FFFFFFu;
            // Neighbouring pixels are often equal, so the swap last found is kept and the list
            // searched only when the colour changes.
            if (!last || c != lastFrom) {
                lastFrom = c;
                lastTo = c;
                for (const auto& [from, to] : swaps_)
                    if ((from & 0x00FFFFFFu) == c) {
                        // The first matching pair wins and its result is not looked up again, so
                        // the pairs A to B and B to A exchange two colours.
                        lastTo = to & 0x00FFFFFFu;
                        break;
                    }
                last = true;
            }
            row[x] = 0xFF000000u | lastTo;
        }
    }
    shownKey_ = picture_.cacheKey();
    return shown_;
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
    if (picture_.isNull()) return;
    const QImage shown = ShownPicture();
    if (scaleNumerator_ == scaleDenominator_) {
        p.drawImage(0, 0, shown);
        return;
    }
    // Nearest pixel, no smoothing: every pixel stays a sharp block.
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(QRect(0, 0, shown.width() * scaleNumerator_ / scaleDenominator_,
                      shown.height() * scaleNumerator_ / scaleDenominator_),
                shown);
}

void ImageBox::mousePressEvent(QMouseEvent* event) {
    if (!Listening()) {
        event->ignore();
        return;
    }
    event->accept();
    pressed_ = true;
    emit MouseDown(event->button(), ToPicture(event->position().toPoint()));
}

void ImageBox::mouseMoveEvent(QMouseEvent* event) {
    if (!Listening()) {
        event->ignore();
        return;
    }
    event->accept();
    emit MouseMove(event->buttons(), ToPicture(event->position().toPoint()));
}

void ImageBox::mouseReleaseEvent(QMouseEvent* event) {
    if (!Listening()) {
        event->ignore();
        return;
    }
    event->accept();
    const bool wasPressed = pressed_;
    // With two buttons held, letting go of one keeps the press alive; Clicked waits for the last
    // release and is sent only if that happens inside the control.
    pressed_ = event->buttons() != Qt::NoButton;
    const QPoint at = event->position().toPoint();
    emit MouseUp(event->button(), ToPicture(at));
    if (wasPressed && !pressed_ && rect().contains(at)) emit Clicked();
}

}  // namespace look
