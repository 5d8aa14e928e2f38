// The program: the windows of every run mode; the start-up joins each through the entry
// points it offers.
#include "editor/drawing_window.h"
#include "editor/editor_window.h"
#include "library/boot_screen_preview.h"
#include "library/main_window.h"
#include "look/application.h"
#include "setup/wizard_window.h"
#include "shell/startup.h"
#include "uninstall/uninstaller_window.h"

int main(int argc, char** argv) {
    look::GuiApplication app(argc, argv);

    shell::WindowFactories factories = shell::ShellWindowFactories();
    factories.wizard = [](shell::Program& p) { return shell::MadeWindow(new setup::SetupWizard(p)); };
    factories.main = [](shell::Program& p) { return shell::Made(new library::MainWindow(p)); };
    factories.editor = [](shell::Program& p) { return shell::Made(new editor::EditorWindow(p)); };
    factories.drawing = [](shell::Program& p) { return shell::Made(new editor::DrawingWindow(p)); };
    factories.preview = [](shell::Program& p) { return shell::Made(new library::BootScreenPreview(p)); };
    factories.uninstaller = [](shell::Program& p) { return shell::Made(new uninstall::UninstallWindow(p)); };

    return shell::RunProgram(argc, argv, factories);
}
