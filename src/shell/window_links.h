// The named entry points through which one window reaches another. main.cpp fills the links
// after making the windows of the run mode; a link is null when its window is not made in
// that mode.
#pragma once

#include <string>

class QImage;
class QWidget;
namespace logo { class FormatSink; }

namespace shell {

class MessageService {
public:
    virtual ~MessageService() = default;
    virtual void ShowMessageNumber(int n) = 0;               // line n + 1 of the messages table
    virtual void ShowMessageText(const std::string& text) = 0;
};

class EditorEntry {
public:
    virtual ~EditorEntry() = default;
    virtual void ShowEditor() = 0;
    virtual void EditLibraryLogo(const QImage& picture) = 0;
    virtual void ResetProperties() = 0;
};

class LibraryEntry {
public:
    virtual ~LibraryEntry() = default;
    virtual void FillFolderList() = 0;
    virtual void SelectFolderEntry(const std::string& caption) = 0;  // select and focus
    virtual std::string CurrentFolder() = 0;
    virtual void FillLogoList(const std::string& folder) = 0;
    virtual void ShowMainWindow() = 0;
};

struct WindowLinks {
    MessageService* messages = nullptr;
    EditorEntry* editor = nullptr;
    LibraryEntry* logoLibrary = nullptr;
    logo::FormatSink* formatSink = nullptr;  // the editor's; library thumbnails use it too
    QWidget* about = nullptr;                // shown non-modal by the main window
    QWidget* uninstaller = nullptr;          // shown non-modal by the main window
};

// Shows a window non-modally, or brings it forward (raised and active) when it is showing
// already; null does nothing. The main window shows the About window and the uninstaller so.
void ShowNonModal(QWidget* window);

// What every window is given when it is made.
struct ProgramState;
struct Program {
    ProgramState& state;
    WindowLinks& links;
};

}  // namespace shell
