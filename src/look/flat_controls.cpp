// SPDX-License-Identifier: GPL-3.0-or-later
#include "look/flat_controls.h"

#include <QAbstractItemView>
#include <QEnterEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTextDocument>

#include "look/application.h"

namespace look {

namespace {

// Provides a set of red-on-black controls for Qt windows. The edit, text box and combo box get
// their look from style sheets, while the buttons, panel and group box paint themselves with the
// colours below. Setters store a value and ask for a repaint, and the paint methods read the
// stored state. Handlers passed to the OnClick methods are wrapped by Guarded, so an exception
// escaping one is shown and the program goes on.
const QColor kBlack(0, 0, 0);
const QColor kRed(255, 0, 0);
const QColor kDarkRed(128, 0, 0);
const QColor kDimRed(96, 0, 0);
const QColor kNavy(0, 0, 128);

// Surfaces of the edit, text box and list: black, red text, a thin dark red frame.
const char* const kFieldStyle =
    "background-color: black; color: red; border: 1px solid #800000;"
    " selection-background-color: navy; selection-color: white;";

// The rows of a drop-down list: red on black, and navy with white text for the row under the
// pointer or reached by the arrow keys (the popup makes that row the current one).
class FlatListDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Draws the whole row itself, without the style, so the colours depend only on the selected
    // state. The save and restore pair keeps pen and font from leaking into the next row.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const bool lit = option.state & QStyle::State_Selected;
        painter->save();
        painter->fillRect(option.rect, lit ? kNavy : kBlack);
        painter->setPen(lit ? QColor(255, 255, 255) : kRed);
        painter->setFont(option.font);
        painter->drawText(option.rect.adjusted(3, 0, -3, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                          index.data(Qt::DisplayRole).toString());
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QFontMetrics fm(option.font);
        // The 6 extra pixels are the 3 on either side that paint leaves free; without them the
        // longest text would be cut.
        return {fm.horizontalAdvance(index.data(Qt::DisplayRole).toString()) + 6, fm.height() + 4};
    }
};

}  // namespace

void SetBounds(QWidget* widget, int left, int top, int width, int height) {
    widget->setGeometry(left, top, width, height);
}

// The three groups differ only in their text colours, which are dimmer when disabled. Placeholder
// text is dim and tooltip text is bright in all of them.
QPalette FlatPalette() {
    QPalette p;
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor text = g == QPalette::Disabled ? kDimRed : kRed;
        p.setColor(g, QPalette::Window, kBlack);
        p.setColor(g, QPalette::Base, kBlack);
        p.setColor(g, QPalette::AlternateBase, kBlack);
        p.setColor(g, QPalette::Button, kBlack);
        p.setColor(g, QPalette::WindowText, text);
        p.setColor(g, QPalette::Text, text);
        p.setColor(g, QPalette::ButtonText, text);
        p.setColor(g, QPalette::PlaceholderText, kDimRed);
        p.setColor(g, QPalette::Highlight, kNavy);
        p.setColor(g, QPalette::HighlightedText, QColor(255, 255, 255));
        p.setColor(g, QPalette::Light, kDarkRed);
        p.setColor(g, QPalette::Midlight, kDarkRed);
        p.setColor(g, QPalette::Mid, kDarkRed);
        p.setColor(g, QPalette::Dark, kDarkRed);
        p.setColor(g, QPalette::Shadow, kBlack);
        p.setColor(g, QPalette::ToolTipBase, kBlack);
        p.setColor(g, QPalette::ToolTipText, kRed);
    }
    return p;
}

// FlatButton

FlatButton::FlatButton(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
}

FlatButton::FlatButton(QWidget* parent, const QString& caption, int left, int top, int width, int height)
    : FlatButton(parent) {
    setText(caption);
    setGeometry(left, top, width, height);
}

void FlatButton::SetGlyph(const QPixmap& glyph) {
    glyph_ = glyph;
    update();
}

void FlatButton::SetColors(const FlatButtonColors& colors) {
    colors_ = colors;
    update();
}

