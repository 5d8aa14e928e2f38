// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/editor_window.h"

#include <QGuiApplication>
#include <QKeySequence>
#include <QMouseEvent>
#include <QScreen>
#include <QShortcut>
#include <algorithm>

#include "desktop/paths.h"
#include "desktop/process.h"
#include "editor/editing_table.h"
#include "editor/tools.h"
#include "editor/window_placement.h"
#include "logo/colors.h"
#include "logo/epa1.h"
#include "logo/epa2.h"
#include "logo/file_kind.h"
#include "logo/messages_table.h"
#include "logo/properties.h"
#include "look/application.h"
#include "look/color_grid.h"
#include "look/flat_controls.h"
#include "look/glyphs.h"
#include "look/image_box.h"
#include "pictures/bmp.h"
#include "pictures/logo_loader.h"
#include "pictures/picture_file.h"
#include "pictures/picture_image.h"
#include "shell/help_page.h"
#include "shell/lang_table.h"
#include "shell/message_window.h"
#include "shell/program_state.h"
#include "shell/safety_table.h"

namespace editor {

namespace {

// The editor table's lines.
using logo::kEditorTableBuffer;
using logo::kEditorTableLines;
using logo::kLineColors;
using logo::kLineHeight;
using logo::kLineMainWindow;
using logo::kLineNew;
using logo::kLineNewIn;
using logo::kLineOpen;
using logo::kLineSave;
using logo::kLineSaveAs;
using logo::kLineSize;
using logo::kLineType;
using logo::kLineUnknownKind;
using logo::kLineWidth;

look::FlatButton* ToolButton(QWidget* parent, look::Glyph glyph, int left, int top) {
    auto* button = new look::FlatButton(parent, QString(), left, top, 25, 25);
    button->SetGlyph(look::MakeGlyph(glyph, QSize(25, 25)));
    button->SetColorDown(QColor(0, 0, 128));
    return button;
}

look::FlatButton* TitleButton(QWidget* parent, look::Glyph glyph, int left) {
    auto* button = new look::FlatButton(parent, QString(), left, 3, 20, 16);
    button->SetGlyph(look::MakeGlyph(glyph, QSize(20, 16)));
    return button;
}

}  // namespace

// Builds the whole window and connects its buttons. The Polish button captions hold until
// ApplyLanguage, called from FormCreate, replaces them with lines of the language table.
EditorWindow::EditorWindow(shell::Program& program) : program_(program) {
    SetCaption(QString::fromUtf8(kCaption));
    SetPosition(408, 56);
    // The region made in FormCreate uses the same 352 by 262 for its right and bottom edges. A
    // change of size has to be made in both places.
    SetWindowSize(352, 262);
    SetMoveMode(look::MoveMode::HitTest);
    setMouseTracking(true);  // mouseMoveEvent sees moves without a button held
    setAcceptDrops(true);    // picture files from a file manager

    // Document commands.
    documentPanel = new look::FlatPanel(this);
    look::SetBounds(documentPanel, 10, 21, 205, 98);
    newButton = new look::FlatButton(documentPanel, QString::fromUtf8("Nowy"), 8, 7, 70, 18);
    openButton = new look::FlatButton(documentPanel, QString::fromUtf8("Otwórz"), 8, 29, 70, 18);
    saveButton = new look::FlatButton(documentPanel, QString::fromUtf8("Zapisz"), 8, 50, 70, 18);
    mainWindowButton = new look::FlatButton(documentPanel, QString::fromUtf8("Okno główne"), 8, 72, 70, 18);
    saveAsButton = new look::FlatButton(documentPanel, QString::fromUtf8("Zapisz jako..."), 101, 7, 70, 18);
    newInButton = new look::FlatButton(documentPanel, QString::fromUtf8("Nowy w.."), 101, 72, 70, 18);
    bmpFormatButton = new look::FlatRadioButton(documentPanel, "BMP", 101, 25, 53, 17);
    epa1FormatButton = new look::FlatRadioButton(documentPanel, "EPA 1.0", 101, 39, 68, 17);
    epa2FormatButton = new look::FlatRadioButton(documentPanel, "EPA 2.0 (LAY)", 101, 53, 92, 17);
    // Checked before the click handlers are connected below, so this default cannot set
    // formatChosen_, which stands for a choice by the user.
    epa1FormatButton->SetChecked(true);
    saveButton->SetEnabled(false);
    // Undo and redo in the free room right of Save as.
    undoButton = new look::FlatButton(documentPanel, QString(), 176, 7, 24, 18);
    undoButton->SetGlyph(look::MakeGlyph(look::Glyph::Undo, QSize(24, 18)));
    redoButton = new look::FlatButton(documentPanel, QString(), 176, 29, 24, 18);
    redoButton->SetGlyph(look::MakeGlyph(look::Glyph::Redo, QSize(24, 18)));
    undoButton->SetEnabled(false);
    redoButton->SetEnabled(false);
    // In the left tab of the top edge.
    changedLabel = new look::Label(this, QString(), 34, 1);
    changedLabel->hide();

    // Tools and file properties.
    toolPanel = new look::FlatPanel(this);
    look::SetBounds(toolPanel, 224, 21, 117, 233);
    toolPanel->SetColor(QColor(0, 0, 0));
    colorGrid = new look::ColorGrid(toolPanel);
    look::SetBounds(colorGrid, 7, 7, 64, 64);
    pencilButton = ToolButton(toolPanel, look::Glyph::Pencil, 80, 7);
    pickerButton = ToolButton(toolPanel, look::Glyph::Pipette, 80, 40);
    cellGridButton = ToolButton(toolPanel, look::Glyph::CellGrid, 48, 74);
    floodFillButton = ToolButton(toolPanel, look::Glyph::PaintBucket, 80, 74);
    zoomButton = ToolButton(toolPanel, look::Glyph::Magnifier, 49, 107);
    cellFillButton = ToolButton(toolPanel, look::Glyph::StrokeAndBlot, 80, 107);
    // The brush sizes are a group of their own: a panel without a frame holds them. It sits
    // 3 pixels above its designed place and the heading below it 9 pixels lower, so that
    // "4x4" and "File Properties" no longer lie over each other.
    auto* brushes = new QWidget(toolPanel);
    // Four buttons 14 high at steps of 16 need 48 + 14 = 62 pixels, exactly the panel's height. It
    // ends at y 134, where the properties heading starts, so a fifth size would need the layout
    // below to move.
    look::SetBounds(brushes, 5, 72, 40, 62);
    brush1x1Button = new look::FlatRadioButton(brushes, "1x1", 0, 0, 40, 14);
    brush2x2Button = new look::FlatRadioButton(brushes, "2x2", 0, 16, 40, 14);
    brush3x3Button = new look::FlatRadioButton(brushes, "3x3", 0, 32, 40, 14);
    brush4x4Button = new look::FlatRadioButton(brushes, "4x4", 0, 48, 40, 14);
    // This button passes size 3, the same value DrawingWindow starts with, so the checked button
    // and the brush agree before any click.
    brush1x1Button->SetChecked(true);

    propertiesHeading = new look::Label(toolPanel, "File Properties", 4, 134);
    propertiesHeading->SetBold(true);
    typeLabel = new look::Label(toolPanel, QString::fromUtf8("Typ : "), 7, 147);
    heightLabel = new look::Label(toolPanel, QString::fromUtf8("Wysokość : "), 7, 164);
    widthLabel = new look::Label(toolPanel, QString::fromUtf8("Szerokość :"), 7, 180);
    sizeLabel = new look::Label(toolPanel, QString::fromUtf8("Rozmiar :"), 7, 197);
    colorsLabel = new look::Label(toolPanel, QString::fromUtf8("Liczba kolorów :"), 7, 213);

    roundButton = TitleButton(this, look::Glyph::Round, 263);  // does nothing
    minimiseButton = TitleButton(this, look::Glyph::Bar, 284);
    closeButton = TitleButton(this, look::Glyph::Cross, 305);

    newButton->OnClick([this] { NewPicture(); });
    openButton->OnClick([this] { OpenPictureFile(); });
    saveButton->OnClick([this] { SaveLibraryLogo(); });
    mainWindowButton->OnClick([this] { ShowMainWindow(); });
    saveAsButton->OnClick([this] { SaveAs(); });
    newInButton->OnClick([this] { NewInPictureProgram(); });
    undoButton->OnClick([this] { Undo(); });
    redoButton->OnClick([this] { Redo(); });
    for (look::FlatRadioButton* format : {bmpFormatButton, epa1FormatButton, epa2FormatButton})
        format->OnClick([this] { formatChosen_ = true; });
    pencilButton->OnClick([this] { ChoosePencil(); });
    pickerButton->OnClick([this] { ChoosePicker(); });
    cellGridButton->OnClick([this] { ShowCellGrid(); });
    floodFillButton->OnClick([this] { ChooseFloodFill(); });
    zoomButton->OnClick([this] { ToggleZoom(); });
    cellFillButton->OnClick([this] { ChooseCellFill(); });
    brush1x1Button->OnClick([this] { ChooseBrushSize(3); });
    brush2x2Button->OnClick([this] { ChooseBrushSize(6); });
    brush3x3Button->OnClick([this] { ChooseBrushSize(12); });
    brush4x4Button->OnClick([this] { ChooseBrushSize(24); });
    minimiseButton->OnClick([this] { Minimise(); });
    // Goes through CloseEditor and not straight to Close(), so that unsaved changes are asked
    // about and the drawing window closes as well.
    closeButton->OnClick([this] { CloseEditor(); });
}

EditorWindow::~EditorWindow() = default;

// The link can be null, so callers test the result before using it.
shell::DrawingSurface* EditorWindow::Drawing() const { return program_.links.drawing; }

// Table lines count from 1 and the vector from 0. `n` is not checked here: it must lie between 1
// and kEditorTableLines, and ApplyLanguage must have run. EditorLine is the variant for numbers
// that may be out of range.
QString EditorWindow::Line(int n) const { return QString::fromStdString(lines_[static_cast<std::size_t>(n - 1)]); }

// The same rule as for Line, with kEditingTableLines as the upper limit.
QString EditorWindow::Editing(int n) const { return QString::fromStdString(editing_[static_cast<std::size_t>(n - 1)]); }

void EditorWindow::MakeShortcuts(QWidget* window, shell::HelpSection help) {
    if (!window) return;
    // The shortcuts belong to `window` and work while that window is active, so another window
    // needs its own set. The handlers use this editor, which therefore has to outlive any other
    // window given here.
    const auto add = [window](const QKeySequence& keys, std::function<void()> handler) {
        auto* shortcut = new QShortcut(keys, window);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, window, look::Guarded(std::move(handler)));
    };
    add(QKeySequence::Undo, [this] { Undo(); });
    // Redo has two key combinations. Within one window the same keys must not be added twice: Qt
    // treats them as ambiguous and fires neither shortcut's activated signal.
    add(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), [this] { Redo(); });
    add(QKeySequence(Qt::CTRL | Qt::Key_Y), [this] { Redo(); });
    add(QKeySequence::Save, [this] {
        // The shortcut bypasses the button, so it has to respect the button's disabled state
        // itself.
        if (saveButton->Enabled()) SaveLibraryLogo();
    });
    add(QKeySequence::Open, [this] { OpenPictureFile(); });
    add(QKeySequence::New, [this] { NewPicture(); });
    // On many keyboards plus is Shift with the equals key, so accepting the equals key lets the
    // user zoom in without Shift.
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Plus), QKeySequence(Qt::Key_Equal)})
        add(keys, [this] { ZoomStep(1); });
    add(QKeySequence(Qt::Key_Minus), [this] { ZoomStep(-1); });
    // The language code is read when the key is pressed, so help follows a language chosen after
    // the shortcuts were made. The help section stays the one given for this window.
    add(QKeySequence(Qt::Key_F1),
        [this, help] { desktop::OpenWithDesktop(shell::HelpPageAddress(program_.state.langCode, help)); });
}

