// SPDX-License-Identifier: GPL-3.0-or-later
// The program: the windows of every run mode; the start-up joins each through the entry
// points it offers.
#include "editor/drawing_window.h"
#include "editor/editor_window.h"
#include "library/boot_screen_preview.h"
#include "library/main_window.h"
#include "look/application.h"
#include "setup/wizard_window.h"
#include "shell/program_identity.h"
#include "shell/startup.h"
#include "uninstall/uninstaller_window.h"
#include "version.h"

#include <cstdio>
#include <string_view>

namespace {

// Starts the program: answers the version and help options itself, otherwise tells the shell how
// to make each window and leaves the rest to shell::RunProgram. The windows' classes are named
// only here, in the factories handed over, so the shell's start-up need not know them.
constexpr char kUsage[] =
    "Usage: quintrel [FILE]\n"
    "       quintrel -uninstall\n"
    "Makes and edits the boot-screen logo of PCs with an Award BIOS.\n"
    "\n"
    "  FILE        a logo file (.epa, .lay) or any picture, opened in the editor\n"
    "  -uninstall  removes what the setup wizard registered with the desktop\n"
    "  --help      shows this text\n"
    "  --version   shows the version\n"
    "\n"
    "The first start runs the setup wizard. See quintrel(1).\n";

}  // namespace

// The options count only as the sole argument; with a second one beside them, the whole command
// line goes on to RunProgram.
int main(int argc, char** argv) {
    // Answered before the toolkit starts, so that they work without a display.
    if (argc == 2 && std::string_view(argv[1]) == "--version") {
        std::printf("quintrel %s\n", quintrel::kVersion);
        return 0;
    }
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    // Has to exist before any window is made, and as a local of main it outlives the RunProgram
    // call.
    look::GuiApplication app(argc, argv);
    shell::NameTheProgram();

    // Starts from the shell's own set and fills in six entries. Nothing is built here: each
    // function makes its window when it is called.
    shell::WindowFactories factories = shell::ShellWindowFactories();
    factories.wizard = [](shell::Program& p) { return shell::MadeWindow(new setup::SetupWizard(p)); };
    factories.main = [](shell::Program& p) { return shell::Made(new library::MainWindow(p)); };
    factories.editor = [](shell::Program& p) { return shell::Made(new editor::EditorWindow(p)); };
    factories.drawing = [](shell::Program& p) { return shell::Made(new editor::DrawingWindow(p)); };
    factories.preview = [](shell::Program& p) { return shell::Made(new library::BootScreenPreview(p)); };
    factories.uninstaller = [](shell::Program& p) { return shell::Made(new uninstall::UninstallWindow(p)); };

    // What RunProgram returns becomes the exit status of the process.
    return shell::RunProgram(argc, argv, factories);
}
