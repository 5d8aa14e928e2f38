// SPDX-License-Identifier: GPL-3.0-or-later
// The editor window: document commands, the format choice for Save as, the drawing tools and
// the panel with the properties of the file last opened. The document itself is the drawing
// window's normal picture.
#pragma once

#include <QImage>

#include <string>
#include <vector>

#include "logo/editor_table.h"
#include "logo/file_kind.h"
#include "logo/format_sink.h"
#include "look/dialogs.h"
#include "look/form.h"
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
    void EditLibraryLogo(const QImage& picture) override;
    void ResetProperties() override;

    // shell::DrawingHost
    int ForegroundIndex() const override;
    void SetForegroundIndex(int index) override;
    void EnableFloodFill() override;
    void DrawingWindowClosed() override;
    // The files dropped on the editor or the drawing window: the first one opens
    // (editor_window_file.cpp).
    void DropFiles(const std::vector<std::string>& paths) override;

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
    void SaveAs();
    void SaveLibraryLogo();
    void NewInPictureProgram();  // the new-picture template in the desktop's picture program

    // Frame (editor_window.cpp).
    void ShowMainWindow();
    void CloseEditor();

    // Tools (editor_window_tools.cpp).
    void ToggleZoom();
    void ShowCellGrid();
    void ChoosePencil();
    void ChooseCellFill();
    void ChooseFloodFill();
    void ChoosePicker();
    void ChooseBrushSize(int brushSize);

    // The 20 lines of the language table, as read at start-up.
    const std::vector<std::string>& Lines() const { return lines_; }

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
    void mouseMoveEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QString Line(int n) const;
    // The table of the current language and the captions from it.
    void ApplyLanguage();
    std::string loadedLanguage_;  // the language of lines_
    void ChooseTool(shell::DrawTool tool);
    void OpenBmp(const std::string& path);
    void LoadEpa(logo::LogoFormat kind, const std::string& path);

    shell::Program& program_;
    bool zoomUntouched_ = true;
    std::vector<std::string> lines_ = std::vector<std::string>(logo::kEditorTableLines);
};

}  // namespace editor
