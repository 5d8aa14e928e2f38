// SPDX-License-Identifier: GPL-3.0-or-later
#include "uninstall/uninstaller_window.h"

#include "desktop/file_operations.h"
#include "desktop/paths.h"
#include "desktop/registry.h"
#include "desktop/shortcuts.h"
#include "look/application.h"
#include "shell/lang_table.h"
#include "shell/program_state.h"
#include "shell/registrations.h"
#include "shell/window_links.h"
#include "uninstall/uninstaller_table.h"

#include <QTextCursor>

#include <filesystem>
#include <system_error>

namespace uninstall {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Turns a line number counted from 1 into its text: with six lines read, 6 gives texts[5]. Number
// 0, or a line past the end of a short table, gives an empty string, which is static so that the
// returned reference stays valid.
const std::string& Line(const std::vector<std::string>& texts, std::size_t number) {
    static const std::string empty;
    return number >= 1 && number <= texts.size() ? texts[number - 1] : empty;
}

// Whether `file` is the package's own <prefix>/share/<relative> (a program installed into the
// home has its menu entry and MIME types where the finish writes the user's).
bool IsPackageFile(const std::string& file, const std::string& relative) {
    std::error_code ec;
    return std::filesystem::equivalent(file, desktop::ExecutableFolder() + "../share/" + relative, ec);
}

// The shortcut in one special folder, under its name and the one earlier versions gave it.
bool RemoveShortcuts(int folder) {
    bool removed = false;
    for (const char* file : {shell::kShortcutFile, shell::kOldShortcutFile}) {
        const std::string link = desktop::MapPath(desktop::SpecialFolderPath(folder) + "\\" + file);
        if (link.empty() || IsPackageFile(link, std::string("applications/") + shell::kDesktopId + ".desktop"))
            continue;
        removed |= desktop::DeleteFile(link);
    }
    return removed;
}

bool RemoveMimePackage() {
    const std::string relative = std::string("mime/packages/") + shell::kMimePackage + ".xml";
    return !IsPackageFile(desktop::MimePackagePath(shell::kMimePackage), relative) &&
           desktop::RemoveMimePackage(shell::kMimePackage);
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

    backgroundImage = new look::ImageBox(this, 0, 0, 200, 193);
    backgroundImage->SetTransparent(true);

    messageMemo = new look::FlatTextBox(this);
    look::SetBounds(messageMemo, 8, 24, 185, 129);
    // Lines to read: no text cursor, no I-beam, nothing to type.
    messageMemo->SetReadOnly(true);
    messageMemo->SetTabStop(false);
    messageMemo->SetArrowCursor(true);
    // Its frame is black: the text stands on the window itself.
    messageMemo->SetFrameColor(Qt::black);

    uninstallButton = new look::FlatButton(this, QString(), 21, 156, 70, 25);
    BlackColours(uninstallButton);
    uninstallButton->OnClick([this] { Uninstall(); });

    cancelButton = new look::FlatButton(this, QString(), 109, 156, 70, 25);
    BlackColours(cancelButton);
    cancelButton->OnClick([this] { Cancel(); });
}

void UninstallWindow::FormCreate() {
    Centre();
    const int w = WindowWidth();
    const int h = WindowHeight();
    SetRegion({{0, 14}, {13, 14}, {26, 0}, {110, 0}, {123, 14}, {w, 14}, {w, h}, {0, h}});
    ApplyLanguage();
}

void UninstallWindow::ApplyLanguage() {
    texts_ = shell::ReadLanguageTable(program_.state, "uninstall.", kUninstallerTableLines, kUninstallerTableBuffer);
    loadedLanguage_ = program_.state.langCode;
    uninstallButton->SetCaption(Q(Line(texts_, kLineUninstall)));
    cancelButton->SetCaption(Q(Line(texts_, kLineCancel)));
    messageMemo->Clear();
    messageMemo->Add(Q(Line(texts_, kLineWhatGoes)));
}

void UninstallWindow::FormShow() {
    // A language chosen in the main window since the window was made; after the removal its
    // lines stay as they are.
    if (!uninstalled && program_.state.langCode != loadedLanguage_) ApplyLanguage();
}

void UninstallWindow::Uninstall() {
    if (uninstalled) {
        if (look::Application* app = look::Application::Current()) app->Terminate();
        return;
    }
    RemoveRegistrations();
}

void UninstallWindow::Cancel() { Close(); }

void UninstallWindow::RemoveRegistrations() {
    messageMemo->Clear();

    messageMemo->Add(QStringLiteral("Removing the desktop launcher"));
    RemoveShortcuts(desktop::kDesktopFolder);
    messageMemo->Add(QStringLiteral("Removing the menu entry"));
    const bool menuEntryRemoved = RemoveShortcuts(desktop::kMenuFolder);

    desktop::Registry classes(desktop::RegistryRoot::ClassesRoot);
    for (const shell::LogoFileType& type : shell::kLogoFileTypes) classes.DeleteKey(type.extension);
    for (const shell::LogoFileType& type : shell::kLogoFileTypes) classes.DeleteKey(type.typeName);
    // The desktop's side of the same file types.
    const bool packageRemoved = RemoveMimePackage();
    if (menuEntryRemoved || packageRemoved) desktop::RefreshDesktopDatabases();

    desktop::Registry machine(desktop::RegistryRoot::LocalMachine);
    for (const char* key : {shell::kSettingsKey, shell::kOldSettingsKey, shell::kUninstallKey}) machine.DeleteKey(key);

    messageMemo->Add(QStringLiteral("Removing file types and settings"));
    messageMemo->Add(QStringLiteral("Done"));
    messageMemo->Add(Q(Line(texts_, kLineDeleteFolder)));
    messageMemo->Add(Q(desktop::ExcludeTrailingPathDelimiter(desktop::ProgramFolder())));
    messageMemo->Add(Q(Line(texts_, kLineHoldsLogos)));
    // The folder to delete is what the user needs now: the end of the lines stays in sight.
    messageMemo->moveCursor(QTextCursor::End);
    messageMemo->ensureCursorVisible();

    uninstallButton->SetCaption(Q(Line(texts_, kLineExit)));
    cancelButton->hide();
    uninstalled = true;
}

}  // namespace uninstall
