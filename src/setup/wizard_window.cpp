// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/wizard_window.h"

#include <QKeyEvent>
#include <QMetaObject>
#include <QTimer>

#include "desktop/file_operations.h"
#include "desktop/process.h"
#include "desktop/registry.h"
#include "desktop/system_info.h"
#include "look/application.h"
#include "look/flat_controls.h"
#include "setup/bios_detection.h"
#include "setup/flash_tools.h"
#include "setup/floppy_work.h"
#include "setup/language_choice.h"
#include "setup/registration.h"
#include "setup/wizard_table.h"
#include "shell/lang_table.h"
#include "shell/library_table.h"
#include "shell/program_state.h"
#include "shell/registrations.h"
#include "shell/window_links.h"

namespace setup {

namespace {

constexpr int kCreationBuffer = 500;
constexpr int kLanguageBuffer = 200;
// From its top at 22 the memo then reaches 132, just above the buttons at 138. It covers the
// language list at 70, so that list is hidden wherever this height is set.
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

    messageMemo = new look::FlatTextBox(this);
    look::SetBounds(messageMemo, 5, 22, 191, 19);
    messageMemo->SetReadOnly(true);
    messageMemo->SetTabStop(false);
    messageMemo->SetArrowCursor(true);
    // Its frame is black: only the window's own outline shows.
    messageMemo->SetFrameColor(Qt::black);
    messageMemo->Clear();
    messageMemo->Add(QString::fromUtf8("Choose language/Wybierz j\xC4\x99zyk:"));

    languageList = new look::FlatComboBox(this);
    look::SetBounds(languageList, 5, 70, 191, 21);
    QStringList languages;
    for (const auto& text : OfferedLanguages()) languages << Q(text);
    languageList->SetItems(languages);
    languageList->SetSelectedIndex(0);
    connect(languageList, &look::FlatComboBox::Change, this,
            [this] { look::RunGuarded([this] { ChooseLanguage(); }); });

    nextButton = new look::FlatButton(this, "Next >>", 136, 138, 60, 25);
    MakeBlackButton(nextButton);
    nextButton->OnClick([this] { Next(); });

    backButton = new look::FlatButton(this, "<< Wstecz", 5, 138, 60, 25);
    MakeBlackButton(backButton);
    backButton->hide();
    backButton->OnClick([this] { Back(); });

    flashProgramList = new look::FlatComboBox(this);
    look::SetBounds(flashProgramList, 5, 138, 121, 21);
    QStringList tools;
    for (const auto& tool : FlashTools()) tools << tool.listEntry;
    flashProgramList->SetItems(tools);
    flashProgramList->SetSelectedIndex(0);
    flashProgramList->hide();

    // Escape leaves the first two screens, as their Exit does, wherever the focus is (the
    // language list would take it as a letter to search for).
    for (QWidget* w : std::initializer_list<QWidget*>{this, messageMemo, languageList, nextButton, backButton})
        w->installEventFilter(this);

    floppyTimer = new QTimer(this);
    floppyTimer->setInterval(200);
    connect(floppyTimer, &QTimer::timeout, this, [this] { look::RunGuarded([this] { WatchFloppy(); }); });
}

SetupWizard::~SetupWizard() = default;

const std::string& SetupWizard::Line(int n) const {
    static const std::string none;
    if (n < 1 || n > static_cast<int>(texts_.size())) return none;
    return texts_[static_cast<std::size_t>(n - 1)];
}

bool SetupWizard::ReadBackMode() const { return nextButton->Tag() == 1; }

bool SetupWizard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
        OnFirstScreens()) {
        look::RunGuarded([this] { Exit(); });
        return true;
    }
    return look::Form::eventFilter(watched, event);
}

bool SetupWizard::OnFirstScreens() const {
    return !ReadBackMode() && (currentStep == StepLanguage || currentStep == StepWelcome);
}

void SetupWizard::ShowLanguageScreenExit() {
    // The language is not chosen yet: Exit in the language the list shows.
    const auto row = FindLanguage(languageList->Text().toStdString());
    const std::string caption =
        row ? shell::ReadLanguageTable("config.", row->langCode, kWizardTableLines, kLanguageBuffer)[kLineExit - 1]
            : std::string();
    backButton->SetCaption(Q(caption));
    backButton->setVisible(!caption.empty());
}

void SetupWizard::LoadTable(int bufferSize) {
    texts_ = shell::ReadLanguageTable(program_.state, "config.", kWizardTableLines, bufferSize);
    texts_.resize(kWizardTableLines);
}

