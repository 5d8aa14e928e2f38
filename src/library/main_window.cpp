#include "library/main_window.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QRegion>
#include <QScreen>
#include <QShowEvent>
#include <QUrl>

#include "library/main_table.h"
#include "library/window_art.h"
#include "logo/picture.h"
#include "look/application.h"
#include "desktop/paths.h"
#include "desktop/process.h"
#include "desktop/registry.h"
#include "shell/lang_table.h"
#include "shell/registrations.h"

namespace library {

namespace {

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

look::FlatButton* MakeButton(QWidget* parent, const char* name, const QString& text, int x, int y,
                                 int w, int h) {
    auto* button = new look::FlatButton(parent, text, x, y, w, h);
    button->setObjectName(name);
    return button;
}

// The window's start-up placeholder for the preview box: black with a thin frame.
QImage Placeholder() {
    constexpr int w = logo::kWidth, h = logo::kHeight;
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::black);
    for (int x = 0; x < w; ++x) image.setPixel(x, 0, qRgb(128, 0, 0)), image.setPixel(x, h - 1, qRgb(128, 0, 0));
    for (int y = 0; y < h; ++y) image.setPixel(0, y, qRgb(128, 0, 0)), image.setPixel(w - 1, y, qRgb(128, 0, 0));
    return image;
}

}  // namespace

MainWindow::MainWindow(shell::Program& program) : program_(program), state_(program.state) {
    setObjectName("thu");
    SetCaption("               Quintrel");
    SetWindowSize(kClientWidth, kClientHeight);
    SetMoveMode(look::MoveMode::MousePress);
    BuildControls();
}

MainWindow::~MainWindow() = default;

