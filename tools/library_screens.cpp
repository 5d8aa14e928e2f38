// SPDX-License-Identifier: GPL-3.0-or-later
// Shows the main window with the starter library, a floating panel and the preview, and
// saves a picture of each: library_screens PROGRAM_FOLDER OUT_PREFIX [epa]
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTimer>
#include <cstdlib>
#include <string>

#include "desktop/paths.h"
#include "desktop/registry.h"
#include "library/boot_screen_preview.h"
#include "library/main_window.h"

// Fills a registry file in the temporary folder with the settings the windows need, creates the
// main window and the preview, and takes the pictures from timers once the event loop runs. The
// steps build on each other: the main window alone, then with both panels opened by right clicks,
// then the preview after the panels are hidden. A fourth argument sets the language code, "eng"
// without it.
int main(int argc, char** argv) {
    if (argc < 3) return 2;
    QApplication app(argc, argv);
    desktop::SetProgramFolder(argv[1]);
    const std::string out = argv[2];
    const std::string epa = argc > 3 ? argv[3] : "1";
    const std::string reg = QDir::tempPath().toStdString() + "/quintrel-screens.reg";
    // Must come before the first Registry object, so that the values below land in the temporary
    // file.
    setenv("QUINTREL_REGISTRY", reg.c_str(), 1);
    desktop::Registry r(desktop::RegistryRoot::LocalMachine);
    r.OpenKey("Software\\QTR", true);
    r.WriteString("bios", "Award");
    r.WriteString("epa", epa);
    r.WriteString("lang", "eng");
    shell::ProgramState state;
    state.langCode = argc > 4 ? argv[4] : "eng";
    shell::WindowLinks links;
    shell::Program program{state, links};
    library::MainWindow w(program);
    library::BootScreenPreview preview(program);
    shell::JoinWindow(links, shell::Made(&w));
    shell::JoinWindow(links, shell::Made(&preview));
    w.Create();
    preview.Create();
    w.show();
    auto shoot = [&](QWidget& widget, const std::string& name) {
        // Handles pending paint events first, so the pictures show the state just set up.
        QApplication::processEvents();
        QApplication::primaryScreen()->grabWindow(0).save(QString::fromStdString(out + name + "-screen.png"));
        widget.grab().save(QString::fromStdString(out + name + ".png"));
    };
    // The lambdas hold main's locals by reference; these outlive them, because exec returns only
    // after quit.
    QTimer::singleShot(300, [&] {
        shoot(w, "main");
        w.FolderListReleased(Qt::RightButton, QPoint(30, 20));
        w.LogoListPressed(Qt::RightButton, QPoint(180, 60));
        shoot(w, "panels");
        w.HideFolderPanel();
        w.HideLogoPanel();
        w.PreviewLogo();
        QTimer::singleShot(300, [&] {
            shoot(preview, "preview");
            app.quit();
        });
    });
    return app.exec();
}
