// SPDX-License-Identifier: GPL-3.0-or-later
// Flat controls, black with red text: buttons, edit, text box, drop-down list, radio buttons,
// panels, labels and group boxes. All are placed with setGeometry (or SetBounds) in their
// parent's coordinates; their font and colours come from the window they sit on.
//
// Timers are plain QTimer (setInterval, setSingleShot, timeout); they keep firing inside
// modal showings.
#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStringList>

#include <functional>

namespace look {

// The class library's SetBounds: place and size in the parent's coordinates.
void SetBounds(QWidget* widget, int left, int top, int width, int height);

// The palette of the flat controls: black surfaces, red text, navy selection.
QPalette FlatPalette();

struct FlatButtonColors {
    QColor color{0, 0, 0};             // face
    QColor colorFocused{32, 0, 0};     // face with the keyboard focus or the pointer over it
    QColor colorDown{0, 0, 128};       // face while pressed (navy)
    QColor colorBorder{128, 0, 0};     // the thin frame
    QColor colorHighLight{255, 0, 0};  // frame while the pointer is over it or it has focus
    QColor text{255, 0, 0};
    QColor disabledText{96, 0, 0};
};

// A flat button with a caption or a glyph (centred). clicked() is emitted as for any button.
class FlatButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit FlatButton(QWidget* parent = nullptr);
    FlatButton(QWidget* parent, const QString& caption, int left, int top, int width, int height);

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
    QPixmap Glyph() const { return glyph_; }
    void SetGlyph(const QPixmap& glyph);
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool enabled) { setEnabled(enabled); }
    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }
    // A caption too long for one line breaks between words.
    void SetWordWrap(bool wrap) {
        wordWrap_ = wrap;
        update();
    }
    bool WordWrap() const { return wordWrap_; }

    const FlatButtonColors& Colors() const { return colors_; }
    void SetColors(const FlatButtonColors& colors);
    void SetColorFocused(const QColor& c) {
        colors_.colorFocused = c;
        update();
    }
    void SetColorDown(const QColor& c) {
        colors_.colorDown = c;
        update();
    }
    void SetColorHighLight(const QColor& c) {
        colors_.colorHighLight = c;
        update();
    }
    void SetColorBorder(const QColor& c) {
        colors_.colorBorder = c;
        update();
    }

    // Connects a click handler; an exception escaping it is shown and the program goes on.
    void OnClick(std::function<void()> handler);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QPixmap glyph_;
    FlatButtonColors colors_;
    bool hovered_ = false;
    int tag_ = 0;
    bool wordWrap_ = false;
};

// A flat one-line edit field.
class FlatEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit FlatEdit(QWidget* parent = nullptr);
    QString Text() const { return text(); }
    void SetText(const QString& t) { setText(t); }
};

// A flat text box: lines of text that wrap at its width, without a scroll bar of its own (what
// does not fit is out of sight). Editable unless made read-only.
class FlatTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit FlatTextBox(QWidget* parent = nullptr);

    // The Lines of the class library.
    void Clear();
    void Add(const QString& line);
    QStringList Lines() const;
    int LineCount() const { return static_cast<int>(Lines().size()); }
    QString Text() const { return toPlainText(); }
    void SetText(const QString& text) { setPlainText(text); }

    void SetReadOnly(bool readOnly) { setReadOnly(readOnly); }
    void SetTabStop(bool tabStop) { setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::NoFocus); }
    void SetArrowCursor(bool arrow);
    // The frame's colour (dark red unless set); the text box keeps the font it has.
    void SetFrameColor(const QColor& color);
};

// A flat drop-down list (no typing). Change() is emitted when the user picks an item, not
// when the program sets the index.
class FlatComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit FlatComboBox(QWidget* parent = nullptr);

    void SetItems(const QStringList& items);
    QStringList Items() const;
    int SelectedIndex() const { return currentIndex(); }
    void SetSelectedIndex(int index) { setCurrentIndex(index); }
    QString Text() const { return currentText(); }

signals:
    void Change();
};

// A flat radio button: one group per parent (exactly one checked once the user or the program
// checked one), a red dot, navy while it has the focus.
class FlatRadioButton : public QRadioButton {
    Q_OBJECT
public:
    explicit FlatRadioButton(QWidget* parent = nullptr);
    FlatRadioButton(QWidget* parent, const QString& caption, int left, int top, int width, int height);

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
    bool Checked() const { return isChecked(); }
    void SetChecked(bool checked) { setChecked(checked); }
    void OnClick(std::function<void()> handler);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
};

// A plain panel: a black surface with a thin frame that holds other controls. It takes its own
// mouse presses (they do not move the window).
class FlatPanel : public QFrame {
    Q_OBJECT
public:
    explicit FlatPanel(QWidget* parent = nullptr);
    void SetColor(const QColor& color);
    void SetBorderColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QColor color_{0, 0, 0};
    QColor border_{128, 0, 0};
};

// A text label, transparent, red. It has no window of its own: mouse presses go through to
// what lies below (so the window can be dragged by it) unless a click handler is set.
// It sizes itself to its text (AutoSize) unless SetAutoSize(false).
class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr);
    Label(QWidget* parent, const QString& caption, int left, int top);

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption);
    void SetAutoSize(bool autoSize);
    void SetBold(bool bold);
    void SetTextColor(const QColor& color);
    // Centred text (the class library's Alignment taCenter); the label keeps its left edge.
    void SetCentred(bool centred);
    void OnClick(std::function<void()> handler);

signals:
    void Clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    bool Listening() const;
    void Fit();
    bool autoSize_ = true;
    bool pressed_ = false;
};

// A flat group box with its caption in its top border. It takes its own mouse presses.
class GroupBox : public QGroupBox {
    Q_OBJECT
public:
    explicit GroupBox(QWidget* parent = nullptr);
    GroupBox(QWidget* parent, const QString& caption, int left, int top, int width, int height);
    QString Caption() const { return title(); }
    void SetCaption(const QString& caption) { setTitle(caption); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace look
