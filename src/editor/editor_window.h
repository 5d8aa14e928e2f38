// The editor window: document commands, the format choice for Save as, the drawing tools and
// the panel with the properties of the file last opened. The document itself is the drawing
// window's normal picture.
#pragma once

#include <QImage>

#include <string>
#include <vector>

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

class EditorWindow : public look::Form,
                   public shell::EditorEntry,
                   public shell::DrawingHost,
                   public logo::FormatSink {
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
    void ZoomIn() override;
    void ShowDrawingWindow() override;
    void ProcessPendingEvents() override;
    void MarkCell(int column, int row) override;

    // Opens a file from outside in the editor, as file mode does with its argument: an EPA
    // file as it stands, any other picture fitted for this BIOS's logo format
    // (editor_window_file.cpp).
    void OpenPicture(const std::string& path);

    // Document commands (editor_window_file.cpp).
    void FlatButton3Click();   // New
    void FlatButton1Click();   // Open
    void FlatButton2Click();   // Save as
    void FlatButton8Click();   // Save
    void FlatButton15Click();  // the new-picture template in the desktop's picture program

    // Frame (editor_window.cpp).
    void FlatButton14Click();  // main window
    void FlatButton13Click();  // close
    void FlatButton12Click();  // minimise
    void FlatButton11Click();  // no effect

    // Tools (editor_window_tools.cpp).
    void FlatButton6Click();   // zoom in or out
    void FlatButton5Click();   // cell grid
    void FlatButton4Click();   // pencil
    void FlatButton7Click();   // cell fill
    void FlatButton9Click();   // flood fill
    void FlatButton10Click();  // colour picker
    void FlatRadioButtonClick(int brushSize);

    // The 20 lines of the language table, as read at start-up.
    const std::vector<std::string>& Lines() const { return lines_; }

    look::FlatPanel* FlatTabControl1 = nullptr;
    look::FlatButton* FlatButton3 = nullptr;
    look::FlatButton* FlatButton1 = nullptr;
    look::FlatButton* FlatButton8 = nullptr;
    look::FlatButton* FlatButton14 = nullptr;
    look::FlatButton* FlatButton2 = nullptr;
    look::FlatButton* FlatButton15 = nullptr;
    look::FlatRadioButton* BMPRadioButton = nullptr;
    look::FlatRadioButton* EPARadioButton = nullptr;
    look::FlatRadioButton* LAYRadioButton = nullptr;

    look::FlatPanel* FlatTabControl3 = nullptr;
    look::Label* BMPProperties = nullptr;
    look::Label* BType = nullptr;
    look::Label* BHeight = nullptr;
    look::Label* BWidth = nullptr;
    look::Label* BSize = nullptr;
    look::Label* BColors = nullptr;
    look::ColorGrid* CColorGrid1 = nullptr;
    look::FlatButton* FlatButton4 = nullptr;   // pencil
    look::FlatButton* FlatButton10 = nullptr;  // picker
    look::FlatButton* FlatButton5 = nullptr;   // cell grid
    look::FlatButton* FlatButton9 = nullptr;   // flood fill
    look::FlatButton* FlatButton6 = nullptr;   // zoom
    look::FlatButton* FlatButton7 = nullptr;   // cell fill
    look::FlatRadioButton* FlatRadioButton1 = nullptr;
    look::FlatRadioButton* FlatRadioButton2 = nullptr;
    look::FlatRadioButton* FlatRadioButton3 = nullptr;
    look::FlatRadioButton* FlatRadioButton4 = nullptr;

    look::FlatButton* FlatButton11 = nullptr;
    look::FlatButton* FlatButton12 = nullptr;
    look::FlatButton* FlatButton13 = nullptr;

    look::OpenDialog OpenDialog1;
    look::SaveDialog SaveDialog1;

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
    void ChooseTool(shell::DrawTool tool);
    void OpenBmp(const std::string& path);
    void LoadEpa(logo::LogoFormat kind, const std::string& path);

    shell::Program& program_;
    bool zoomUntouched_ = true;
    std::vector<std::string> lines_ = std::vector<std::string>(20);
};

}  // namespace editor
