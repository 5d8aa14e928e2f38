// SPDX-License-Identifier: GPL-3.0-or-later
#include "look/form.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QRegion>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>

#include "look/application.h"
#include "look/flat_controls.h"

namespace look {

namespace {

std::vector<Form*>& ModalStack() {
    static std::vector<Form*> stack;
    return stack;
}

Form::ModalObserver& Observer() {
    static Form::ModalObserver observer;
    return observer;
}

// Pixels of the region that touch its outside (or the window's edge): a line one pixel wide.
void DrawOutline(QImage& image, const QRegion& region, const QColor& color) {
    const int w = image.width();
    const int h = image.height();
    std::vector<unsigned char> inside(static_cast<size_t>(w) * h, 0);
    for (const QRect& r : region) {
        const QRect c = r.intersected(QRect(0, 0, w, h));
        for (int y = c.top(); y <= c.bottom(); ++y)
            std::fill_n(inside.begin() + static_cast<size_t>(y) * w + c.left(), c.width(), 1);
    }
    auto in = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && inside[static_cast<size_t>(y) * w + x];
    };
    const QRgb rgb = color.rgb();
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            if (!in(x, y)) continue;
            if (!in(x - 1, y) || !in(x + 1, y) || !in(x, y - 1) || !in(x, y + 1)) line[x] = rgb;
        }
    }
}

// The offscreen platform (tests) has no grabs and no stacking; asking only warns.
bool Offscreen() { return QGuiApplication::platformName() == QLatin1String("offscreen"); }

}  // namespace

QFont WindowFont() {
    QFont font;
    // Narrow sans fonts first: the captions were laid out for the narrow original.
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                      QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

QPoint CentredPosition(QSize screen, QSize window) {
    return {screen.width() / 2 - window.width() / 2, screen.height() / 2 - window.height() / 2};
}

Form::Form(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    setFont(WindowFont());
    setPalette(FlatPalette());
    setAttribute(Qt::WA_OpaquePaintEvent);
}

Form::~Form() {
    if (modalLoop_) modalLoop_->exit(0);
    auto& stack = ModalStack();
    stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
}

void Form::Create() {
    if (created_) return;
    created_ = true;
    FormCreate();
}

void Form::SetWindowSize(int width, int height) { resize(width, height); }

void Form::SetRegion(std::vector<QPoint> polygon) {
    polygon_ = std::move(polygon);
    if (polygon_.empty()) {
        clearMask();
    } else {
        QPolygon p(static_cast<int>(polygon_.size()));
        for (int i = 0; i < p.size(); ++i) p[i] = polygon_[static_cast<size_t>(i)];
        setMask(QRegion(p, Qt::WindingFill));
    }
    backgroundValid_ = false;
    update();
}

QRegion Form::WindowRegion() const {
    const QRegion m = mask();
    return m.isEmpty() ? QRegion(rect()) : m;
}

void Form::Centre() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    move(CentredPosition(screen->geometry().size(), size()));
}

void Form::StartMove(QPoint globalPressPos) {
    if (QWindow* window = windowHandle(); window && window->startSystemMove()) return;
    followingPointer_ = true;
    pressOffset_ = globalPressPos - pos();
    // Without a grab the widget that took the press still gets the moves and lets them through.
    if (!Offscreen()) grabMouse();
}

void Form::SetBackgroundText(const QString& text, QPoint baselineLeft) {
    backgroundText_ = text;
    backgroundTextPos_ = baselineLeft;
    backgroundValid_ = false;
    update();
}

void Form::SetBackgroundPicture(const QImage& picture) {
    backgroundPicture_ = picture;
    backgroundValid_ = false;
    update();
}

void Form::SetOutlineVisible(bool visible) {
    outlineVisible_ = visible;
    backgroundValid_ = false;
    update();
}

QImage Form::BackgroundImage() {
    if (!backgroundValid_ || background_.size() != size()) RebuildBackground();
    return background_;
}

