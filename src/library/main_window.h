// The main window `thu`: the logo library with its frame.
#pragma once

#include <QImage>
#include <string>
#include <vector>

#include "logo/file_kind.h"
#include "logo/format_sink.h"
#include "logo/messages_table.h"
#include "shell/program_state.h"
#include "shell/window_links.h"
#include "library/library_files.h"
#include "library/library_lists.h"
#include "library/main_window_base.h"
#include "look/dialogs.h"
#include "look/flat_controls.h"
#include "look/image_box.h"

namespace library {

// The address behind the "WWW" button. The product has no public home page, so it is empty
// and the button opens the local help page instead.
inline constexpr const char* kHomePageAddress = "";

// The messages the library shows.
using logo::kMsgAcceptFailed;
using logo::kMsgBiosImageNotWritten;
using logo::kMsgBiosImageRefused;
using logo::kMsgBiosImageWritten;
using logo::kMsgNoReadOutImage;
using logo::kMsgAccepted;
using logo::kMsgBadFolderName;
using logo::kMsgBeforeAccept;
using logo::kMsgLastFolder;
using logo::kMsgNoTrash;
using logo::kMsgWrongKind;

// The logo panel is 131 pixels high as designed, and grows by the room of the "Accept into
// BIOS image" button below its commands; floating, it grows as much more for "Hide".
constexpr int kBiosButtonRoom = 32;
constexpr int kLogoPanelHeight = 131 + kBiosButtonRoom;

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

    // Frame (main_window.cpp): start-up, language, the top buttons.
    void FormCreate() override;
    void FormShow() override;
    void FormMouseDown(Qt::MouseButton button, QPoint pos) override;
    void FlatButton2Click();   // editor
    void FlatButton3Click();   // edit the selected logo
    void infoClick();
    void FlatButton5Click();   // home page
    void FlatButton4Click();   // help
    void FlatButton7Click();   // uninstaller
    void FlatButton12Click();  // minimise
    void FlatButton13Click();  // end the program

    // Folders (main_window_folders.cpp): the folder list and its floating panel.
    void DodajClick();
    void UsunClick();
    void AnulujClick();
    void ListView1MouseUp(Qt::MouseButton button, QPoint pos);
    void FloatPanel(QWidget* panel, QWidget* list, int X, int Y, int reach, int lift);

    // Adding a logo file from anywhere (main_window_add_logo.cpp).
    void FlatButton1Click();

    // Logos (main_window_logos.cpp): the logo list, its thumbnails and its floating panel.
    void ZniszczClick();
    void Anuluj2Click();
    void listaSelectItem(QListWidgetItem* item, bool selected);
    void listaMouseDown(Qt::MouseButton button, QPoint pos);
    void listaMouseUp();

    // Picture files dropped on the logo list from a file manager (main_window_drop_pictures.cpp):
    // each fitted to this BIOS's logo format and added to the listed folder under a name not
    // taken yet.
    void listaDropFiles(const std::vector<std::string>& paths);

    // Dragging a logo onto a folder (main_window_drag.cpp).
    void ListView1DragOver(QPoint pos);
    void ListView1DragDrop();

    // Logo panel (main_window_logo_panel.cpp).
    void AkceptujClick();
    void AkceptujBiosClick();  // "Accept into BIOS image"
    void PodgladClick();

    // The library root: program folder + "logoepa\".
    std::string LibraryRoot() const;
    // The help page for the current language, as a file address.
    std::string HelpPageAddress() const;
    const QImage& PreviewPicture() const { return previewPicture_; }
    const std::vector<QImage>& Thumbnails() const { return ImageList1; }

    // Controls, under their design names.
    look::ImageBox* Image1 = nullptr;
    look::Label* Label1 = nullptr;
    look::Label* lbios = nullptr;
    look::Label* Label2 = nullptr;
    look::Label* lepa = nullptr;
    look::Label* Label3 = nullptr;
    look::Label* Label4 = nullptr;
    look::FlatButton* FlatButton7 = nullptr;
    look::FlatButton* FlatButton2 = nullptr;
    look::FlatButton* info = nullptr;
    look::FlatButton* FlatButton5 = nullptr;
    look::FlatButton* FlatButton4 = nullptr;
    look::FlatButton* FlatButton12 = nullptr;
    look::FlatButton* FlatButton13 = nullptr;
    FolderList* ListView1 = nullptr;
    LogoList* lista = nullptr;
    look::ImageBox* Image2 = nullptr;
    look::GroupBox* GroupBox1 = nullptr;
    look::GroupBox* GroupBox2 = nullptr;
    look::FlatEdit* FlatEdit1 = nullptr;
    look::FlatButton* Dodaj = nullptr;
    look::FlatButton* Usun = nullptr;
    look::FlatButton* FlatButton1 = nullptr;
    look::FlatButton* Anuluj = nullptr;
    look::FlatButton* Podglad = nullptr;
    look::FlatButton* Akceptuj = nullptr;
    look::FlatButton* AkceptujBios = nullptr;
    look::FlatButton* Zniszcz = nullptr;
    look::FlatButton* FlatButton3 = nullptr;
    look::FlatButton* Anuluj2 = nullptr;
    look::OpenDialog OpenDialog1;

private:
    void BuildControls();
    void ApplyLanguage();
    logo::FormatSink& Sink();
    void ShowMessage(int n);
    void SetPreviewPicture(const QImage& picture);
    // The logo at 136x126 (the top left of a larger one); `whole`, when given, gets its whole
    // picture.
    QImage ReadThumbnail(logo::LogoFormat kind, const std::string& path, QImage* whole = nullptr);
    // The entry's thumbnail into the preview box.
    void ShowThumbnailOf(const QListWidgetItem* item);
    // The logo kind the library lists, from epaKind; None lists nothing.
    logo::LogoFormat LibraryKind() const;
    // The question a delete asks where the disk has no trash: "delete for good?".
    ForGoodQuestion AskForGood() const;
    void OnSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);

    shell::Program& program_;
    shell::ProgramState& state_;
    logo::SilentSink silentSink_;
    std::vector<QImage> ImageList1;
    std::vector<QImage> wholePictures_;  // beside ImageList1: each logo's whole picture
    QImage previewWhole_;                // the selected logo's whole picture, for the boot screen
    QImage previewPicture_;
    bool filling_ = false;
    std::string listedFolder_;  // the folder whose logos `lista` shows
};

}  // namespace library