void EditorWindow::FormCreate() {
    // The outline has two raised tabs along the top. Below y 130 just the part from x 213
    // rightwards remains, which holds the tool panel; the document panel ends at y 119, above that
    // step.
    SetRegion({{0, 14},
               {13, 14},
               {26, 0},
               {125, 0},
               {138, 14},
               {246, 14},
               {261, 0},
               {328, 0},
               {341, 14},
               {352, 14},
               {352, 262},
               {213, 262},
               {213, 130},
               {0, 130}});
    // Must come before anything that calls Line or Editing, because until the tables are loaded
    // those would index empty vectors.
    ApplyLanguage();
    MakeShortcuts(this, shell::HelpSection::Editor);
    UpdateCommands();
}

void EditorWindow::ApplyLanguage() {
    lines_ = shell::ReadLanguageTable(program_.state, "editor.", kEditorTableLines, kEditorTableBuffer);
    // A short table is filled up with empty strings and a long one is cut, so the unchecked
    // lookups in Line and Editing stay in range. A missing text then shows as an empty caption.
    lines_.resize(kEditorTableLines);
    editing_ = shell::ReadLanguageTable(program_.state, "editing.", kEditingTableLines, kEditingTableBuffer);
    editing_.resize(kEditingTableLines);
    undoButton->setToolTip(Editing(kLineUndo));
    redoButton->setToolTip(Editing(kLineRedo));
    pencilButton->setToolTip(Editing(kLinePencilTip));
    pickerButton->setToolTip(Editing(kLinePickerTip));
    cellGridButton->setToolTip(Editing(kLineCellGridTip));
    floodFillButton->setToolTip(Editing(kLineFloodFillTip));
    zoomButton->setToolTip(Editing(kLineZoomTip));
    cellFillButton->setToolTip(Editing(kLineCellFillTip));
    for (look::FlatRadioButton* brush : {brush1x1Button, brush2x2Button, brush3x3Button, brush4x4Button})
        brush->setToolTip(Editing(kLineBrushTip));
    colorGrid->setToolTip(Editing(kLineColorGridTip));
    changedLabel->SetCaption(Editing(kLineChangedMark));
    // FormShow compares this with the current code and loads the tables again just when the
    // language has changed.
    loadedLanguage_ = program_.state.langCode;
    newButton->SetCaption(Line(kLineNew));
    openButton->SetCaption(Line(kLineOpen));
    saveButton->SetCaption(Line(kLineSave));
    mainWindowButton->SetCaption(Line(kLineMainWindow));
    saveAsButton->SetCaption(Line(kLineSaveAs));
    newInButton->SetCaption(Line(kLineNewIn));
    // The property labels return to their bare headings, so values shown for a picture are lost
    // when the language is loaded again.
    ResetProperties();
}

