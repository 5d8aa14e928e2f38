// SPDX-License-Identifier: GPL-3.0-or-later
// The named entry points through which one window reaches another, and the one place that
// joins them. Each window says which entry points it offers (its `Offers()`); JoinWindow puts
// them into the program's links as the windows are made. A link is null while its window is
// not made (or after it is gone); no window names another window's controls or class.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "logo/epa2.h"

class QImage;
class QWidget;
namespace logo {
class FormatSink;
}
namespace look {
class Form;
}

namespace shell {

// The message window, for every window.
class MessageService {
public:
    virtual ~MessageService() = default;
    virtual void ShowMessageNumber(int n) = 0;  // line n + 1 of the messages table
    virtual void ShowMessageText(const std::string& text) = 0;
    // The text with OK and a second button of caption `choice`; true when that was chosen.
    virtual bool ShowMessageWithChoice(const std::string& text, const std::string& choice) {
        (void)choice;
        ShowMessageText(text);
        return false;
    }
};

// The editor, as the main window sees it.
class EditorEntry {
public:
    virtual ~EditorEntry() = default;
    virtual void ShowEditor() = 0;
    // A logo of its own palette comes with its codes and that palette (`ownPalette`), which the
    // editor keeps; any other as its picture.
    virtual void EditLibraryLogo(const QImage& picture, const std::optional<logo::Epa2Codes>& ownPalette = {}) = 0;
    virtual void ResetProperties() = 0;
    // Before the program ends: asks "Save changes?" when the picture has changes; true when
    // the program may end (saved or discarded), false to go on.
    virtual bool AskToSaveChanges() = 0;
};

// The main window's library, as the editor sees it.
class LibraryEntry {
public:
    virtual ~LibraryEntry() = default;
    virtual void FillFolderList() = 0;
    virtual void SelectFolderEntry(const std::string& caption) = 0;  // select and focus
    virtual std::string CurrentFolder() = 0;
    virtual void FillLogoList(const std::string& folder) = 0;
    virtual void ShowMainWindow() = 0;
    // Selects the logo of that name in the logo list, when it is listed.
    virtual void SelectLogoEntry(const std::string& name) = 0;
};

// The boot-screen preview, as the main window sees it.
class PreviewEntry {
public:
    virtual ~PreviewEntry() = default;
    virtual void ShowPreview(const QImage& logo) = 0;
};

// The drawing tool chosen by the editor's tool buttons; the drawing window keeps it.
enum class DrawTool { None = 0, Pencil = 1, CellFill = 2, FloodFill = 3, Picker = 4 };

// The editor, as its drawing window sees it.
class DrawingHost {
public:
    virtual ~DrawingHost() = default;
    virtual int ForegroundIndex() const = 0;         // the colour grid's foreground, 0 to 15
    virtual void SetForegroundIndex(int index) = 0;  // the picker's choice
    virtual void EnableFloodFill() = 0;              // after each change of view
    virtual void DrawingWindowClosed() = 0;
    virtual void DropFiles(const std::vector<std::string>& paths) = 0;  // picture files dropped on it
    // A tool changed the picture (a stroke ended, a fill): one step of the history.
    virtual void PictureEdited() = 0;
    // A stroke goes on: the picture changed but the step is not over.
    virtual void PictureChanging() = 0;
    // The drawing window's "Fit cells".
    virtual void FitCells() = 0;
};

// The drawing window, as the editor sees it.
class DrawingSurface {
public:
    virtual ~DrawingSurface() = default;
    virtual void ZoomIn() = 0;
    virtual void ZoomOut() = 0;
    // One step of 1x, 2x, 3x, 4x, 6x, 8x up (direction > 0) or down, the point under the
    // pointer kept there.
    virtual void ZoomStep(int direction) = 0;
    virtual bool NormalView() const = 0;
    virtual bool Zoomed() const = 0;
    virtual bool ZoomedDrawnOn() const = 0;
    virtual const QImage& NormalPicture() const = 0;
    virtual void SetNormalPicture(const QImage& picture) = 0;
    // The document's palette: the views paint each code in the colour of its entry.
    virtual void SetPalette(const logo::Epa2Palette& palette) = 0;
    virtual void ShowWindow() = 0;
    virtual void CloseWindow() = 0;
    virtual void MarkCell(int column, int row) = 0;
    virtual void ToggleCellGrid() = 0;  // the grid over the zoomed view, on or off
    virtual void SetTool(DrawTool tool) = 0;
    virtual void SetBrushSize(int size) = 0;
    // The EPA 1.0 cells (row * 17 + column) that break the cell rule, marked in both views
    // until the next call; the count text and whether "Fit cells" is offered.
    virtual void ShowBrokenCells(const std::vector<int>& cells, const std::string& countText,
                                 const std::string& fitCaption, bool offerFit) = 0;
    // The window itself, where the editor's keyboard shortcuts work too.
    virtual QWidget* ShortcutWindow() = 0;
};

struct WindowLinks {
    MessageService* messages = nullptr;
    EditorEntry* editor = nullptr;
    LibraryEntry* logoLibrary = nullptr;
    logo::FormatSink* formatSink = nullptr;  // the editor's; library thumbnails use it too
    PreviewEntry* preview = nullptr;
    DrawingHost* drawingHost = nullptr;
    DrawingSurface* drawing = nullptr;
    QWidget* about = nullptr;        // shown non-modal by the main window
    QWidget* uninstaller = nullptr;  // shown non-modal by the main window
};

// A window just made, with the entry points it offers the others (the rest left null).
struct MadeWindow {
    MadeWindow(look::Form* window = nullptr, const WindowLinks& entries = {})  // NOLINT: a bare window offers nothing
        : form(window), offers(entries) {}
    look::Form* form;
    WindowLinks offers;
};

// Fills every empty link of `links` from what `made` offers (a link already set is kept) and
// empties them again when that window is destroyed. `links` must outlive the window.
void JoinWindow(WindowLinks& links, const MadeWindow& made);

// Shows a window non-modally, or brings it forward (raised and active) when it is showing
// already; null does nothing. The main window shows the About window and the uninstaller so.
void ShowNonModal(QWidget* window);

// What every window is given when it is made.
struct ProgramState;
struct Program {
    ProgramState& state;
    WindowLinks& links;
};

// The made window with the entry points it declares in its Offers().
template <class Window>
MadeWindow Made(Window* window) {
    return MadeWindow(window, window->Offers());
}

}  // namespace shell
