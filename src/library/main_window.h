// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: the logo library with its frame.
#pragma once

#include <QImage>
#include <QPoint>
#include <string>
#include <vector>

#include "library/bios_image_acceptance.h"
#include "library/library_files.h"
#include "library/library_lists.h"
#include "library/logo_import.h"
#include "library/main_window_base.h"
#include "logo/file_kind.h"
#include "logo/format_sink.h"
#include "logo/messages_table.h"
#include "look/dialogs.h"
#include "look/flat_controls.h"
#include "look/image_box.h"
#include "shell/program_state.h"
#include "shell/window_links.h"

class QMenu;
namespace flash {
enum class Failure;
}

namespace library {

// The address behind the "WWW" button. The product has no public home page, so it is empty
// and the button opens the local help page instead.
inline constexpr const char* kHomePageAddress = "";

// The messages the library shows.
using logo::kMsgAccepted;
using logo::kMsgAcceptFailed;
using logo::kMsgBadFolderName;
using logo::kMsgBeforeAccept;
using logo::kMsgBiosImageNotWritten;
using logo::kMsgBiosImageRefused;
using logo::kMsgBiosImageWritten;
using logo::kMsgLastFolder;
using logo::kMsgNoReadOutImage;
using logo::kMsgNoTrash;
using logo::kMsgWrongKind;

// The logo panel is 131 pixels high as designed, and grows by the room of the "Accept into
// BIOS image" button below its commands; floating, it grows as much more for "Hide".
constexpr int kBiosButtonRoom = 32;
constexpr int kLogoPanelHeight = 131 + kBiosButtonRoom;
constexpr int kFolderPanelHeight = 105;

// Where the panels stand at the start and go back to on "Hide": the logo panel ends above the
// folder panel's caption, so that neither covers the other.
inline const QPoint kLogoPanelHome{533, 39};
inline const QPoint kFolderPanelHome{536, 204};

class MainWindow;

// What the listing's reads tell: a refused logo's message, but no property, so that the
// editor's labels keep showing the logo they belong to.
class MessagesOnlySink : public logo::SilentSink {
public:
    explicit MessagesOnlySink(MainWindow& owner) : owner_(owner) {}
    void ShowMessageNumber(int n) override;
    void ShowMessageText(const std::string& text) override;
    std::string EditorLine(int line) override;

private:
    MainWindow& owner_;
};

class MainWindow : public MainWindowBase, public shell::LibraryEntry {
    Q_OBJECT
public:
    explicit MainWindow(shell::Program& program);
    ~MainWindow() override;

    // Offers the library to the editor.
    shell::WindowLinks Offers() { return {.logoLibrary = this}; }

    // shell::LibraryEntry
    void FillFolderList() override;
    void SelectFolderEntry(const std::string& caption) override;
    std::string CurrentFolder() override;
    void FillLogoList(const std::string& folder) override;
    void ShowMainWindow() override;
    // Makes the logo entry of that caption selected and focused (none for an empty caption).
    void SelectLogoEntry(const std::string& caption) override;

    // Frame (main_window.cpp): start-up, language, the top buttons.
    void FormCreate() override;
    void FormShow() override;
    void FormMouseDown(Qt::MouseButton button, QPoint pos) override;
    // The editor's picture is saved or given up before the program ends.
    bool FormCloseQuery() override;
    void OpenEditor();
    void EditLogo();  // the selected logo, in the editor
    void ShowAbout();
    void OpenHomePage();
    void OpenHelp();
    void OpenUninstaller();
    void EndProgram();

    // Folders (main_window_folders.cpp): the folder list and its floating panel.
    void AddFolder();
    void DeleteFolder();
    void HideFolderPanel();
    void FolderListReleased(Qt::MouseButton button, QPoint pos);
    void FloatPanel(QWidget* panel, QWidget* list, int x, int y, int reach, int lift);

    // The language of the windows (main_window_language.cpp): the codes of the languages
    // whose tables ship, and the choice of one, stored as the setup stores it.
    std::vector<std::string> OfferedLanguageCodes() const;
    void ChooseLanguage();

    // Adding a logo file from anywhere (main_window_add_logo.cpp).
    void AddLogoFile();

    // Logos (main_window_logos.cpp): the logo list, its thumbnails and its floating panel.
    void DeleteLogo();
    void HideLogoPanel();
    void LogoSelectionChanged(QListWidgetItem* item, bool selected);
    void LogoListPressed(Qt::MouseButton button, QPoint pos);
    void LogoListReleased();

    // Picture files dropped on the logo list from a file manager (main_window_drop_pictures.cpp):
    // each fitted to this BIOS's logo format and added to the listed folder under a name not
    // taken yet.
    void AddDroppedPictures(const std::vector<std::string>& paths);

    // Dragging a logo onto a folder (main_window_drag.cpp).
    void SelectFolderAt(QPoint pos);
    void CopyDraggedLogo();

    // Logo panel (main_window_logo_panel.cpp).
    void AcceptLogo();
    void AcceptLogoIntoBios();
    // A logo too large for the BIOS image: fitted again for the room, shown, written if wanted.
    void OfferFitForBiosRoom(const std::string& logo, const std::string& readOut, const BiosAcceptanceResult& refused);
    // The new image kept as dos/newbios.bin for the BIOS chip's commands (true), or none left.
    bool KeepNewImage(const BiosAcceptanceResult& made);
    // Says that the kept image waits for "Write to this computer's BIOS", after the floppy's outcome.
    void TellNewImageKept(bool kept, const BiosAcceptanceResult& floppy);
    void PreviewLogo();
    // The boot screen with the selected logo as the board shows it (main_window_boot_screen.cpp).
    QImage BootScreenPicture() const;