void MainWindow::BuildControls() {
    Image1 = new look::ImageBox(this, 0, 0, kClientWidth, kClientHeight);
    Image1->setObjectName("Image1");
    Image1->SetPicture(DrawMainBackground(kClientWidth, kClientHeight));

    Label1 = MakeLabel(this, "Label1", "Typ biosu:", 10, 31);
    lbios = MakeLabel(this, "lbios", "", 73, 31);
    Label2 = MakeLabel(this, "Label2", "Wersja epa:", 119, 31);
    lepa = MakeLabel(this, "lepa", "", 193, 31);

    FlatButton7 = MakeButton(this, "FlatButton7", "Odinstaluj", 310, 26, 61, 18);
    FlatButton2 = MakeButton(this, "FlatButton2", "Edytuj", 320, 5, 51, 18);
    info = MakeButton(this, "info", "Info", 378, 5, 51, 18);
    FlatButton5 = MakeButton(this, "FlatButton5", "WWW", 435, 5, 51, 18);
    FlatButton4 = MakeButton(this, "FlatButton4", "Pomoc", 492, 5, 51, 18);
    FlatButton12 = MakeButton(this, "FlatButton12", "", 550, 5, 20, 16);
    FlatButton12->SetGlyph(QPixmap::fromImage(DrawMinimiseGlyph()));
    FlatButton13 = MakeButton(this, "FlatButton13", "", 573, 5, 20, 16);
    FlatButton13->SetGlyph(QPixmap::fromImage(DrawCloseGlyph()));

    ListView1 = new FolderList(*this, this);
    ListView1->setObjectName("ListView1");
    ListView1->setGeometry(387, 190, 136, 177);
    QFont folderFont = ListView1->font();
    folderFont.setBold(true);
    folderFont.setPixelSize(13);
    ListView1->setFont(folderFont);
    ListView1->setStyleSheet(kListStyle);
    lista = new LogoList(*this, this);
    lista->setObjectName("lista");
    lista->setGeometry(2, 51, 377, 338);
    lista->setIconSize(QSize(logo::kWidth, logo::kHeight));
    lista->setGridSize(QSize(150, 146));
    lista->setFrameShape(QFrame::NoFrame);
    lista->setStyleSheet(kListStyle);

    Image2 = new look::ImageBox(this, 387, 41, logo::kWidth, logo::kHeight);
    Image2->setObjectName("Image2");
    SetPreviewPicture(Placeholder());

    GroupBox1 = new look::GroupBox(this, "Katalog:", 536, 204, 90, 105);
    GroupBox1->setObjectName("GroupBox1");
    Dodaj = MakeButton(GroupBox1, "Dodaj", "Dodaj", 7, 15, 75, 25);
    Usun = MakeButton(GroupBox1, "Usun", "Usuń", 7, 42, 75, 25);
    FlatButton1 = MakeButton(GroupBox1, "FlatButton1", "Dodaj logo", 7, 69, 75, 25);
    Anuluj = MakeButton(GroupBox1, "Anuluj", "Schowaj", 7, 96, 75, 25);
    Anuluj->hide();

    GroupBox2 = new look::GroupBox(this, "Logo", 533, 39, 90, kLogoPanelHeight);
    GroupBox2->setObjectName("GroupBox2");
    Podglad = MakeButton(GroupBox2, "Podglad", "Podgląd", 8, 15, 75, 25);
    Akceptuj = MakeButton(GroupBox2, "Akceptuj", "Akceptuj", 8, 42, 75, 25);
    Zniszcz = MakeButton(GroupBox2, "Zniszcz", "Usuń", 8, 69, 75, 25);
    FlatButton3 = MakeButton(GroupBox2, "FlatButton3", "Edytuj", 8, 96, 75, 25);
    // Below the panel's own commands, two lines high: its caption is long in every language.
    AkceptujBios = MakeButton(GroupBox2, "AkceptujBios", "Akceptuj do obrazu BIOS", 8, 123, 75, 30);
    AkceptujBios->SetWordWrap(true);
    Anuluj2 = MakeButton(GroupBox2, "Anuluj2", "Schowaj", 8, 123 + kBiosButtonRoom, 75, 25);
    Anuluj2->hide();

    // Every flat button of the window stays black when focused, pressed or lit.
    for (look::FlatButton* b : {FlatButton7, FlatButton2, info, FlatButton5, FlatButton4, FlatButton12,
                                    FlatButton13, Dodaj, Usun, FlatButton1, Anuluj, Podglad, Akceptuj, Zniszcz,
                                    FlatButton3, AkceptujBios, Anuluj2}) {
        b->SetColorFocused(Qt::black);
        b->SetColorDown(Qt::black);
    }

    FlatEdit1 = new look::FlatEdit(this);
    FlatEdit1->setObjectName("FlatEdit1");
    FlatEdit1->setGeometry(531, 347, 90, 19);
    FlatEdit1->setText("Nowy");
    Label3 = MakeLabel(this, "Label3", "Nazwa nowego", 531, 316);
    Label4 = MakeLabel(this, "Label4", "katalogu:", 531, 328);

    connect(FlatButton7, &look::FlatButton::clicked, this, [this] { FlatButton7Click(); });
    connect(FlatButton2, &look::FlatButton::clicked, this, [this] { FlatButton2Click(); });
    connect(info, &look::FlatButton::clicked, this, [this] { infoClick(); });
    connect(FlatButton5, &look::FlatButton::clicked, this, [this] { FlatButton5Click(); });
    connect(FlatButton4, &look::FlatButton::clicked, this, [this] { FlatButton4Click(); });
    connect(FlatButton12, &look::FlatButton::clicked, this, [this] { FlatButton12Click(); });
    connect(FlatButton13, &look::FlatButton::clicked, this, [this] { FlatButton13Click(); });
    connect(Dodaj, &look::FlatButton::clicked, this, [this] { DodajClick(); });
    connect(Usun, &look::FlatButton::clicked, this, [this] { UsunClick(); });
    connect(FlatButton1, &look::FlatButton::clicked, this, [this] { FlatButton1Click(); });
    connect(Anuluj, &look::FlatButton::clicked, this, [this] { AnulujClick(); });
    connect(Podglad, &look::FlatButton::clicked, this, [this] { PodgladClick(); });
    connect(Akceptuj, &look::FlatButton::clicked, this, [this] { AkceptujClick(); });
    connect(AkceptujBios, &look::FlatButton::clicked, this, [this] { AkceptujBiosClick(); });
    connect(Zniszcz, &look::FlatButton::clicked, this, [this] { ZniszczClick(); });
    connect(FlatButton3, &look::FlatButton::clicked, this, [this] { FlatButton3Click(); });
    connect(Anuluj2, &look::FlatButton::clicked, this, [this] { Anuluj2Click(); });
    connect(lista->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &MainWindow::OnSelectionChanged);
}

void MainWindow::FormCreate() {
    Centre();
    const QPolygon outline = MainWindowOutline(width(), height());
    SetRegion(std::vector<QPoint>(outline.begin(), outline.end()));
    if (state_.LangCode == "pl") return;
    ApplyLanguage();
}