void EditorWindow::FormShow() {
    // A language chosen in the main window since the window was made.
    if (program_.state.langCode != loadedLanguage_) ApplyLanguage();
    colorGrid->SetFlat(true);
    // The drawing window may have been shown or moved while the editor was hidden, and
    // KeepClearOfDrawing does nothing while the editor is not visible.
    KeepClearOfDrawing();
    // A non-empty first argument is opened as a picture. The drawing window is brought up after
    // OpenPicture has run, and without an argument it is left alone.
    const std::string arg = program_.state.FirstArg();
    if (arg.empty()) return;
    OpenPicture(arg);
    ShowDrawingWindow();
}

bool EditorWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // Watches the drawing window alone and reacts when it is resized, moved or shown. The event is
    // not consumed here but goes on to Form in either case.
    if (Drawing() && watched == Drawing()->ShortcutWindow() &&
        (type == QEvent::Resize || type == QEvent::Move || type == QEvent::Show))
        KeepClearOfDrawing();
    return Form::eventFilter(watched, event);
}

void EditorWindow::KeepClearOfDrawing() {
    QWidget* drawing = Drawing() ? Drawing()->ShortcutWindow() : nullptr;
    // Both windows have to be visible; otherwise there is nothing to keep clear of and the
    // remembered place stays as it is.
    if (!drawing || !drawing->isVisible() || !isVisible()) return;
    // The fixed rectangle stands in when Qt reports no screen for this window.
    const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect(0, 0, 1280, 1024);
    // Back where it was, once that place is clear again and the user has not moved it since.
    if (movedFrom_ && pos() == movedTo_ && !QRect(*movedFrom_, size()).intersects(drawing->geometry())) {
        // Reached when the drawing window has left the old place free, for example after zooming
        // back out. Clearing movedFrom_ ends the episode, so a later step aside records a new
        // place to return to.
        move(*movedFrom_);
        movedFrom_.reset();
        return;
    }
    if (const std::optional<QPoint> aside = PlaceBeside(geometry(), drawing->geometry(), screen)) {
        // The first place is kept through several steps aside: moved from A to B and then to C,
        // the editor still returns to A. If the user dragged it to D in between, pos() differs
        // from movedTo_ and D becomes the place to return to.
        if (!movedFrom_ || pos() != movedTo_) movedFrom_ = pos();
        move(*aside);
        // Kept so that the next call can tell the editor's own move from one made by the user.
        movedTo_ = *aside;
    }
}

