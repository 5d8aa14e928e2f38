// SPDX-License-Identifier: GPL-3.0-or-later
// quintrel-logo converting 1,000 EPA files into a new folder, as one process (target: under
// 0.5 s of wall time), and the same into a folder that already holds the outputs, where every
// file is replaced.
#include <benchmark/benchmark.h>

#include <QProcess>
#include <QStringList>
#include <filesystem>
#include <fstream>

#include "logo/epa1.h"
#include "logo/epa2.h"
#include "sample_logos.h"

namespace {

namespace fs = std::filesystem;

// Times whole runs of the converter as a child process, from its start to its exit. Run succeeds
// only if the program ends normally with code 0 within 60 seconds; otherwise it marks the
// benchmark as failed with the program's error output. Convert writes the 1,000 inputs, builds one
// command line naming them all, and repeats it, with the output folder either removed before each
// round or filled beforehand.
bool Run(benchmark::State& state, const QStringList& args) {
    QProcess process;
    process.start(QStringLiteral(QUINTREL_PROGRAM_DIR "/quintrel-logo"), args);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        state.SkipWithError(process.readAllStandardError().constData());
        return false;
    }
    return true;
}

void Convert(benchmark::State& state, const char* to, bool fromEpa1, bool replacing) {
    // Target and mode are in the name, so the four benchmarks keep separate folders, such as
    // quintrel-bench-convert-epa2-replacing.
    const fs::path root =
        fs::temp_directory_path() / ("quintrel-bench-convert-" + std::string(to) + (replacing ? "-replacing" : ""));
    const fs::path out = root / "out";
    // Clears what an interrupted run may have left, which would otherwise make a new folder an old
    // one.
    fs::remove_all(root);
    fs::create_directories(root / "in");
    QStringList args = {"convert", "--to", to, "-o", QString::fromStdString(out.string())};
    for (int i = 0; i < 1000; ++i) {
        const auto bytes =
            fromEpa1 ? logo::EncodeEpa1(bench::SampleLogo(i)).bytes : logo::EncodeEpa2(bench::SampleLogo(i));
        const fs::path path = root / "in" / ("logo" + std::to_string(i) + (fromEpa1 ? ".epa" : ".lay"));
        // The temporary stream closes at the end of the statement, so each input is complete
        // before the converter starts.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        args << QString::fromStdString(path.string());
    }
    // An untimed first run fills the folder, so that every timed round replaces files.
    if (replacing && !Run(state, args)) return;
    for (auto _ : state) {
        if (!replacing) {
            state.PauseTiming();
            // Removed with the clock stopped, so that each round writes into a new folder and the
            // removal costs nothing.
            fs::remove_all(out);
            state.ResumeTiming();
        }
        if (!Run(state, args)) break;
    }
    fs::remove_all(root);
}

void BM_ConvertThousandEpa2ToEpa1(benchmark::State& state) { Convert(state, "epa1", false, false); }
// The work happens in a child process, which the benchmark's own CPU time does not show; hence
// real time.
BENCHMARK(BM_ConvertThousandEpa2ToEpa1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_ConvertThousandEpa1ToEpa2(benchmark::State& state) { Convert(state, "epa2", true, false); }
BENCHMARK(BM_ConvertThousandEpa1ToEpa2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_ConvertThousandEpa1ToBmp(benchmark::State& state) { Convert(state, "bmp", true, false); }
BENCHMARK(BM_ConvertThousandEpa1ToBmp)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_ConvertThousandEpa1ToEpa2Replacing(benchmark::State& state) { Convert(state, "epa2", true, true); }
BENCHMARK(BM_ConvertThousandEpa1ToEpa2Replacing)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