void MainWindow::ApplyLanguage() {
    const std::vector<std::string> lines =
        shell::ReadLanguageTable(state_, "qtr.", kMainTableLines, kTableBuffer);
    auto line = [&](int n) { return QString::fromStdString(lines[static_cast<std::size_t>(n - 1)]); };
    Label1->SetCaption(line(kLineBiosType));
    Label2->SetCaption(line(kLineLogoFormat));
    FlatButton2->setText(line(kLineEditor));
    FlatButton4->setText(line(kLineHelp));
    Podglad->setText(line(kLinePreview));
    Akceptuj->setText(line(kLineAccept));
    AkceptujBios->setText(line(kLineAcceptIntoBios));
    Zniszcz->setText(line(kLineDelete));
    Usun->setText(line(kLineDelete));
    FlatButton3->setText(line(kLineEdit));
    Dodaj->setText(line(kLineAdd));
    FlatButton1->setText(line(kLineAddLogo));
    Anuluj->setText(line(kLineHide));
    Anuluj2->setText(line(kLineHide));
    Label3->SetCaption(line(kLineNewFolder));
    Label4->SetCaption(line(kLineName));
    FlatEdit1->setText(line(kLineNewName));
    GroupBox1->setTitle(line(kLineFolder));
    FlatButton7->setText(line(kLineUninstall));
}

void MainWindow::FormMouseDown(Qt::MouseButton button, QPoint pos) {
    // The left button drags the window (the base does so in this move mode).
    MainWindowBase::FormMouseDown(button, pos);
}

void MainWindow::FormShow() {
    desktop::Registry reg(desktop::RegistryRoot::LocalMachine);
    if (reg.OpenKeyReadOnly(shell::kSettingsKey)) {
        state_.BiosKind = reg.ReadString("bios");
        state_.EpaKind = reg.ReadString("epa");
        reg.CloseKey();
    } else {
        state_.BiosKind.clear();
        state_.EpaKind.clear();
    }
    lbios->SetCaption(QString::fromStdString(state_.BiosKind));
    lepa->SetCaption(QString::fromStdString(state_.EpaKind));
    // Only the lower-case "award" keeps the window; the wizard stores "Award".
    if (state_.EpaKind == shell::kUnknownEpa && state_.BiosKind != "award") {
        // The program ends once control is back in the message loop.
        if (look::Application* app = look::Application::Current()) app->Terminate();
        close();
    }
    FillFolderList();
    FillLogoList(ListView1->count() > 0 ? ListView1->item(0)->text().toStdString() : std::string());
    if (ListView1->count() > 0) {
        ListView1->setCurrentRow(0);
        ListView1->setFocus();
    }
    if (lista->count() > 0) lista->setCurrentRow(0);
}

logo::FormatSink& MainWindow::Sink() {
    return program_.links.formatSink ? *program_.links.formatSink : silentSink_;
}

void MainWindow::ShowMessage(int n) {
    if (program_.links.messages) program_.links.messages->ShowMessageNumber(n);
}

std::string MainWindow::LibraryRoot() const { return desktop::ProgramFolder() + "logoepa\\"; }

void MainWindow::SetPreviewPicture(const QImage& picture) {
    previewPicture_ = picture;
    Image2->SetPicture(previewPicture_);
}

void MainWindow::ShowMainWindow() {
    show();
    raise();
    activateWindow();
}

void MainWindow::FlatButton2Click() {
    if (program_.links.editor) program_.links.editor->ShowEditor();
}

void MainWindow::FlatButton3Click() {
    if (program_.links.editor) program_.links.editor->EditLibraryLogo(previewPicture_);
}

void MainWindow::infoClick() { shell::ShowNonModal(program_.links.about); }

void MainWindow::FlatButton7Click() { shell::ShowNonModal(program_.links.uninstaller); }

std::string MainWindow::HelpPageAddress() const {
    const std::string lang = state_.LangCode == "pl" || state_.LangCode == "eng" ? state_.LangCode : "eng";
    const std::string page = desktop::ProgramFolder() + "index" + lang + ".html";
    return QUrl::fromLocalFile(QString::fromStdString(page)).toString(QUrl::FullyEncoded).toStdString();
}

void MainWindow::FlatButton5Click() {
    const std::string home = kHomePageAddress;
    desktop::OpenWithDesktop(home.empty() ? HelpPageAddress() : home);
}

void MainWindow::FlatButton4Click() { desktop::OpenWithDesktop(HelpPageAddress()); }

void MainWindow::FlatButton12Click() { Minimise(); }

void MainWindow::FlatButton13Click() {
    if (look::Application* app = look::Application::Current()) app->Terminate();
    else close();
}

}  // namespace library