// Each call adds a connection: earlier handlers stay and run first. With the button as context,
// the connection ends when the button is destroyed.
void FlatButton::OnClick(std::function<void()> handler) {
    connect(this, &QAbstractButton::clicked, this, Guarded(std::move(handler)));
}

QSize FlatButton::sizeHint() const {
    // A button with only a glyph leaves 2 pixels around it; once there is a caption, the size
    // follows the text alone.
    if (!glyph_.isNull() && text().isEmpty()) return glyph_.size() + QSize(4, 4);
    const QFontMetrics fm(font());
    return {fm.horizontalAdvance(text()) + 12, fm.height() + 8};
}

// Paints from back to front: face, frame, focus line, glyph, caption. A pressed button takes its
// down colour even while hovered or focused, and a disabled one does not light up under the
// pointer.
void FlatButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const bool lit = isEnabled() && (hovered_ || hasFocus());
    QColor face = colors_.color;
    if (isDown())
        face = colors_.colorDown;
    else if (lit)
        face = colors_.colorFocused;
    p.fillRect(rect(), face);
    QColor frame = lit || isDown() ? colors_.colorHighLight : colors_.colorBorder;
    // A highlight in the face's own colour would take the frame away: the frame stays.
    if (frame == face) frame = colors_.colorBorder;
    p.setPen(frame);
    // A one-pixel pen draws the right and bottom lines at x + width and y + height, so the
    // rectangle is made one smaller to stay inside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    if (hasFocus() && !text().isEmpty()) {
        // The keyboard focus: a dotted line inside the frame, as on the class library's buttons.
        QPen dotted(isEnabled() ? colors_.text : colors_.disabledText, 1, Qt::DotLine);
        p.setPen(dotted);
        p.drawRect(rect().adjusted(2, 2, -3, -3));
    }
    if (!glyph_.isNull()) {
        const QPoint at((width() - glyph_.width()) / 2, (height() - glyph_.height()) / 2);
        if (!isEnabled()) p.setOpacity(0.4);
        p.drawPixmap(at, glyph_);
        // Full opacity is needed again for the caption, which shows the disabled state by its own
        // colour.
        p.setOpacity(1.0);
    }
    if (!text().isEmpty()) {
        p.setFont(font());
        p.setPen(isEnabled() ? colors_.text : colors_.disabledText);
        p.drawText(rect(), Qt::AlignCenter | (wordWrap_ ? Qt::TextWordWrap : Qt::TextSingleLine), text());
    }
}

// paintEvent reads hovered_, so it is set before the repaint is requested; leaveEvent clears it in
// the same way.
void FlatButton::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void FlatButton::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

// FlatEdit

FlatEdit::FlatEdit(QWidget* parent) : QLineEdit(parent) { setStyleSheet(QString::fromLatin1(kFieldStyle)); }

// FlatTextBox

FlatTextBox::FlatTextBox(QWidget* parent) : QPlainTextEdit(parent) {
    setStyleSheet(QString::fromLatin1(kFieldStyle));
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Breaks inside a word when the word alone is wider than the box, since there is no horizontal
    // scroll bar to reach the rest.
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    document()->setDocumentMargin(2);
}

void FlatTextBox::Clear() { clear(); }

void FlatTextBox::Add(const QString& line) {
    appendPlainText(line);
    // The start of the text stays in sight; what does not fit is out of sight below.
    moveCursor(QTextCursor::Start);
    // Appending can leave the view scrolled to the end, so the bar is put back as well as the
    // cursor.
    verticalScrollBar()->setValue(0);
}

void FlatTextBox::SetFrameColor(const QColor& color) {
    // A new style sheet repolishes the text box, which drops the font it inherited: keep it.
    ensurePolished();
    const QFont kept = font();
    // The replacement starts from the constant, not from the current style sheet, so "#800000" is
    // found again on later calls. name() gives #rrggbb, so an alpha value is dropped.
    setStyleSheet(QString::fromLatin1(kFieldStyle).replace(QStringLiteral("#800000"), color.name()));
    ensurePolished();
    setFont(kept);
}