void SetupWizard::ShowLines(const std::vector<std::string>& lines) {
    messageMemo->Clear();
    for (const auto& line : lines) messageMemo->Add(Q(line));
}

void SetupWizard::FormCreate() {
    Centre();
    SetRegion({{0, 14},
               {13, 14},
               {26, 0},
               {150, 0},
               {163, 14},
               {WindowWidth(), 14},
               {WindowWidth(), WindowHeight()},
               {0, WindowHeight()}});
    LoadTable(kCreationBuffer);

    desktop::Registry reg(desktop::RegistryRoot::LocalMachine);
    if (reg.KeyExists(shell::kSettingsKey)) {
        reg.OpenKey(shell::kSettingsKey, false);
        if (!reg.ValueExists("epa")) {
            languageList->hide();
            messageMemo->resize(messageMemo->width(), kMemoTall);
            ShowLines({Line(kLineWelcomeBack)});
            nextButton->SetTag(1);
        }
        reg.CloseKey();
    } else {
        windowsFamily = desktop::WindowsFamily();
        const BiosIdentification id = DetectBios(windowsFamily);
        biosIdText = id.text;
        if (id.award) program_.state.biosKind = shell::kAwardBios;
        biosRecognised_ = id.award;
        ShowLanguageScreenExit();
    }
}

void SetupWizard::ChooseLanguage() {
    const auto row = FindLanguage(languageList->Text().toStdString());
    if (!row) return;
    program_.state.langCode = row->langCode;
    nextButton->SetCaption(Q(row->nextCaption));
    if (currentStep == StepLanguage && !ReadBackMode()) ShowLanguageScreenExit();
}