void EditorWindow::FormActivate() { look::Application::RestoreDefaultCursor(); }

void EditorWindow::mouseMoveEvent(QMouseEvent* event) {
    // An override cursor applies to the whole application. One that is not the arrow is dropped as
    // soon as the pointer moves over the editor.
    const QCursor* cursor = QGuiApplication::overrideCursor();
    if (cursor && cursor->shape() != Qt::ArrowCursor) look::Application::RestoreDefaultCursor();
    Form::mouseMoveEvent(event);
}

// --- entry points --------------------------------------------------------------------------

void EditorWindow::ResetProperties() {
    typeLabel->SetCaption(Line(kLineType));
    heightLabel->SetCaption(Line(kLineHeight));
    widthLabel->SetCaption(Line(kLineWidth));
    sizeLabel->SetCaption(Line(kLineSize));
    colorsLabel->SetCaption(Line(kLineColors));
}

void EditorWindow::ShowEditor() {
    // Just the labels are reset: the picture in the drawing window and its unsaved changes are not
    // touched.
    ResetProperties();
    UpdateCommands();
    show();
    raise();
    activateWindow();
}

void EditorWindow::EditLibraryLogo(const QImage& picture, const std::optional<logo::Epa2Codes>& ownPalette) {
    // The question is asked just when a library logo is selected, since otherwise no picture is
    // replaced below. A refusal leaves the document, the zoom and the labels unchanged.
    if (!program_.state.selectedLogoFile.empty() && !MayReplacePicture()) return;
    ResetProperties();
    // Zooming out first copies the old zoomed picture back into the document. Done after the new
    // logo is set, it would put the old copy's pixels over it.
    if (Drawing()) Drawing()->ZoomOut();
    zoomUntouched_ = true;
    // Other handlers can run here, so the selection is read again below. `picture` and
    // `ownPalette` are references used after this call, and the caller has to keep both alive
    // through it.
    ProcessPendingEvents();
    // A logo with a palette of its own goes to TakeOwnPalette with its codes, and the fitting to
    // the code colours in the next branch is passed over.
    if (!program_.state.selectedLogoFile.empty() && ownPalette) {
        TakeOwnPalette(*ownPalette, {DocumentFile::Kind::Library, {}, logo::LogoFormat::None});
        show();
        raise();
        ShowDrawingWindow();
    } else if (!program_.state.selectedLogoFile.empty()) {
        // Always a whole 136×126 picture in the code colours, whatever the caller's image
        // holds (a library logo with its own palette is shown in it).
        const logo::Picture whole = pictures::FromQImage(picture);
        const auto& pixels = whole.Pixels();
        // Taken from the caller's image, because `whole` has the logo's size whatever came in.
        const bool larger = picture.width() > logo::kWidth || picture.height() > logo::kHeight;
        // A 136×126 image in code colours is used as it is. One 200 pixels wide, or one with a
        // single pixel in another colour, is fitted and the user is told. A smaller image is not
        // refitted for its size alone.
        const bool changedToFit = larger || !std::all_of(pixels.begin(), pixels.end(), logo::HasCode);
        if (Drawing())
            Drawing()->SetNormalPicture(pictures::ToQImage(
                changedToFit
                    ? pictures::FitImage(picture.convertToFormat(QImage::Format_ARGB32), {fit::Target::Epa2}).picture
                    : whole));
        NewDocument({.kind = DocumentFile::Kind::Library, .path = {}});
        show();
        raise();
        ShowDrawingWindow();
        // Shown last, once both windows are up and the fitted picture is in place.
        if (changedToFit) ShowMessageText(EditorLine(logo::kLineChangedToFit));
    }
    // Reached with or without a selected logo, but not after a refused question.
    floodFillButton->SetEnabled(true);
}

