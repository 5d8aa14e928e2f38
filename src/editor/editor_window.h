// SPDX-License-Identifier: GPL-3.0-or-later
// The editor window: document commands, the format choice for Save as, the drawing tools and
// the panel with the properties of the file last opened. The document itself is the drawing
// window's normal picture in the code colours, with the palette its history keeps (the
// standard one, or an EPA 2.0 logo's own).
#pragma once

#include <QImage>

#include <optional>
#include <string>
#include <vector>

#include "editor/editing_table.h"
#include "editor/picture_history.h"
#include "logo/editor_table.h"
#include "logo/file_kind.h"
#include "logo/format_sink.h"
#include "look/dialogs.h"
#include "look/form.h"
#include "shell/help_page.h"
#include "shell/window_links.h"

namespace look {
class ColorGrid;
class FlatButton;
class FlatRadioButton;
class FlatPanel;
class Label;
}  // namespace look

namespace editor {

class EditorWindow : public look::Form, public shell::EditorEntry, public shell::DrawingHost, public logo::FormatSink {
    Q_OBJECT
public:
    explicit EditorWindow(shell::Program& program);
    ~EditorWindow() override;

    // Offers the editor to the main window, to its drawing window and to the library's readers.
    shell::WindowLinks Offers() { return {.editor = this, .formatSink = this, .drawingHost = this}; }
    // The drawing window, through the program's links (null when none is made).
    shell::DrawingSurface* Drawing() const;

    // Cleared by the zoom button, set by the library's hand-over; Save leaves the zoomed
    // view first only when it is cleared.
    bool ZoomUntouched() const { return zoomUntouched_; }

    // shell::EditorEntry
    void ShowEditor() override;
    void EditLibraryLogo(const QImage& picture, const std::optional<logo::Epa2Codes>& ownPalette = {}) override;
    void ResetProperties() override;
    bool AskToSaveChanges() override;

    // shell::DrawingHost
    int ForegroundIndex() const override;
    void SetForegroundIndex(int index) override;
    void EnableFloodFill() override;
    void DrawingWindowClosed() override;
    // The files dropped on the editor or the drawing window: the first one opens
    // (editor_window_file.cpp).
    void DropFiles(const std::vector<std::string>& paths) override;
    void PictureEdited() override;
    void PictureChanging() override;
    void FitCells() override;

    // logo::FormatSink: the readers' labels and messages, the writer's zoom and mark.
    void SetProperty(logo::Property which, const std::string& text) override;
    void ShowMessageNumber(int n) override;
    void ShowMessageText(const std::string& text) override;
    std::string EditorLine(int line) override;
    std::string SafetyLine(int line, const std::vector<std::string>& fill) override;
    void ZoomIn() override;
    void ShowDrawingWindow() override;
    void ProcessPendingEvents() override;
    void MarkCell(int column, int row) override;

    // Opens a file from outside in the editor, as file mode does with its argument: an EPA
    // file as it stands, any other picture fitted for this BIOS's logo format
    // (editor_window_file.cpp).
    void OpenPicture(const std::string& path);

    // Document commands (editor_window_file.cpp).
    void NewPicture();
    void OpenPictureFile();  // asks for the file
    bool SaveAs();           // true when written
    // Save: the file the picture came from or was saved as, the library logo of the
    // hand-over, or where Save as asks.
    void SaveLibraryLogo();
    void NewInPictureProgram();  // the new-picture template in the desktop's picture program

    // Frame (editor_window.cpp).
    void ShowMainWindow();
    void CloseEditor();

    // The history and the file the picture belongs to (editor_window_history.cpp).
    void Undo();
    void Redo();
    const PictureHistory& History() const { return history_; }
    // The picture has changes that no file holds.
    bool Changed() const { return history_.Changed(); }
    // The document's codes show in a palette of their own, not the standard one.
    bool OwnPalette() const { return history_.Palette() != logo::kCodeColors; }
    // The EPA 1.0 cells that break the cell rule now (editor_window_cells.cpp); none when the
    // picture is not meant for EPA 1.0.
    const std::vector<int>& BrokenCells() const { return brokenCells_; }

    // Tools (editor_window_tools.cpp).
    void ToggleZoom();
    void ZoomStep(int direction);  // + and -
    void ShowCellGrid();
    void ChoosePencil();
    void ChooseCellFill();
    void ChooseFloodFill();
    void ChoosePicker();
    void ChooseBrushSize(int brushSize);

    // The 20 lines of the language table, as read at start-up.
    const std::vector<std::string>& Lines() const { return lines_; }
    // The lines of the editing table.
    const std::vector<std::string>& EditingLines() const { return editing_; }

    look::FlatPanel* documentPanel = nullptr;
    look::FlatButton* newButton = nullptr;
    look::FlatButton* openButton = nullptr;
    look::FlatButton* saveButton = nullptr;
    look::FlatButton* mainWindowButton = nullptr;
    look::FlatButton* saveAsButton = nullptr;
    look::FlatButton* newInButton = nullptr;
    look::FlatRadioButton* bmpFormatButton = nullptr;
    look::FlatRadioButton* epa1FormatButton = nullptr;
    look::FlatRadioButton* epa2FormatButton = nullptr;
    look::FlatButton* undoButton = nullptr;
    look::FlatButton* redoButton = nullptr;
    look::Label* changedLabel = nullptr;  // the mark of a picture with changes not saved

