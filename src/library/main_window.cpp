// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/main_window.h"

#include <QKeySequence>
#include <QShortcut>

#include <QApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRegion>
#include <QScreen>
#include <QShowEvent>
#include <QUrl>

#include "desktop/paths.h"
#include "desktop/process.h"
#include "desktop/registry.h"
#include "library/library_files.h"
#include "library/main_table.h"
#include "library/window_art.h"
#include "logo/picture.h"
#include "look/application.h"
#include "pictures/logo_loader.h"
#include "shell/help_page.h"
#include "shell/lang_table.h"
#include "shell/registrations.h"

namespace library {

namespace {

// Builds the library's main window at fixed pixel positions, gives it its texts and answers its
// buttons. The constructor makes the controls and connections, FormCreate shapes and translates
// the window, and FormShow reads the settings from the registry and fills the two lists. The
// captions given at creation are the Polish ones and are kept in builtInTexts_; other languages
// overwrite them from a table. The editor, the messages and the other windows are reached through
// program_.links, where a missing editor or message link is passed over.
constexpr int kClientWidth = 632;
constexpr int kClientHeight = 390;
constexpr int kTableBuffer = 50;

const char* kListStyle =
    "QListWidget { background: black; color: red; }"
    "QListWidget::item:selected { background: #000080; color: white; }";

look::Label* MakeLabel(QWidget* parent, const char* name, const QString& text, int x, int y) {
    auto* label = new look::Label(parent, text, x, y);
    label->setObjectName(name);
    return label;
}

look::FlatButton* MakeButton(QWidget* parent, const char* name, const QString& text, int x, int y, int w, int h) {
    auto* button = new look::FlatButton(parent, text, x, y, w, h);
    button->setObjectName(name);
    return button;
}

// The window's start-up placeholder for the preview box: black with a thin frame.
QImage Placeholder() {
    constexpr int w = logo::kWidth, h = logo::kHeight;
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::black);
    // The comma makes both setPixel calls one loop body, so each pass paints the top row and the
    // bottom row, h - 1. The next loop does the same for the left and right columns and paints the
    // four corners a second time.
    for (int x = 0; x < w; ++x) image.setPixel(x, 0, qRgb(128, 0, 0)), image.setPixel(x, h - 1, qRgb(128, 0, 0));
    for (int y = 0; y < h; ++y) image.setPixel(0, y, qRgb(128, 0, 0)), image.setPixel(w - 1, y, qRgb(128, 0, 0));
    return image;
}

}  // namespace

MainWindow::MainWindow(shell::Program& program) : program_(program), state_(program.state) {
    setObjectName("mainWindow");
    SetCaption("               Quintrel");
    SetWindowSize(kClientWidth, kClientHeight);
    SetMoveMode(look::MoveMode::MousePress);
    BuildControls();
}

MainWindow::~MainWindow() = default;

