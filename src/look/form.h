// SPDX-License-Identifier: GPL-3.0-or-later
// The base of every window: borderless, cut to a polygon, black with red text, moved by
// dragging its surface, with the create/show/close/activate hooks of the class library.
#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QEventLoop;
class QPainter;

namespace look {

class Application;

// How a press on the window's own surface moves it.
enum class MoveMode {
    None,        // the window cannot be moved
    HitTest,     // a left press on the surface (or on a label or picture lying on it) drags it
    MousePress,  // FormMouseDown starts the drag (its default does so for the left button)
};

// The window font: "MS Sans Serif" at pixel height 11, falling back to a sans font Debian ships.
QFont WindowFont();

// The colours every window and flat control starts with.
inline QColor WindowColor() { return QColor(0, 0, 0); }
inline QColor TextColor() { return QColor(255, 0, 0); }
inline QColor OutlineColor() { return QColor(255, 0, 0); }

// left = screen width div 2 - width div 2, top likewise.
QPoint CentredPosition(QSize screen, QSize window);

class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    // Runs FormCreate once; Application::CreateForm calls it. Later calls do nothing.
    void Create();
    bool Created() const { return created_; }

    // Size and place of the window itself (there is no frame around it).
    void SetWindowSize(int width, int height);
    int WindowWidth() const { return width(); }
    int WindowHeight() const { return height(); }
    void SetPosition(int left, int top) { move(left, top); }
    int Left() const { return x(); }
    int Top() const { return y(); }

    // The window region: the polygon with winding fill, in window coordinates. The polygon is
    // kept; the outline drawn on the background follows it. An empty polygon removes the region.
    void SetRegion(std::vector<QPoint> polygon);
    const std::vector<QPoint>& RegionPolygon() const { return polygon_; }
    // The region as applied (the whole window when there is none).
    QRegion WindowRegion() const;

    // Centre on the primary screen by the integer formula.
    void Centre();

    void SetMoveMode(MoveMode mode) { moveMode_ = mode; }
    MoveMode GetMoveMode() const { return moveMode_; }
    // Drags the window with the pointer until the left button is released: the window
    // manager's move where offered, otherwise the window follows the pointer itself.
    void StartMove(QPoint globalPressPos);
    bool Moving() const { return followingPointer_; }

    // The caption seen outside the window (task bar); never drawn on the window.
    void SetCaption(const QString& caption) { setWindowTitle(caption); }
    QString Caption() const { return windowTitle(); }

    // Background: black with a thin red line along the region's outline, and an optional text
    // drawn at a place (e.g. a product name in a tab). A picture set here replaces all of it.
    void SetBackgroundText(const QString& text, QPoint baselineLeft);
    void SetBackgroundPicture(const QImage& picture);
    void SetOutlineVisible(bool visible);
    // The background as drawn now (for tests and screenshots).
    QImage BackgroundImage();

    void Minimise();

    // Closing: FormClose runs; the application's main form then ends the program, any other
    // form only hides. QWidget::close() gives the same.
    void Close() { close(); }
    bool IsMainForm() const;
    Application* Owner() const { return application_; }

    // Shows the window modally (other windows take no input) in a nested event loop that
    // returns when the window hides; timers and repainting go on meanwhile.
    void ShowModal();
    bool IsModal() const { return modalLoop_ != nullptr; }

    // The form of the innermost modal showing, or nullptr.
    static Form* CurrentModalForm();
    // Called (from inside the nested loop, once it runs) whenever a modal showing starts.
    // Tests answer modal windows through it. Returns the previous observer.
    using ModalObserver = std::function<void(Form&)>;
    static ModalObserver SetModalObserver(ModalObserver observer);

protected:
    // Hooks of the class library's form events.
    virtual void FormCreate() {}
    virtual void FormShow() {}   // each time the window becomes visible
    virtual void FormClose() {}  // when the window is closed (before it hides)
    // Asked before a close: false keeps the window open (and the program running).
    virtual bool FormCloseQuery() { return true; }
    virtual void FormActivate() {}
    virtual void FormDeactivate() {}
    // A press on the window's own surface (or passed through a label or picture), in window
    // coordinates. The default starts the move for the left button in MousePress mode.
    virtual void FormMouseDown(Qt::MouseButton button, QPoint pos);

    // Paints the background; the default draws BackgroundImage().
    virtual void PaintBackground(QPainter& painter);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    friend class Application;
    void RebuildBackground();

    Application* application_ = nullptr;
    bool created_ = false;
    std::vector<QPoint> polygon_;
    MoveMode moveMode_ = MoveMode::None;
    bool followingPointer_ = false;
    QPoint pressOffset_;
    QPoint lastPressGlobal_;
    QString backgroundText_;
    QPoint backgroundTextPos_;
    QImage backgroundPicture_;
    bool outlineVisible_ = true;
    QImage background_;
    bool backgroundValid_ = false;
    QEventLoop* modalLoop_ = nullptr;
};

}  // namespace look