// --- drawing host --------------------------------------------------------------------------

int EditorWindow::ForegroundIndex() const { return colorGrid->ForegroundIndex(); }

void EditorWindow::SetForegroundIndex(int index) { colorGrid->SetForegroundIndex(index); }

void EditorWindow::EnableFloodFill() { floodFillButton->SetEnabled(true); }

void EditorWindow::DrawingWindowClosed() {
    // The picture stays, and so do Save and Save as.
    ResetProperties();
}

// --- format sink ---------------------------------------------------------------------------

void EditorWindow::SetProperty(logo::Property which, const std::string& text) {
    // The text replaces the whole caption, heading included, so it has to bring its own heading.
    // ResetProperties puts the bare one back.
    const QString t = QString::fromStdString(text);
    switch (which) {
        case logo::Property::Height:
            heightLabel->SetCaption(t);
            break;
        case logo::Property::Width:
            widthLabel->SetCaption(t);
            break;
        case logo::Property::Size:
            sizeLabel->SetCaption(t);
            break;
        case logo::Property::Colors:
            colorsLabel->SetCaption(t);
            break;
        case logo::Property::Type:
            typeLabel->SetCaption(t);
            break;
    }
}

void EditorWindow::ShowMessageNumber(int n) {
    // With no message window linked, the message is dropped silently.
    if (program_.links.messages) program_.links.messages->ShowMessageNumber(n);
}