void MainWindow::BuildControls() {
    // Made first because sibling widgets stack in the order of their creation: the background has
    // to lie under the controls that follow.
    background = new look::ImageBox(this, 0, 0, kClientWidth, kClientHeight);
    background->setObjectName("background");
    background->SetPicture(DrawMainBackground(kClientWidth, kClientHeight));

    biosTypeCaption = MakeLabel(this, "biosTypeCaption", "Typ biosu:", 10, 31);
    biosLabel = MakeLabel(this, "biosLabel", "", 73, 31);
    logoFormatCaption = MakeLabel(this, "logoFormatCaption", "Wersja epa:", 119, 31);
    logoFormatLabel = MakeLabel(this, "logoFormatLabel", "", 193, 31);

    uninstallButton = MakeButton(this, "uninstallButton", "Odinstaluj", 310, 26, 61, 18);
    editorButton = MakeButton(this, "editorButton", "Edytuj", 320, 5, 51, 18);
    aboutButton = MakeButton(this, "aboutButton", "Info", 378, 5, 51, 18);
    homePageButton = MakeButton(this, "homePageButton", "WWW", 435, 5, 51, 18);
    helpButton = MakeButton(this, "helpButton", "Pomoc", 492, 5, 51, 18);
    minimiseButton = MakeButton(this, "minimiseButton", "", 550, 5, 20, 16);
    minimiseButton->SetGlyph(QPixmap::fromImage(DrawMinimiseGlyph()));
    closeButton = MakeButton(this, "closeButton", "", 573, 5, 20, 16);
    closeButton->SetGlyph(QPixmap::fromImage(DrawCloseGlyph()));

    folderList = new FolderList(*this, this);
    folderList->setObjectName("folderList");
    folderList->setGeometry(387, 190, 136, 177);
    QFont folderFont = folderList->font();
    folderFont.setBold(true);
    folderFont.setPixelSize(13);
    folderList->setFont(folderFont);
    folderList->setStyleSheet(kListStyle);
    logoList = new LogoList(*this, this);
    logoList->setObjectName("logoList");
    logoList->setGeometry(2, 51, 377, 338);
    logoList->setIconSize(QSize(logo::kWidth, logo::kHeight));
    // At this size two cells of 150 fit into the width of 377, which leaves 77 for the scroll bar
    // and the margin, and two full rows of 146 fit into the height of 338.
    logoList->setGridSize(QSize(150, 146));
    logoList->setFrameShape(QFrame::NoFrame);
    logoList->setStyleSheet(kListStyle);

    previewBox = new look::ImageBox(this, 387, 41, logo::kWidth, logo::kHeight);
    previewBox->setObjectName("previewBox");
    // Goes through SetPreviewPicture so that previewPicture_ holds a picture from the start;
    // EditLogo hands that member to the editor.
    SetPreviewPicture(Placeholder());

    folderPanel =
        new look::GroupBox(this, "Katalog:", kFolderPanelHome.x(), kFolderPanelHome.y(), 90, kFolderPanelHeight);
    folderPanel->setObjectName("folderPanel");
    addFolderButton = MakeButton(folderPanel, "addFolderButton", "Dodaj", 7, 15, 75, 25);
    deleteFolderButton = MakeButton(folderPanel, "deleteFolderButton", "Usuń", 7, 42, 75, 25);
    addLogoButton = MakeButton(folderPanel, "addLogoButton", "Dodaj logo", 7, 69, 75, 25);
    hideFolderPanelButton = MakeButton(folderPanel, "hideFolderPanelButton", "Schowaj", 7, 96, 75, 25);
    hideFolderPanelButton->hide();

    logoPanel = new look::GroupBox(this, "Logo", kLogoPanelHome.x(), kLogoPanelHome.y(), 90, kLogoPanelHeight);
    logoPanel->setObjectName("logoPanel");
    previewButton = MakeButton(logoPanel, "previewButton", "Podgląd", 8, 15, 75, 25);
    acceptButton = MakeButton(logoPanel, "acceptButton", "Akceptuj", 8, 42, 75, 25);
    deleteLogoButton = MakeButton(logoPanel, "deleteLogoButton", "Usuń", 8, 69, 75, 25);
    editLogoButton = MakeButton(logoPanel, "editLogoButton", "Edytuj", 8, 96, 75, 25);
    // Below the panel's own commands, two lines high: its caption is long in every language.
    acceptIntoBiosButton = MakeButton(logoPanel, "acceptIntoBiosButton", "Akceptuj do obrazu BIOS", 8, 123, 75, 30);
    acceptIntoBiosButton->SetWordWrap(true);
    // The button above starts at 123 and is 30 high, so it ends at 153. A kBiosButtonRoom below 30
    // would make the two overlap.
    hideLogoPanelButton = MakeButton(logoPanel, "hideLogoPanelButton", "Schowaj", 8, 123 + kBiosButtonRoom, 75, 25);
    hideLogoPanelButton->hide();

    // Every flat button of the window stays black when focused, pressed or lit.
    for (look::FlatButton* b :
         {uninstallButton, editorButton, aboutButton, homePageButton, helpButton, minimiseButton, closeButton,
          addFolderButton, deleteFolderButton, addLogoButton, hideFolderPanelButton, previewButton, acceptButton,
          deleteLogoButton, editLogoButton, acceptIntoBiosButton, hideLogoPanelButton}) {
        // The buttons are listed by hand, so a new one gets these colours only when it is added to
        // the list above.
        b->SetColorFocused(Qt::black);
        b->SetColorDown(Qt::black);
    }

    newFolderEdit = new look::FlatEdit(this);
    newFolderEdit->setObjectName("newFolderEdit");
    newFolderEdit->setGeometry(531, 347, 90, 19);
    newFolderEdit->setText("Nowy");
    newFolderCaption = MakeLabel(this, "newFolderCaption", "Nazwa nowego", 531, 316);
    newFolderNameCaption = MakeLabel(this, "newFolderNameCaption", "katalogu:", 531, 328);

    // After the setup, the language of the windows can be changed here, below the folder name.
    languageList = new look::FlatComboBox(this);
    languageList->setObjectName("languageList");
    languageList->setGeometry(531, 369, 90, 18);
    connect(languageList, &look::FlatComboBox::Change, this, [this] { ChooseLanguage(); });

    // The built-in texts, which Polish shows and a change back to Polish brings back (the
    // labels that show settings start empty and are not among them).
    for (QObject* control : findChildren<QObject*>()) {
        // This has to run after the translated controls exist and before ApplyLanguage changes a
        // caption for the first time, or a foreign text would be kept as the built-in one. A
        // control of none of the four kinds leaves the text empty and is skipped, as are the two
        // buttons that show only a glyph.
        QString text;
        if (auto* b = qobject_cast<QAbstractButton*>(control)) text = b->text();
        if (auto* l = qobject_cast<QLabel*>(control)) text = l->text();
        if (auto* g = qobject_cast<QGroupBox*>(control)) text = g->title();
        if (auto* e = qobject_cast<QLineEdit*>(control)) text = e->text();
        if (!text.isEmpty()) builtInTexts_.emplace_back(control, text);
    }

    connect(uninstallButton, &look::FlatButton::clicked, this, [this] { OpenUninstaller(); });
    connect(editorButton, &look::FlatButton::clicked, this, [this] { OpenEditor(); });
    connect(aboutButton, &look::FlatButton::clicked, this, [this] { ShowAbout(); });
    connect(homePageButton, &look::FlatButton::clicked, this, [this] { OpenHomePage(); });
    connect(helpButton, &look::FlatButton::clicked, this, [this] { OpenHelp(); });
    // F1: the help page at the main window's part.
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    // The language code is read when the key is pressed, so a language chosen later counts. The
    // Help button opens the same page without naming a section.
    connect(help, &QShortcut::activated, this, look::Guarded([this] {
                desktop::OpenWithDesktop(shell::HelpPageAddress(state_.langCode, shell::HelpSection::MainWindow));
            }));
    connect(minimiseButton, &look::FlatButton::clicked, this, [this] { Minimise(); });
    // Goes to EndProgram, not straight to close(), so that the whole program ends and not just
    // this window.
    connect(closeButton, &look::FlatButton::clicked, this, [this] { EndProgram(); });
    connect(addFolderButton, &look::FlatButton::clicked, this, [this] { AddFolder(); });
    connect(deleteFolderButton, &look::FlatButton::clicked, this, [this] { DeleteFolder(); });
    connect(addLogoButton, &look::FlatButton::clicked, this, [this] { AddLogoFile(); });
    connect(hideFolderPanelButton, &look::FlatButton::clicked, this, [this] { HideFolderPanel(); });
    connect(previewButton, &look::FlatButton::clicked, this, [this] { PreviewLogo(); });
    connect(acceptButton, &look::FlatButton::clicked, this, [this] { AcceptLogo(); });
    connect(acceptIntoBiosButton, &look::FlatButton::clicked, this, [this] { AcceptLogoIntoBios(); });
    connect(deleteLogoButton, &look::FlatButton::clicked, this, [this] { DeleteLogo(); });
    connect(editLogoButton, &look::FlatButton::clicked, this, [this] { EditLogo(); });
    connect(hideLogoPanelButton, &look::FlatButton::clicked, this, [this] { HideLogoPanel(); });
    // The signal comes for the mouse, the keyboard and calls from code alike, so the setCurrentRow
    // at the end of FormShow also reaches OnSelectionChanged when it changes the selection.
    connect(logoList->selectionModel(), &QItemSelectionModel::selectionChanged, this, &MainWindow::OnSelectionChanged);
    // Called after the captions were collected, so the controls made there are not in
    // builtInTexts_; ApplyBiosChipLanguage looks after their texts.
    BuildBiosChipControls();
}

