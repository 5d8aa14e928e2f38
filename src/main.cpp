// The program: the windows of every run mode, wired together by the start-up.
#include "platform/application.h"
#include "shell/startup.h"

// Window headers, one per window as it is built:
// #include "editor/editor_window.h"     // editor::Tkonwerter
// #include "editor/drawing_window.h"    // editor::Trysunek
// #include "library/main_window.h"      // library::Tthu
// #include "library/preview_window.h"   // library::Tfull
// #include "setup/wizard_window.h"      // setup::Tkonfiguracja
// #include "uninstall/uninstall_window.h"  // uninstall::Tuninstall

int main(int argc, char** argv) {
    platform::GuiApplication app(argc, argv);

    // messages (shell::Tkom) and about (shell::TAbout) are filled here.
    shell::WindowFactories factories = shell::ShellWindowFactories();
    // Each factory is `[](shell::Program& p) { return new T(p); }`; an empty one is skipped.
    // factories.wizard = [](shell::Program& p) { return new setup::Tkonfiguracja(p); };
    // factories.main = [](shell::Program& p) { return new library::Tthu(p); };
    // factories.editor = [](shell::Program& p) { return new editor::Tkonwerter(p); };
    // factories.drawing = [](shell::Program& p) { return new editor::Trysunek(p); };
    // factories.preview = [](shell::Program& p) { return new library::Tfull(p); };
    // factories.uninstaller = [](shell::Program& p) { return new uninstall::Tuninstall(p); };

    return shell::RunProgram(argc, argv, factories);
}
