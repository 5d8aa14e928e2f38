// SPDX-License-Identifier: GPL-3.0-or-later
// A picture control: shows its image at natural size at its top left; the rest of the
// control is black or transparent. Presses go through to what lies below (so the window can
// be dragged by it) while no one listens to its mouse signals.
#pragma once

#include <QImage>
#include <QWidget>

#include <utility>
#include <vector>

namespace look {

class ImageBox : public QWidget {
    Q_OBJECT
public:
    explicit ImageBox(QWidget* parent = nullptr);
    ImageBox(QWidget* parent, int left, int top, int width, int height);

    // Mutable access to the picture; call Update() after drawing into it.
    QImage& Picture() { return picture_; }
    const QImage& Picture() const { return picture_; }
    void SetPicture(const QImage& picture);
    void Update() { update(); }

    // Shown `numerator`/`denominator` times its size, each pixel a sharp block (1/1 unless
    // set); the mouse signals still give picture pixels.
    void SetScale(int numerator, int denominator);
    int ScaleNumerator() const { return scaleNumerator_; }
    int ScaleDenominator() const { return scaleDenominator_; }
    // A point of the control in picture pixels.
    QPoint ToPicture(QPoint at) const;

    // Paints each pixel of colour `first` in `second` instead (alpha not looked at); the
    // picture itself keeps its colours, so whoever draws into it needs to know nothing of this.
    // Empty: painted as it is.
    using ColorSwaps = std::vector<std::pair<QRgb, QRgb>>;
    void SetShownColors(const ColorSwaps& swaps);
    // The picture as painted.
    QImage ShownPicture() const;

    // Transparent: what lies below shows around the picture; otherwise black.
    void SetTransparent(bool transparent);
    void SetBackgroundColor(const QColor& color);

signals:
    // Positions in picture pixels (= control pixels, the picture is at 0,0). MouseMove is also
    // sent without a button held (buttons then empty).
    void MouseDown(Qt::MouseButton button, QPoint pos);
    void MouseMove(Qt::MouseButtons buttons, QPoint pos);
    void MouseUp(Qt::MouseButton button, QPoint pos);
    void Clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool Listening() const;
    QImage picture_;
    bool transparent_ = false;
    QColor background_{0, 0, 0};
    bool pressed_ = false;
    ColorSwaps swaps_;
    // The painted picture, made again when the picture has changed since (its cache key).
    mutable QImage shown_;
    mutable qint64 shownKey_ = 0;
    int scaleNumerator_ = 1, scaleDenominator_ = 1;
};

}  // namespace look