QStringList FlatTextBox::Lines() const {
    // Splitting an empty text would give one empty line instead of none. Blank lines within a text
    // are kept: "a", a blank line and "b" give three entries.
    if (document()->isEmpty()) return {};
    return toPlainText().split(u'\n');
}

// The cursor is set on the viewport, the child widget that lies over the text area and has a
// cursor of its own.
void FlatTextBox::SetArrowCursor(bool arrow) { viewport()->setCursor(arrow ? Qt::ArrowCursor : Qt::IBeamCursor); }

// FlatComboBox

FlatComboBox::FlatComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    setStyleSheet(
        QStringLiteral("QComboBox { background-color: black; color: red; border: 1px solid #800000;"
                       " padding-left: 3px; }"
                       "QComboBox::drop-down { border-left: 1px solid #800000; width: 14px; }"
                       "QComboBox::down-arrow { width: 0; height: 0; border-left: 4px solid black;"
                       " border-right: 4px solid black; border-top: 5px solid red; }"
                       "QComboBox QAbstractItemView { background-color: black; color: red;"
                       " border: 1px solid #800000; selection-background-color: navy;"
                       " selection-color: white; }"));
    // The combo box is the delegate's parent and so deletes it.
    setItemDelegate(new FlatListDelegate(this));
    // Without tracking, the list would get pointer moves only while a button is held, and the row
    // under the pointer would not light up.
    view()->setMouseTracking(true);
    // activated comes from a choice by the user, even of the item already current, and not from
    // setCurrentIndex. Filling or setting the box from code therefore emits no Change.
    connect(this, &QComboBox::activated, this, [this](int) { emit Change(); });
}

// Replaces the whole list; the earlier selection goes with the old items.
void FlatComboBox::SetItems(const QStringList& items) {
    clear();
    addItems(items);
}

QStringList FlatComboBox::Items() const {
    QStringList items;
    for (int i = 0; i < count(); ++i) items << itemText(i);
    return items;
}

// FlatRadioButton

FlatRadioButton::FlatRadioButton(QWidget* parent) : QRadioButton(parent) {
    // Buttons with the same parent form one group in which checking one unchecks the others, so
    // separate groups need separate parents.
    setAutoExclusive(true);
    setFocusPolicy(Qt::StrongFocus);
}

FlatRadioButton::FlatRadioButton(QWidget* parent, const QString& caption, int left, int top, int width, int height)
    : FlatRadioButton(parent) {
    setText(caption);
    setGeometry(left, top, width, height);
}

void FlatRadioButton::OnClick(std::function<void()> handler) {
    connect(this, &QAbstractButton::clicked, this, Guarded(std::move(handler)));
}

QSize FlatRadioButton::sizeHint() const {
    const QFontMetrics fm(font());
    // The 16 is where paintEvent starts the text (circle 11 plus gap 5), and the minimum of 13
    // leaves room for the circle with small fonts. The numbers must change together.
    return {16 + fm.horizontalAdvance(text()), std::max(13, fm.height())};
}

// The whole rectangle takes clicks, including the space to the right of a short caption.
bool FlatRadioButton::hitButton(const QPoint& pos) const { return rect().contains(pos); }

void FlatRadioButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int d = 11;
    // The half pixels put the one-pixel pen on pixel centres, which keeps the antialiased line
    // sharp. At a height of 17 the circle runs from 3.5 to 13.5.
    const QRectF circle(1.5, (height() - d) / 2 + 0.5, d - 1, d - 1);
    p.setPen(QPen(isEnabled() ? kRed : kDimRed, 1));
    // Keyboard focus shows as a navy filling, as no focus rectangle is drawn.
    p.setBrush(hasFocus() ? kNavy : kBlack);
    p.drawEllipse(circle);
    if (isChecked()) {
        p.setPen(Qt::NoPen);
        p.setBrush(isEnabled() ? kRed : kDimRed);
        p.drawEllipse(circle.center(), 2.5, 2.5);
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(isEnabled() ? kRed : kDimRed);
    p.setFont(font());
    p.drawText(QRect(d + 5, 0, width() - d - 5, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

// FlatPanel

FlatPanel::FlatPanel(QWidget* parent) : QFrame(parent) {}

void FlatPanel::SetColor(const QColor& color) {
    color_ = color;
    update();
}

void FlatPanel::SetBorderColor(const QColor& color) {
    border_ = color;
    update();
}

void FlatPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), color_);
    p.setPen(border_);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

// Accepting the press stops it here; an ignored one would go on to the parent widget.
void FlatPanel::mousePressEvent(QMouseEvent* event) { event->accept(); }

// Label

Label::Label(QWidget* parent) : QLabel(parent) {
    // Captions are shown as typed: without this, Qt could take text such as "<b>" for markup.
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

Label::Label(QWidget* parent, const QString& caption, int left, int top) : Label(parent) {
    move(left, top);
    SetCaption(caption);
}

void Label::SetCaption(const QString& caption) {
    setText(caption);
    Fit();
}

// Switching on fits the label at once; switching off keeps its present size.
void Label::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    Fit();
}

void Label::SetBold(bool bold) {
    QFont f = font();
    f.setBold(bold);
    setFont(f);
    // Bold text is usually wider, so an automatically sized label has to be measured again.
    Fit();
}

void Label::SetTextColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
}

// Centring shows only when the label is wider than its text, so it matters mainly with automatic
// sizing off. The text stays at the top either way.
void Label::SetCentred(bool centred) { setAlignment((centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop); }

void Label::OnClick(std::function<void()> handler) {
    connect(this, &Label::Clicked, this, Guarded(std::move(handler)));
}

void Label::Fit() {
    if (autoSize_) resize(sizeHint());
}

// Counts connections made directly to Clicked as well as those from OnClick. The mouse handling
// asks afresh at each press, so a label becomes clickable as soon as something is connected.
bool Label::Listening() const { return isSignalConnected(QMetaMethod::fromSignal(&Label::Clicked)); }

// A label nobody listens to ignores the press, so that it reaches the parent as if the label were
// not there.
void Label::mousePressEvent(QMouseEvent* event) {
    if (!Listening()) {
        event->ignore();
        return;
    }
    // Only the left button arms the label. Pressing another one while it is held sets this to
    // false and calls the click off.
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void Label::mouseMoveEvent(QMouseEvent* event) {
    if (!pressed_) event->ignore();
}

void Label::mouseReleaseEvent(QMouseEvent* event) {
    if (!pressed_) {
        event->ignore();
        return;
    }
    // Cleared before Clicked is emitted, so a handler that runs an event loop of its own, such as
    // a modal form, finds the label at rest.
    pressed_ = false;
    event->accept();
    // Releasing outside the label gives no click, so the user can still back out by dragging away.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit Clicked();
}

// GroupBox

GroupBox::GroupBox(QWidget* parent) : QGroupBox(parent) {
    setFlat(true);
    // Opaque, like the class library's group box: a panel hides what lies below it.
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    // A child widget does not paint its Window colour by itself; paintEvent below draws only frame
    // and title and relies on this filling.
    setAutoFillBackground(true);
}

GroupBox::GroupBox(QWidget* parent, const QString& caption, int left, int top, int width, int height)
    : GroupBox(parent) {
    setTitle(caption);
    setGeometry(left, top, width, height);
}

void GroupBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QFontMetrics fm(font());
    // The top line runs through the middle of the title: a font height of 14 puts it at y = 7. The
    // height below is reduced by the same amount, so the bottom line stays on the last row.
    const int line = fm.height() / 2;
    p.setPen(kDarkRed);
    p.drawRect(QRect(0, line, width() - 1, height() - line - 1));
    if (!title().isEmpty()) {
        const QRect textRect(8, 0, fm.horizontalAdvance(title()) + 4, fm.height());
        // Painting over the frame opens a gap for the title, so this has to come after drawRect
        // and before the text.
        p.fillRect(textRect, palette().color(QPalette::Window));
        p.setPen(isEnabled() ? kRed : kDimRed);
        p.setFont(font());
        p.drawText(textRect, Qt::AlignCenter, title());
    }
}

// Presses on the box's empty area end here and do not reach the parent.
void GroupBox::mousePressEvent(QMouseEvent* event) { event->accept(); }

}  // namespace look