void SetupWizard::Next() {
    switch (currentStep) {
        case StepLanguage:
        case StepNoReadBack:
            if (ReadBackMode()) {
                ReadBack();
            } else if (currentStep == StepLanguage) {
                if (const auto row = FindLanguage(languageList->Text().toStdString()))
                    program_.state.langCode = row->langCode;
                LoadTable(kLanguageBuffer);
                ShowLines({Line(kLineWelcome)});
                languageList->hide();
                messageMemo->resize(messageMemo->width(), kMemoTall);
                nextButton->SetCaption(Q(Line(kLineNext)));
                // Room beside Next: the way out before anything is done.
                backButton->SetCaption(Q(Line(kLineExit)));
                backButton->setVisible(!Line(kLineExit).empty());
                currentStep = StepWelcome;
            }
            break;
        case StepWelcome:
            // A BIOS recognised as Award is said so; for any other, how to go on all the same.
            ShowLines({Line(kLineBiosCheck), Line(kLineBiosCallsItself), biosIdText,
                       biosRecognised_ ? shell::LibraryText(program_.state, shell::kLineBiosRecognised)
                                       : Line(kLineAwardOnly)});
            nextButton->SetCaption(Q(Line(kLineCheck)));
            backButton->SetCaption(Q(Line(kLineForce)));
            backButton->show();
            currentStep = StepBiosCheck;
            break;
        case StepBiosCheck:
            if (program_.state.biosKind != shell::kUnknownBios) {
                ShowLines({Line(kLineFloppyForReadOut), Line(kLineMakeReadOut)});
                nextButton->SetCaption(Q(Line(kLineNext)));
                // From here to the finish the user may leave without anything registered.
                backButton->SetCaption(Q(Line(kLineExit)));
                backButton->show();
                currentStep = StepBootDisk;
            } else {
                ShowLines({Line(kLineNotAward)});
                nextButton->hide();
                backButton->SetCaption(Q(Line(kLineExit)));
                backButton->show();
            }
            break;
        case StepBootDisk:
            if (floppyReady_) {
                Exit();
                return;
            }
            if (windowsFamily == kFamilyWindows98 && !desktop::FileExists("a:\\NUL")) return;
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

void SetupWizard::Back() {
    const QString caption = backButton->Caption();
    // The language screen's Exit is in the language the list shows, not yet the table's.
    if (currentStep == StepLanguage && !ReadBackMode()) {
        Exit();
    } else if (caption == Q(Line(kLineExit))) {
        Exit();
    } else if (caption == Q(Line(kLineForce))) {
        ForceBios();
    } else if (caption == Q(Line(kLineFinish))) {
        Finish();
    }
}

void SetupWizard::ForceBios() {
    ShowLines({Line(kLineAwardAssumed)});
    nextButton->SetCaption(Q(Line(kLineGoOn)));
    nextButton->show();
    backButton->SetCaption(Q(Line(kLineExit)));
    biosIdText = "Award";
    program_.state.biosKind = shell::kAwardBios;
    currentStep = StepBiosCheck;
}

void SetupWizard::Exit() {
    if (look::Application* app = Owner()) app->Terminate();
    Close();
}

void SetupWizard::Finish() {
    RegisterWithDesktop(program_);
    look::Application::ProcessPendingEvents();
    RestartComputer();
    Close();
}

void SetupWizard::StartFloppyBuild(FloppyKind kind) {
    markerPath = MarkerPath();
    desktop::DeleteFile(markerPath);
    if (kind == FloppyKind::ReadOut) ShowLines({Line(kLinePleaseWait)});
    EnterToolsetFolder();
    if (kind == FloppyKind::ReadOut) look::Application::ProcessPendingEvents();
    if (kind == FloppyKind::Flash) {
        // A failed try put the way out in the list's place; the list comes back.
        backButton->hide();
        flashProgramList->show();
    }
    bootScript_ = RunBootScript();
    nextButton->SetEnabled(false);
    floppyTimer->start();
}

void SetupWizard::WatchFloppy() {
    if (!desktop::FileExists(markerPath)) {
        // The marker may come just before the script ends: look once more after its end.
        const bool ended = !bootScript_ || !bootScript_->Running();
        if (!ended || desktop::FileExists(markerPath)) return;
        FloppyFailed();
        return;
    }
    floppyTimer->stop();
    bootScript_.reset();
    nextButton->SetEnabled(true);
    if (currentStep == StepBootDisk) {
        ShowLines({Line(kLineReadOutReady), Line(kLineFinishRestarts), Line(kLineStartAgain)});
        // Next stays as the way out that registers nothing and restarts nothing.
        nextButton->SetCaption(Q(Line(kLineExit)));
        floppyReady_ = true;
        backButton->SetCaption(Q(Line(kLineFinish)));
        backButton->show();
    } else if (currentStep == StepFlashDisk) {
        CompleteFlashFloppy(flashProgramList->SelectedIndex());
        backButton->hide();
        nextButton->SetCaption(Q(Line(kLineNext)));
        nextButton->show();
        ShowLines({Line(kLineFlashReady)});
        currentStep = StepDone;
    }
}

// boot.bat ended without the marker: the message window says why, then Next tries again and
// the second button leaves.
void SetupWizard::FloppyFailed() {
    floppyTimer->stop();
    const std::string reason = bootScript_ ? BootFailureReason(*bootScript_) : std::string();
    bootScript_.reset();
    ShowLines({Line(kLineNoFloppy)});
    nextButton->SetEnabled(true);
    flashProgramList->hide();
    backButton->SetCaption(Q(Line(kLineExit)));
    backButton->show();
    if (program_.links.messages) program_.links.messages->ShowMessageText(Line(kLineNoFloppy) + "\n\n" + reason);
}

void SetupWizard::ReadBack() {
    if (!ReadOutPresent()) {
        backButton->SetCaption(Q(Line(kLineExit)));
        backButton->show();
        ShowLines({Line(kLineNoReadOut)});
        currentStep = StepNoReadBack;
        return;
    }
    program_.state.epaKind = ReadOutEpaKind();
    if (program_.state.epaKind == shell::kUnknownEpa) {
        if (program_.links.messages) program_.links.messages->ShowMessageText(Line(kLineUnknownLogo));
        // The window closes once this click has been handled.
        QMetaObject::invokeMethod(
            this, [this] { Close(); }, Qt::QueuedConnection);
    } else if (!ReadOutLogoIsInImage() && program_.links.messages) {
        // A warning only: the floppy may hold files of two machines' read-outs.
        program_.links.messages->ShowMessageText(Line(kLineLogoNotInImage));
    }
    backButton->hide();
    SwapAutoexecFiles();
    TakeBiosImage();
    look::Application::ProcessPendingEvents();
    ShowLines({Line(kLineReadBack), Line(kLineChooseFlashTool), Line(kLineMakeFlash)});
    flashProgramList->show();
    StoreEpaKind(program_.state.epaKind);
    currentStep = StepFlashDisk;
}

void SetupWizard::RestartComputer() { desktop::RestartMachine(); }

}  // namespace setup
