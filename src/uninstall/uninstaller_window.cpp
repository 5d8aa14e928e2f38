#include "uninstall/uninstaller_window.h"

#include "look/application.h"
#include "desktop/file_operations.h"
#include "desktop/paths.h"
#include "desktop/registry.h"
#include "desktop/shortcuts.h"
#include "shell/lang_table.h"
#include "shell/program_state.h"
#include "shell/registrations.h"
#include "shell/window_links.h"
#include "uninstall/uninstaller_table.h"

#include <QTextCursor>

namespace uninstall {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

const std::string& Line(const std::vector<std::string>& texts, std::size_t number) {
    static const std::string empty;
    return number >= 1 && number <= texts.size() ? texts[number - 1] : empty;
}

void BlackColours(look::FlatButton* button) {
    button->SetColorFocused(Qt::black);
    button->SetColorDown(Qt::black);
    button->SetColorHighLight(Qt::black);
}

}  // namespace

UninstallWindow::UninstallWindow(shell::Program& program) : program_(program) {
    SetCaption(QStringLiteral("uninstall"));
    SetWindowSize(200, 193);
    SetMoveMode(look::MoveMode::HitTest);
    // The window's picture: the frame along its outline and its name in the tab.
    SetBackgroundText(QStringLiteral("Deinstalacja"), QPoint(34, 11));

    Image1 = new look::ImageBox(this, 0, 0, 200, 193);
    Image1->SetTransparent(true);

    FlatMemo1 = new look::FlatTextBox(this);
    look::SetBounds(FlatMemo1, 8, 24, 185, 129);
    // Its frame is black: the text stands on the window itself.
    FlatMemo1->SetFrameColor(Qt::black);

    FlatButton1 = new look::FlatButton(this, QString(), 21, 156, 70, 25);
    BlackColours(FlatButton1);
    FlatButton1->OnClick([this] { FlatButton1Click(); });

    FlatButton2 = new look::FlatButton(this, QString(), 109, 156, 70, 25);
    BlackColours(FlatButton2);
    FlatButton2->OnClick([this] { FlatButton2Click(); });

}

void UninstallWindow::FormCreate() {
    Centre();
    const int w = WindowWidth();
    const int h = WindowHeight();
    SetRegion({{0, 14}, {13, 14}, {26, 0}, {110, 0}, {123, 14}, {w, 14}, {w, h}, {0, h}});
    texts_ = shell::ReadLanguageTable(program_.state, "uninstall.", kUninstallerTableLines, kUninstallerTableBuffer);
    FlatButton1->SetCaption(Q(Line(texts_, kLineUninstall)));
    FlatButton2->SetCaption(Q(Line(texts_, kLineCancel)));
    FlatMemo1->Add(Q(Line(texts_, kLineWhatGoes)));
}

void UninstallWindow::FlatButton1Click() {
    if (UninstallDone) {
        if (look::Application* app = look::Application::Current()) app->Terminate();
        return;
    }
    Remove();
}

void UninstallWindow::FlatButton2Click() { Close(); }

void UninstallWindow::Remove() {
    FlatMemo1->Clear();

    FlatMemo1->Add(QStringLiteral("Removing shortcut from Desktop"));
    desktop::DeleteFile(desktop::SpecialFolderPath(desktop::kDesktopFolder) + "\\" + shell::kShortcutFile);
    FlatMemo1->Add(QStringLiteral("Removing shortcut from Start Menu"));
    const bool menuEntryRemoved =
        desktop::DeleteFile(desktop::SpecialFolderPath(desktop::kMenuFolder) + "\\" + shell::kShortcutFile);

    desktop::Registry classes(desktop::RegistryRoot::ClassesRoot);
    for (const shell::LogoFileType& type : shell::kLogoFileTypes) classes.DeleteKey(type.extension);
    for (const shell::LogoFileType& type : shell::kLogoFileTypes) classes.DeleteKey(type.typeName);
    // The desktop's side of the same file types.
    const bool packageRemoved = desktop::RemoveMimePackage(shell::kMimePackage);
    if (menuEntryRemoved || packageRemoved) desktop::RefreshDesktopDatabases();

    desktop::Registry machine(desktop::RegistryRoot::LocalMachine);
    for (const char* key : {shell::kSettingsKey, shell::kOldSettingsKey, shell::kUninstallKey})
        machine.DeleteKey(key);

    FlatMemo1->Add(QStringLiteral("Removing registry entries"));
    FlatMemo1->Add(QStringLiteral("Done"));
    FlatMemo1->Add(Q(Line(texts_, kLineDeleteFolder)));
    FlatMemo1->Add(Q(desktop::ExcludeTrailingPathDelimiter(desktop::ProgramFolder())));
    FlatMemo1->Add(Q(Line(texts_, kLineHoldsLogos)));
    // The folder to delete is what the user needs now: the end of the lines stays in sight.
    FlatMemo1->moveCursor(QTextCursor::End);
    FlatMemo1->ensureCursorVisible();

    FlatButton1->SetCaption(Q(Line(texts_, kLineExit)));
    FlatButton2->hide();
    UninstallDone = true;
}

}  // namespace uninstall
