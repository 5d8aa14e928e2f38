#include "setup/wizard_window.h"

#include <QMetaObject>
#include <QTimer>

#include "look/application.h"
#include "desktop/file_operations.h"
#include "look/flat_controls.h"
#include "desktop/process.h"
#include "desktop/registry.h"
#include "desktop/system_info.h"
#include "setup/bios_detection.h"
#include "setup/flash_tools.h"
#include "setup/floppy_work.h"
#include "setup/language_choice.h"
#include "setup/registration.h"
#include "shell/lang_table.h"
#include "shell/program_state.h"
#include "shell/window_links.h"
#include "shell/registrations.h"
#include "setup/wizard_table.h"

namespace setup {

namespace {

constexpr int kCreationBuffer = 500;
constexpr int kLanguageBuffer = 200;
constexpr int kMemoTall = 110;

QString Q(const std::string& text) { return QString::fromStdString(text); }

void MakeBlackButton(look::FlatButton* button) {
    button->SetColorFocused(Qt::black);
    button->SetColorDown(Qt::black);
    button->SetColorHighLight(Qt::black);
}

}  // namespace

SetupWizard::SetupWizard(shell::Program& program) : program_(program), texts_(kWizardTableLines) {
    SetCaption("Konfiguracja");
    SetWindowSize(200, 170);
    SetMoveMode(look::MoveMode::HitTest);
    // The window's picture: the frame along its outline and its name in the tab.
    SetBackgroundText("Konfiguracja", QPoint(34, 11));

    FlatMemo1 = new look::FlatTextBox(this);
    look::SetBounds(FlatMemo1, 5, 22, 191, 19);
    FlatMemo1->SetReadOnly(true);
    FlatMemo1->SetTabStop(false);
    FlatMemo1->SetArrowCursor(true);
    // Its frame is black: only the window's own outline shows.
    FlatMemo1->SetFrameColor(Qt::black);
    FlatMemo1->Clear();
    FlatMemo1->Add(QString::fromUtf8("Choose language/Wybierz j\xC4\x99zyk:"));

    FlatComboBox1 = new look::FlatComboBox(this);
    look::SetBounds(FlatComboBox1, 5, 70, 191, 21);
    QStringList languages;
    for (const auto& text : OfferedLanguages()) languages << Q(text);
    FlatComboBox1->SetItems(languages);
    FlatComboBox1->SetSelectedIndex(0);
    connect(FlatComboBox1, &look::FlatComboBox::Change, this,
            [this] { look::RunGuarded([this] { FlatComboBox1Change(); }); });

    FlatButton1 = new look::FlatButton(this, "Next >>", 136, 138, 60, 25);
    MakeBlackButton(FlatButton1);
    FlatButton1->OnClick([this] { FlatButton1Click(); });

    FlatButton2 = new look::FlatButton(this, "<< Wstecz", 5, 138, 60, 25);
    MakeBlackButton(FlatButton2);
    FlatButton2->hide();
    FlatButton2->OnClick([this] { FlatButton2Click(); });

    FlatComboBox2 = new look::FlatComboBox(this);
    look::SetBounds(FlatComboBox2, 5, 138, 121, 21);
    QStringList tools;
    for (const auto& tool : FlashTools()) tools << tool.listEntry;
    FlatComboBox2->SetItems(tools);
    FlatComboBox2->SetSelectedIndex(0);
    FlatComboBox2->hide();

    Timer1 = new QTimer(this);
    Timer1->setInterval(200);
    connect(Timer1, &QTimer::timeout, this, [this] { look::RunGuarded([this] { Timer1Timer(); }); });
}

SetupWizard::~SetupWizard() = default;

const std::string& SetupWizard::Line(int n) const {
    static const std::string none;
    if (n < 1 || n > static_cast<int>(texts_.size())) return none;
    return texts_[static_cast<std::size_t>(n - 1)];
}

bool SetupWizard::ReadBackMode() const { return FlatButton1->Tag() == 1; }

void SetupWizard::LoadTable(int bufferSize) {
    texts_ = shell::ReadLanguageTable(program_.state, "config.", kWizardTableLines, bufferSize);
    texts_.resize(kWizardTableLines);
}

void SetupWizard::ShowLines(const std::vector<std::string>& lines) {
    FlatMemo1->Clear();
    for (const auto& line : lines) FlatMemo1->Add(Q(line));
}

void SetupWizard::FormCreate() {
    Centre();
    SetRegion({{0, 14}, {13, 14}, {26, 0}, {150, 0}, {163, 14}, {WindowWidth(), 14},
               {WindowWidth(), WindowHeight()}, {0, WindowHeight()}});
    LoadTable(kCreationBuffer);

    desktop::Registry reg(desktop::RegistryRoot::LocalMachine);
    if (reg.KeyExists(shell::kSettingsKey)) {
        reg.OpenKey(shell::kSettingsKey, false);
        if (!reg.ValueExists("epa")) {
            FlatComboBox1->hide();
            FlatMemo1->resize(FlatMemo1->width(), kMemoTall);
            ShowLines({Line(kLineWelcomeBack)});
            FlatButton1->SetTag(1);
        }
        reg.CloseKey();
    } else {
        WindowsFamily = desktop::WindowsFamily();
        const BiosIdentification id = DetectBios(WindowsFamily);
        BiosIdText = id.text;
        if (id.award) program_.state.BiosKind = shell::kAwardBios;
    }
}

void SetupWizard::FlatComboBox1Change() {
    const auto row = FindLanguage(FlatComboBox1->Text().toStdString());
    if (!row) return;
    program_.state.LangCode = row->langCode;
    FlatButton1->SetCaption(Q(row->nextCaption));
}

void SetupWizard::FlatButton1Click() {
    switch (WizardStep) {
        case StepLanguage:
        case StepNoReadBack:
            if (ReadBackMode()) {
                ReadBack();
            } else if (WizardStep == StepLanguage) {
                if (const auto row = FindLanguage(FlatComboBox1->Text().toStdString()))
                    program_.state.LangCode = row->langCode;
                LoadTable(kLanguageBuffer);
                ShowLines({Line(kLineWelcome)});
                FlatComboBox1->hide();
                FlatMemo1->resize(FlatMemo1->width(), kMemoTall);
                FlatButton1->SetCaption(Q(Line(kLineNext)));
                FlatButton2->hide();
                WizardStep = StepWelcome;
            }
            break;
        case StepWelcome:
            ShowLines({Line(kLineBiosCheck), Line(kLineBiosCallsItself), BiosIdText, Line(kLineAwardOnly)});
            FlatButton1->SetCaption(Q(Line(kLineCheck)));
            FlatButton2->SetCaption(Q(Line(kLineForce)));
            FlatButton2->show();
            WizardStep = StepBiosCheck;
            break;
        case StepBiosCheck:
            if (program_.state.BiosKind != shell::kUnknownBios) {
                ShowLines({Line(kLineFloppyForReadOut), Line(kLineMakeReadOut)});
                FlatButton1->SetCaption(Q(Line(kLineNext)));
                // From here to the finish the user may leave without anything registered.
                FlatButton2->SetCaption(Q(Line(kLineExit)));
                FlatButton2->show();
                WizardStep = StepBootDisk;
            } else {
                ShowLines({Line(kLineNotAward)});
                FlatButton1->hide();
                FlatButton2->SetCaption(Q(Line(kLineExit)));
                FlatButton2->show();
            }
            break;
        case StepBootDisk:
            if (floppyReady_) {
                Exit();
                return;
            }
            if (WindowsFamily == Family98 && !desktop::FileExists("a:\\NUL")) return;
            StartFloppyBuild(FloppyKind::ReadOut);
            break;
        case StepFlashDisk:
            StartFloppyBuild(FloppyKind::Flash);
            break;
        case StepDone:
            Close();
            break;
        default:
            break;
    }
}

void SetupWizard::FlatButton2Click() {
    const QString caption = FlatButton2->Caption();
    if (caption == Q(Line(kLineExit))) {
        Exit();
    } else if (caption == Q(Line(kLineForce))) {
        ShowLines({Line(kLineAwardAssumed)});
        FlatButton1->SetCaption(Q(Line(kLineGoOn)));
        FlatButton1->show();
        FlatButton2->SetCaption(Q(Line(kLineExit)));
        BiosIdText = "Award";
        program_.state.BiosKind = shell::kAwardBios;
        WizardStep = StepBiosCheck;
    } else if (caption == Q(Line(kLineFinish))) {
        Finish();
    }
}

void SetupWizard::Exit() {
    if (look::Application* app = Owner()) app->Terminate();
    Close();
}

void SetupWizard::Finish() {
    RegisterWithWindows(program_);
    look::Application::ProcessPendingEvents();
    RestartWindows();
    Close();
}

void SetupWizard::StartFloppyBuild(FloppyKind kind) {
    PotPath = MarkerPath();
    desktop::DeleteFile(PotPath);
    if (kind == FloppyKind::ReadOut) ShowLines({Line(kLinePleaseWait)});
    EnterToolsetFolder();
    if (kind == FloppyKind::ReadOut) look::Application::ProcessPendingEvents();
    if (kind == FloppyKind::Flash) {
        // A failed try put the way out in the list's place; the list comes back.
        FlatButton2->hide();
        FlatComboBox2->show();
    }
    bootScript_ = RunBootScript();
    FlatButton1->SetEnabled(false);
    Timer1->start();
}

void SetupWizard::Timer1Timer() {
    if (!desktop::FileExists(PotPath)) {
        // The marker may come just before the script ends: look once more after its end.
        const bool ended = !bootScript_ || !bootScript_->Running();
        if (!ended || desktop::FileExists(PotPath)) return;
        FloppyFailed();
        return;
    }
    Timer1->stop();
    bootScript_.reset();
    FlatButton1->SetEnabled(true);
    if (WizardStep == StepBootDisk) {
        ShowLines({Line(kLineReadOutReady), Line(kLineFinishRestarts), Line(kLineStartAgain)});
        // Next stays as the way out that registers nothing and restarts nothing.
        FlatButton1->SetCaption(Q(Line(kLineExit)));
        floppyReady_ = true;
        FlatButton2->SetCaption(Q(Line(kLineFinish)));
        FlatButton2->show();
    } else if (WizardStep == StepFlashDisk) {
        CompleteFlashFloppy(FlatComboBox2->SelectedIndex());
        FlatButton2->hide();
        FlatButton1->SetCaption(Q(Line(kLineNext)));
        FlatButton1->show();
        ShowLines({Line(kLineFlashReady)});
        WizardStep = StepDone;
    }
}

// boot.bat ended without the marker: the message window says why, then Next tries again and
// the second button leaves.
void SetupWizard::FloppyFailed() {
    Timer1->stop();
    const std::string reason = bootScript_ ? BootFailureReason(*bootScript_) : std::string();
    bootScript_.reset();
    ShowLines({Line(kLineNoFloppy)});
    FlatButton1->SetEnabled(true);
    FlatComboBox2->hide();
    FlatButton2->SetCaption(Q(Line(kLineExit)));
    FlatButton2->show();
    if (program_.links.messages) program_.links.messages->ShowMessageText(Line(kLineNoFloppy) + "\n\n" + reason);
}

void SetupWizard::ReadBack() {
    if (!ReadOutPresent()) {
        FlatButton2->SetCaption(Q(Line(kLineExit)));
        FlatButton2->show();
        ShowLines({Line(kLineNoReadOut)});
        WizardStep = StepNoReadBack;
        return;
    }
    program_.state.EpaKind = ReadOutEpaKind();
    if (program_.state.EpaKind == shell::kUnknownEpa) {
        if (program_.links.messages) program_.links.messages->ShowMessageText(Line(kLineUnknownLogo));
        // The window closes once this click has been handled.
        QMetaObject::invokeMethod(this, [this] { Close(); }, Qt::QueuedConnection);
    } else if (!ReadOutLogoIsInImage() && program_.links.messages) {
        // A warning only: the floppy may hold files of two machines' read-outs.
        program_.links.messages->ShowMessageText(Line(kLineLogoNotInImage));
    }
    FlatButton2->hide();
    SwapAutoexecFiles();
    TakeBiosImage();
    look::Application::ProcessPendingEvents();
    ShowLines({Line(kLineReadBack), Line(kLineChooseFlashTool), Line(kLineMakeFlash)});
    FlatComboBox2->show();
    StoreEpaKind(program_.state.EpaKind);
    WizardStep = StepFlashDisk;
}

void SetupWizard::RestartWindows() { desktop::RestartMachine(); }

}  // namespace setup