void EditorWindow::ShowMessageText(const std::string& text) {
    if (program_.links.messages) program_.links.messages->ShowMessageText(text);
}

std::string EditorWindow::EditorLine(int line) {
    // Numbers outside the table give an empty string instead of reading past the end, unlike in
    // Line.
    if (line < 1 || line > kEditorTableLines) return {};
    return lines_[static_cast<std::size_t>(line - 1)];
}

std::string EditorWindow::SafetyLine(int line, const std::vector<std::string>& fill) {
    // The language code is passed with each call, so these texts follow a change of language
    // without ApplyLanguage.
    return shell::SafetyText(program_.state.langCode, line, fill);
}

void EditorWindow::ZoomIn() {
    if (Drawing()) Drawing()->ZoomIn();
}

void EditorWindow::ShowDrawingWindow() {
    if (Drawing()) Drawing()->ShowWindow();
    // Runs even when no drawing window is linked, so the buttons are brought up to date either
    // way.
    UpdateCommands();
}

void EditorWindow::ProcessPendingEvents() { look::Application::ProcessPendingEvents(); }

void EditorWindow::MarkCell(int column, int row) {
    if (Drawing()) Drawing()->MarkCell(column, row);
}

// --- frame ---------------------------------------------------------------------------------

void EditorWindow::ShowMainWindow() {
    if (program_.links.logoLibrary) program_.links.logoLibrary->ShowMainWindow();
}

// The answer decides whether the window may close: false, from a cancelled question, keeps it
// open.
bool EditorWindow::FormCloseQuery() { return AskToSaveChanges(); }

void EditorWindow::CloseEditor() {
    // Asked before anything is closed, so cancelling leaves the editor and the drawing window both
    // open with the picture intact.
    if (!AskToSaveChanges()) return;
    ResetProperties();
    // The drawing window is closed from here because it is a window of its own and would otherwise
    // stay open after the editor.
    if (Drawing()) Drawing()->CloseWindow();
    Close();
}

}  // namespace editor