// The outline is worked out from the window's present size, so the constructor's SetWindowSize has
// to come before it. A later change of size would need a new region.
void MainWindow::FormCreate() {
    Centre();
    const QPolygon outline = MainWindowOutline(width(), height());
    SetRegion(std::vector<QPoint>(outline.begin(), outline.end()));
    ApplyLanguage();
}

void MainWindow::ApplyLanguage() {
    FillLanguageList();
    ApplyBiosChipLanguage();  // its own table in every language, Polish too
    if (state_.langCode == "pl") {
        // No table is read: the built-in texts stay, or come back.
        for (const auto& [control, text] : builtInTexts_) {
            if (auto* b = qobject_cast<QAbstractButton*>(control)) b->setText(text);
            if (auto* l = qobject_cast<look::Label*>(control)) l->SetCaption(text);
            if (auto* g = qobject_cast<QGroupBox*>(control)) g->setTitle(text);
            // This replaces what the user has typed as well: after a change to Polish the new
            // folder's name is "Nowy" again.
            if (auto* e = qobject_cast<QLineEdit*>(control)) e->setText(text);
        }
        return;
    }
    const std::vector<std::string> lines = shell::ReadLanguageTable(state_, "qtr.", kMainTableLines, kTableBuffer);
    // The table counts its lines from 1 and the vector from 0: kLineAcceptIntoBios, 18, reads
    // element 17. The index is not checked, so the table read above has to give at least
    // kMainTableLines entries.
    auto line = [&](int n) { return QString::fromStdString(lines[static_cast<std::size_t>(n - 1)]); };
    biosTypeCaption->SetCaption(line(kLineBiosType));
    logoFormatCaption->SetCaption(line(kLineLogoFormat));
    editorButton->setText(line(kLineEditor));
    helpButton->setText(line(kLineHelp));
    previewButton->setText(line(kLinePreview));
    acceptButton->setText(line(kLineAccept));
    acceptIntoBiosButton->setText(line(kLineAcceptIntoBios));
    // One table line serves the delete buttons of both panels, and further down another serves
    // both Hide buttons, so a translation has to suit the logo and the folder alike.
    deleteLogoButton->setText(line(kLineDelete));
    deleteFolderButton->setText(line(kLineDelete));
    editLogoButton->setText(line(kLineEdit));
    addFolderButton->setText(line(kLineAdd));
    addLogoButton->setText(line(kLineAddLogo));
    hideFolderPanelButton->setText(line(kLineHide));
    hideLogoPanelButton->setText(line(kLineHide));
    newFolderCaption->SetCaption(line(kLineNewFolder));
    newFolderNameCaption->SetCaption(line(kLineName));
    // A text the user has typed here gives way to the proposed name of the new language.
    newFolderEdit->setText(line(kLineNewName));
    folderPanel->setTitle(line(kLineFolder));
    uninstallButton->setText(line(kLineUninstall));
}