void Form::RebuildBackground() {
    backgroundValid_ = true;
    if (width() <= 0 || height() <= 0) {
        background_ = QImage();
        return;
    }
    background_ = QImage(size(), QImage::Format_RGB32);
    background_.fill(WindowColor());
    if (!backgroundPicture_.isNull()) {
        QPainter p(&background_);
        p.drawImage(0, 0, backgroundPicture_);
        return;
    }
    if (outlineVisible_) DrawOutline(background_, WindowRegion(), OutlineColor());
    if (!backgroundText_.isEmpty()) {
        QPainter p(&background_);
        p.setFont(font());
        p.setPen(TextColor());
        p.drawText(backgroundTextPos_, backgroundText_);
    }
}

void Form::Minimise() { setWindowState((windowState() & ~Qt::WindowActive) | Qt::WindowMinimized); }

bool Form::IsMainForm() const { return application_ && application_->MainForm() == this; }

void Form::ShowModal() {
    if (modalLoop_) return;
    if (application_ && application_->Terminated()) return;
    if (isVisible()) hide();
    setWindowModality(Qt::ApplicationModal);
    QPointer<Form> self(this);
    QEventLoop loop;
    modalLoop_ = &loop;
    ModalStack().push_back(this);
    show();
    if (!Offscreen()) raise();
    activateWindow();
    if (Observer()) {
        QTimer::singleShot(0, this, [this] {
            if (modalLoop_ && Observer()) {
                ModalObserver observer = Observer();
                observer(*this);
            }
        });
    }
    if (self && isVisible()) loop.exec(QEventLoop::DialogExec);
    if (!self) return;
    modalLoop_ = nullptr;
    auto& stack = ModalStack();
    stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
    if (!isVisible()) setWindowModality(Qt::NonModal);
}

Form* Form::CurrentModalForm() {
    auto& stack = ModalStack();
    return stack.empty() ? nullptr : stack.back();
}

Form::ModalObserver Form::SetModalObserver(ModalObserver observer) {
    ModalObserver previous = std::move(Observer());
    Observer() = std::move(observer);
    return previous;
}

void Form::FormMouseDown(Qt::MouseButton button, QPoint) {
    if (moveMode_ == MoveMode::MousePress && button == Qt::LeftButton) StartMove(lastPressGlobal_);
}

void Form::PaintBackground(QPainter& painter) { painter.drawImage(0, 0, BackgroundImage()); }

void Form::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintBackground(painter);
}

void Form::resizeEvent(QResizeEvent* event) {
    backgroundValid_ = false;
    QWidget::resizeEvent(event);
}

void Form::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) RunGuarded([this] { FormShow(); });
}

void Form::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (!event->spontaneous() && modalLoop_) modalLoop_->exit(0);
}

void Form::closeEvent(QCloseEvent* event) {
    bool mayClose = true;
    RunGuarded([&] { mayClose = FormCloseQuery(); });
    if (!mayClose) {
        event->ignore();
        return;
    }
    RunGuarded([this] { FormClose(); });
    event->accept();
    if (IsMainForm()) application_->Terminate();
}

void Form::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow())
            RunGuarded([this] { FormActivate(); });
        else
            RunGuarded([this] { FormDeactivate(); });
    }
}

void Form::mousePressEvent(QMouseEvent* event) {
    event->accept();
    lastPressGlobal_ = event->globalPosition().toPoint();
    if (moveMode_ == MoveMode::HitTest && event->button() == Qt::LeftButton) {
        // The surface answers like a title bar: the press moves the window and is not a click.
        StartMove(lastPressGlobal_);
        return;
    }
    const Qt::MouseButton button = event->button();
    const QPoint at = event->position().toPoint();
    RunGuarded([&] { FormMouseDown(button, at); });
}

void Form::mouseMoveEvent(QMouseEvent* event) {
    if (followingPointer_) {
        move(event->globalPosition().toPoint() - pressOffset_);
        event->accept();
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void Form::mouseReleaseEvent(QMouseEvent* event) {
    if (followingPointer_ && event->button() == Qt::LeftButton) {
        followingPointer_ = false;
        if (QWidget::mouseGrabber() == this) releaseMouse();
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

}  // namespace look
