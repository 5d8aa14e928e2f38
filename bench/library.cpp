// SPDX-License-Identifier: GPL-3.0-or-later
// The library's figures: listing a folder of 1,000 logos with thumbnails, and the main window
// from construction to shown with the starter library, in this process. startup.cpp measures
// the whole program, from its process start to the main window shown.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "desktop/paths.h"
#include "desktop/registry.h"
#include "library/boot_screen_preview.h"
#include "library/main_window.h"
#include "logo/colors.h"
#include "logo/epa1.h"

namespace {

// Gives a benchmark its own program folder in a temporary directory: a registry file plus copies
// of the logos and language files, with the program folder pointed at it. QTemporaryDir deletes it
// all when the Setup goes, so a Setup must outlive the windows that use it. dir has to stay
// declared before root, because members are initialised in that order and root is read from dir.
struct Setup {
    QTemporaryDir dir;
    std::string root;
    Setup() : root(dir.path().toStdString()) {
        const std::string reg = root + "/registry.reg";
        setenv("QUINTREL_REGISTRY", reg.c_str(), 1);
        desktop::Registry r(desktop::RegistryRoot::LocalMachine);
        r.OpenKey("Software\\QTR", true);
        r.WriteString("bios", "Award");
        r.WriteString("epa", "1");
        std::filesystem::copy(std::string(QUINTREL_PROGRAM_DIR) + "/logoepa", root + "/logoepa",
                              std::filesystem::copy_options::recursive);
        std::filesystem::copy(std::string(QUINTREL_PROGRAM_DIR) + "/lang", root + "/lang",
                              std::filesystem::copy_options::recursive);
        desktop::SetProgramFolder(root);
    }
};

void BM_FillLogoList1000(benchmark::State& st) {
    Setup setup;
    std::filesystem::create_directories(setup.root + "/logoepa/Many");
    // The colours repeat every eight files, so logo0 and logo8 hold the same picture and each code
    // fills 125 of the 1,000 files.
    for (int i = 0; i < 1000; ++i) {
        logo::Picture picture(logo::CodeToColor(i % 8));
        const auto bytes = logo::EncodeEpa1(picture).bytes;
        // The stream is a temporary that closes at the end of the statement, so each file is
        // complete on disk before the window lists the folder.
        std::ofstream(setup.root + "/logoepa/Many/logo" + std::to_string(i) + ".epa", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    shell::ProgramState state;
    state.epaKind = "1";
    shell::WindowLinks links;
    shell::Program program{state, links};
    library::MainWindow w(program);
    w.Create();
    // The window is made once, outside the timing; each pass fills the same list again.
    for (auto _ : st) {
        w.FillLogoList("Many");
        benchmark::DoNotOptimize(w.logoList->count());
    }
    st.counters["logos"] = w.logoList->count();
}
BENCHMARK(BM_FillLogoList1000)->Unit(benchmark::kMillisecond);

void BM_MainWindowShown(benchmark::State& st) {
    Setup setup;
    // Nothing pauses the clock here, so a pass also pays for destroying both windows. They are
    // declared after program, links and state, and so are destroyed before them.
    for (auto _ : st) {
        shell::ProgramState state;
        state.langCode = "eng";
        shell::WindowLinks links;
        shell::Program program{state, links};
        library::MainWindow w(program);
        library::BootScreenPreview preview(program);
        shell::JoinWindow(links, shell::Made(&w));
        shell::JoinWindow(links, shell::Made(&preview));
        w.Create();
        preview.Create();
        w.show();
        // show() leaves painting to the event loop, so the pending events are run here to count
        // that work too.
        QApplication::processEvents();
        benchmark::DoNotOptimize(w.logoList->count());
        w.hide();
    }
}
BENCHMARK(BM_MainWindowShown)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // This must come before QApplication, which picks its platform when constructed. A platform
    // already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