void MainWindow::FormMouseDown(Qt::MouseButton button, QPoint pos) {
    // The left button drags the window (the base does so in this move mode).
    MainWindowBase::FormMouseDown(button, pos);
}

// The settings are read anew each time this runs, so the labels and the test for an unknown format
// go by what the registry holds now. The state has to be filled before either uses it.
void MainWindow::FormShow() {
    desktop::Registry reg(desktop::RegistryRoot::LocalMachine);
    if (reg.OpenKeyReadOnly(shell::kSettingsKey)) {
        state_.biosKind = reg.ReadString("bios");
        state_.epaKind = reg.ReadString("epa");
        reg.CloseKey();
    } else {
        // Without the settings key both texts are emptied, so that nothing from an earlier reading
        // stays in the program's state.
        state_.biosKind.clear();
        state_.epaKind.clear();
    }
    biosLabel->SetCaption(QString::fromStdString(state_.biosKind));
    // The format by its name; any other text as the settings hold it.
    const std::string format = FormatWord(shell::EpaKindFormat(state_.epaKind));
    // FormatWord gives an empty text for a format it has no name for; then the raw settings text
    // is shown, so the user still sees what is stored.
    logoFormatLabel->SetCaption(QString::fromStdString(format.empty() ? state_.epaKind : format));
    // Only the lower-case "award" keeps the window; the wizard stores "Award".
    if (state_.epaKind == shell::kUnknownEpa && state_.biosKind != "award") {
        // The program ends once control is back in the message loop.
        if (look::Application* app = look::Application::Current()) app->Terminate();
        // There is no return after this: the lists below are still filled, and the end comes only
        // when the message loop runs again.
        close();
    }
    FillFolderList();
    // With no folders item(0) would be null, so the count is tested first and an empty folder name
    // is passed instead. Otherwise the logos are those of the first folder, the same one that is
    // selected just below.
    FillLogoList(folderList->count() > 0 ? folderList->item(0)->text().toStdString() : std::string());
    if (folderList->count() > 0) {
        folderList->setCurrentRow(0);
        folderList->setFocus();
    }
    if (logoList->count() > 0) logoList->setCurrentRow(0);
}

