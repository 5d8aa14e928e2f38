// SPDX-License-Identifier: GPL-3.0-or-later
// A file manager opening a folder of 300 logos: one quintrel-logo thumbnail process per file,
// as the thumbnailer entry runs it (target: under 15 ms a logo, so the folder is done in a
// few seconds), at the normal (128) and the large (256) size.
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

constexpr int kLogos = 300;

void ThumbnailFolder(benchmark::State& state, const char* size) {
    const fs::path root = fs::temp_directory_path() / ("quintrel-bench-thumbnail-" + std::string(size));
    fs::remove_all(root);
    fs::create_directories(root / "out");
    std::vector<std::string> logos;
    for (int i = 0; i < kLogos; ++i) {
        const bool epa1 = i % 2 == 0;
        const auto bytes = epa1 ? logo::EncodeEpa1(bench::SampleLogo(i)).bytes : logo::EncodeEpa2(bench::SampleLogo(i));
        const fs::path path = root / ("logo" + std::to_string(i) + (epa1 ? ".epa" : ".lay"));
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        logos.push_back(path.string());
    }
    for (auto _ : state) {
        for (int i = 0; i < kLogos; ++i) {
            QProcess process;
            process.start(QStringLiteral(QUINTREL_PROGRAM_DIR "/quintrel-logo"),
                          {"thumbnail", "-s", size, QString::fromStdString(logos[static_cast<std::size_t>(i)]),
                           QString::fromStdString((root / "out" / ("t" + std::to_string(i) + ".png")).string())});
            if (!process.waitForFinished(60000) || process.exitCode() != 0) {
                state.SkipWithError(process.readAllStandardError().constData());
                break;
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * kLogos);
    fs::remove_all(root);
}

void BM_ThumbnailFolderNormal(benchmark::State& state) { ThumbnailFolder(state, "128"); }
// Wall time is needed because the work happens in child processes, outside this process's own CPU
// time.
BENCHMARK(BM_ThumbnailFolderNormal)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

void BM_ThumbnailFolderLarge(benchmark::State& state) { ThumbnailFolder(state, "256"); }
BENCHMARK(BM_ThumbnailFolderLarge)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