    look::FlatPanel* toolPanel = nullptr;
    look::Label* propertiesHeading = nullptr;
    look::Label* typeLabel = nullptr;
    look::Label* heightLabel = nullptr;
    look::Label* widthLabel = nullptr;
    look::Label* sizeLabel = nullptr;
    look::Label* colorsLabel = nullptr;
    look::ColorGrid* colorGrid = nullptr;
    look::FlatButton* pencilButton = nullptr;
    look::FlatButton* pickerButton = nullptr;
    look::FlatButton* cellGridButton = nullptr;
    look::FlatButton* floodFillButton = nullptr;
    look::FlatButton* zoomButton = nullptr;
    look::FlatButton* cellFillButton = nullptr;
    look::FlatRadioButton* brush1x1Button = nullptr;
    look::FlatRadioButton* brush2x2Button = nullptr;
    look::FlatRadioButton* brush3x3Button = nullptr;
    look::FlatRadioButton* brush4x4Button = nullptr;

    look::FlatButton* roundButton = nullptr;
    look::FlatButton* minimiseButton = nullptr;
    look::FlatButton* closeButton = nullptr;

    look::OpenDialog openDialog;
    look::SaveDialog saveDialog;

    static constexpr const char* kCaption = "             Epa editor";

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormActivate() override;
    bool FormCloseQuery() override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Where Save writes the picture: nowhere yet (Save asks, as Save as does), the logo selected
    // in the library (the hand-over's), or a file in a format.
    struct DocumentFile {
        enum class Kind { None, Library, File } kind = Kind::None;
        std::string path;
        logo::LogoFormat format = logo::LogoFormat::None;
    };
    QString Line(int n) const;
    QString Editing(int n) const;
    // Ctrl+Z and the others in `window`; F1 opens the help page at `help`.
    void MakeShortcuts(QWidget* window, shell::HelpSection help);
    // The picture now in the drawing window is a new document of `file` (New, Open, a drop,
    // the hand-over): one step of the history, unchanged until edited.
    void NewDocument(DocumentFile file, const logo::Epa2Palette& palette = logo::kCodeColors);
    // The codes and palette of an EPA 2.0 logo, as a new document of `file`.
    void TakeOwnPalette(const logo::Epa2Codes& own, DocumentFile file);
    // The views and the colour grid in the document's palette.
    void ShowPalette();
    // Save as EPA 1.0 of a picture in its own palette: the picture as shown, fitted to EPA
    // 1.0, is written and becomes the document; true when written.
    bool WriteFittedEpa1(const std::string& path);
    DocumentFile& CurrentFile();
    // "Save changes?" before the picture is replaced: true to go on (saved, or the changes
    // given up), false to keep it.
    bool MayReplacePicture();
    // The answer to "Save changes?": 0 Save, 1 Discard, 2 Cancel; Save has been tried.
    int AskSaveChanges();
    // Save's work; true when the file was written.
    bool SaveDocument();
    bool WritePicture(logo::LogoFormat format, const std::string& path);
    // A file saved right inside a library folder is listed and selected there at once.
    void ShowSavedInLibrary(const std::string& path);
    // The enabled states and the mark of a changed picture, after every change.
    void UpdateCommands();
    void ProposeBiosFormat();
    // The format the picture is meant for: its file's, else the BIOS's.
    logo::LogoFormat TargetFormat();
    void CheckCells();
    // Moves the editor aside when the drawing window (zoomed) would lie under it, and back
    // where it was when there is room again.
    void KeepClearOfDrawing();
    // Save as EPA 1.0 with broken cells: refused, with their count; true when refused.
    bool RefuseBrokenCells();
    // The table of the current language and the captions from it.
    void ApplyLanguage();
    std::string loadedLanguage_;  // the language of lines_
    void ChooseTool(shell::DrawTool tool);
    void OpenBmp(const std::string& path);
    void LoadEpa(logo::LogoFormat kind, const std::string& path);

    shell::Program& program_;
    bool zoomUntouched_ = true;
    bool drawingShortcuts_ = false;
    std::optional<QPoint> movedFrom_;  // where the editor was before it moved aside
    QPoint movedTo_;
    bool formatChosen_ = false;  // the user picked a Save as format: the BIOS's is not proposed
    std::string lastSaveAs_;     // the folder and name Save as chose last
    PictureHistory history_;
    std::vector<DocumentFile> documents_ = std::vector<DocumentFile>(1);  // 0: no file
    std::vector<int> brokenCells_;
    std::vector<std::string> editing_ = std::vector<std::string>(kEditingTableLines);
    std::vector<std::string> lines_ = std::vector<std::string>(logo::kEditorTableLines);
};

}  // namespace editor