// Callers get a usable sink in either case and need no null test. The fallback is a member, so a
// reference to it must not outlive the window.
logo::FormatSink& MainWindow::Sink() { return program_.links.formatSink ? *program_.links.formatSink : silentSink_; }

void MainWindow::ShowMessage(int n) {
    // Without a message window the number is dropped silently, so a caller cannot rely on the user
    // having seen it.
    if (program_.links.messages) program_.links.messages->ShowMessageNumber(n);
}

// The folder name is joined on without a separator, so ProgramFolder has to end in one. The result
// ends in a backslash for the same reason: a library folder can be appended directly. It is a
// program path, which goes through desktop::MapPath before a file is opened.
std::string MainWindow::LibraryRoot() const { return desktop::ProgramFolder() + "logoepa\\"; }

// The picture is kept as well as shown, because EditLogo passes previewPicture_ on. Setting the
// box directly would let the editor open something other than what the user sees.
void MainWindow::SetPreviewPicture(const QImage& picture) {
    previewPicture_ = picture;
    previewBox->SetPicture(previewPicture_);
}

void MainWindow::ShowMainWindow() {
    show();
    // A window that is already visible but lies behind others is not brought forward by show()
    // alone, hence the raise and the activation.
    raise();
    activateWindow();
}

void MainWindow::OpenEditor() {
    if (program_.links.editor) program_.links.editor->ShowEditor();
}

void MainWindow::EditLogo() {
    if (!program_.links.editor) return;
    // A logo in a palette of its own goes over as its file holds it (codes and palette), which
    // the editor keeps; any other as the preview shows it.
    std::optional<logo::Epa2Codes> ownPalette;
    const std::string path = LibraryLogoPath(LibraryRoot(), state_.selectedLogoFolder, state_.selectedLogoFile);
    // With no logo selected, or one whose path leads out of the library, ownPalette stays empty
    // and the editor gets the preview picture alone. Otherwise the file is read again here, as the
    // preview picture does not carry the codes and palette.
    if (!state_.selectedLogoFile.empty() && !path.empty())
        ownPalette = pictures::LoadLogoFile(desktop::MapPath(path)).ownPalette;
    program_.links.editor->EditLibraryLogo(previewPicture_, ownPalette);
    ShowSelectedLogoProperties();
}

void MainWindow::ShowAbout() { shell::ShowNonModal(program_.links.about); }

void MainWindow::OpenUninstaller() { shell::ShowNonModal(program_.links.uninstaller); }

// Names no section, unlike the F1 shortcut, and follows the language in use at the moment of the
// call.
std::string MainWindow::HelpPageAddress() const { return shell::HelpPageAddress(state_.langCode); }

void MainWindow::OpenHomePage() {
    const std::string home = kHomePageAddress;
    // An empty home page address makes the WWW button open the help page, so the button always has
    // something to open.
    desktop::OpenWithDesktop(home.empty() ? HelpPageAddress() : home);
}

void MainWindow::OpenHelp() { desktop::OpenWithDesktop(HelpPageAddress()); }

// True means the window may close. Without an editor there is nothing to ask about; with one its
// answer decides, and false keeps the program running.
bool MainWindow::FormCloseQuery() { return !program_.links.editor || program_.links.editor->AskToSaveChanges(); }

void MainWindow::EndProgram() {
    if (look::Application* app = look::Application::Current()) {
        // With an Application the question is put here, and Terminate is reached only when the
        // answer allows it; a refusal leaves everything as it was. Without one, closing the window
        // is the way out.
        if (FormCloseQuery()) app->Terminate();
    } else {
        close();  // asks in closeEvent
    }
}

}  // namespace library
