// The program: the windows of every run mode, wired together by the start-up.
#include "editor/drawing_window.h"
#include "editor/editor_window.h"
#include "library/main_window.h"
#include "library/preview_window.h"
#include "platform/application.h"
#include "setup/wizard_window.h"
#include "shell/startup.h"
#include "uninstall/uninstaller_window.h"

int main(int argc, char** argv) {
    platform::GuiApplication app(argc, argv);

    shell::WindowFactories factories = shell::ShellWindowFactories();
    factories.wizard = [](shell::Program& p) { return new setup::Tkonfiguracja(p); };
    factories.main = [](shell::Program& p) { return new library::Tthu(p); };
    factories.editor = [](shell::Program& p) { return new editor::Tkonwerter(p); };
    factories.drawing = [](shell::Program& p) { return new editor::Trysunek(p); };
    factories.preview = [](shell::Program& p) {
        auto* preview = new library::Tfull(p);
        // The main window is made before the preview in both modes that have them.
        if (auto* thu = dynamic_cast<library::Tthu*>(p.links.logoLibrary)) thu->SetPreviewWindow(preview);
        return preview;
    };
    factories.uninstaller = [](shell::Program& p) { return new uninstall::Tuninstall(p); };

    return shell::RunProgram(argc, argv, factories);
}