    // The BIOS chip's commands (main_window_bios_chip.cpp).
    void ReadBiosFromComputer();
    void OpenBiosImageFile();
    void WriteBiosToComputer();
    void SaveBiosImageAs();

    // The library root: program folder + "logoepa\".
    std::string LibraryRoot() const;
    // The help page for the current language, as a file address.
    std::string HelpPageAddress() const;
    const QImage& PreviewPicture() const { return previewPicture_; }
    const std::vector<QImage>& Thumbnails() const { return thumbnails_; }

    // Controls.
    look::ImageBox* background = nullptr;
    look::Label* biosTypeCaption = nullptr;
    look::Label* biosLabel = nullptr;
    look::Label* logoFormatCaption = nullptr;
    look::Label* logoFormatLabel = nullptr;
    look::Label* newFolderCaption = nullptr;
    look::Label* newFolderNameCaption = nullptr;
    look::FlatButton* uninstallButton = nullptr;
    look::FlatButton* editorButton = nullptr;
    look::FlatButton* aboutButton = nullptr;
    look::FlatButton* homePageButton = nullptr;
    look::FlatButton* helpButton = nullptr;
    look::FlatButton* minimiseButton = nullptr;
    look::FlatButton* closeButton = nullptr;
    FolderList* folderList = nullptr;
    LogoList* logoList = nullptr;
    look::ImageBox* previewBox = nullptr;
    look::GroupBox* folderPanel = nullptr;
    look::GroupBox* logoPanel = nullptr;
    look::FlatEdit* newFolderEdit = nullptr;
    look::FlatButton* addFolderButton = nullptr;
    look::FlatButton* deleteFolderButton = nullptr;
    look::FlatButton* addLogoButton = nullptr;
    look::FlatButton* hideFolderPanelButton = nullptr;
    look::FlatButton* previewButton = nullptr;
    look::FlatButton* acceptButton = nullptr;
    look::FlatButton* acceptIntoBiosButton = nullptr;
    look::FlatButton* deleteLogoButton = nullptr;
    look::FlatButton* editLogoButton = nullptr;
    look::FlatButton* hideLogoPanelButton = nullptr;
    look::FlatComboBox* languageList = nullptr;
    look::OpenDialog openDialog;
    look::FlatButton* biosChipButton = nullptr;
    QMenu* biosChipMenu = nullptr;  // its actions: readBiosAction, openBiosImageAction, ...
    look::OpenDialog openBiosDialog;
    look::SaveDialog saveBiosDialog;

    // The editor's sink, or a silent one while there is no editor.
    logo::FormatSink& Sink();

private:
    void BuildControls();
    void BuildBiosChipControls();
    void ApplyBiosChipLanguage();
    const std::string& ChipLine(int n) const;
    void ShowChipText(const std::string& text);
    std::string FailureText(flash::Failure failure) const;
    void TakeBiosImage(const std::vector<std::uint8_t>& image, const std::string& board);
    void OfferToSetNewbiosAside();
    // The texts of the current language: the tables', or the built-in ones for Polish.
    void ApplyLanguage();
    void FillLanguageList();
    void ShowMessage(int n);
    void SetPreviewPicture(const QImage& picture);
    // The logo at 136x126 (the top left of a larger one); `whole`, when given, gets its whole
    // picture.
    QImage ReadThumbnail(logo::LogoFormat kind, const std::string& path, QImage* whole = nullptr);
    // The selected logo's own type, size and colours in the editor's property labels.
    void ShowSelectedLogoProperties();
    // The entry's thumbnail into the preview box.
    void ShowThumbnailOf(const QListWidgetItem* item);
    // The logo kind the library lists, from epaKind; None lists nothing.
    logo::LogoFormat LibraryKind() const;
    // The question a delete asks where the trash cannot take a file: "delete for good?", after
    // what is wrong (no trash on the disk, a broken trash, a full disk).
    ForGoodQuestion AskForGood() const;
    void OnSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    // Says what a folder delete took (with an Undo) and why a folder stays.
    void TellFolderDeleted(const std::string& folder, const std::vector<TrashedEntry>& trashed);
    // Shows the text with "Undo"; puts back what went to the trash when it is chosen (and
    // says what could not go back). True when Undo was chosen.
    bool OfferUndo(const std::string& text, const std::vector<TrashedEntry>& trashed);
    // Line n of the library table, read afresh: it follows the language chosen meanwhile.
    std::string LibraryText(int line) const;
    // "EPA 1.0" or "EPA 2.0".
    std::string FormatWord(logo::LogoFormat kind) const;
    // Says that a logo of the other format was converted to the BIOS's.
    void TellConverted(const ImportResult& r);

    shell::Program& program_;
    shell::ProgramState& state_;
    logo::SilentSink silentSink_;
    MessagesOnlySink listingSink_{*this};  // the listing's reads: their messages, not their properties
    std::vector<QImage> thumbnails_;
    QImage previewPicture_;
    bool filling_ = false;
    std::string listedFolder_;            // the folder whose logos `logoList` shows
    std::vector<std::string> chipTexts_;  // the flashrom table
    std::string lastAddedLogo_;
    std::vector<std::string> languageCodes_;  // beside the language list's entries
    // The built-in (Polish) texts of the controls the table changes, for a change back to Polish.
    std::vector<std::pair<QObject*, QString>>
        builtInTexts_;  // the name "Add logo" stored last, selected again after a Cancel
};

}  // namespace library
