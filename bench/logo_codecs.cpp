// SPDX-License-Identifier: GPL-3.0-or-later
// Each codec on a whole 136×126 logo in memory (target: under 50 µs each), and FileKind of a
// 2367-byte file (target: under 20 µs).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "logo/colors.h"
#include "logo/epa1.h"
#include "logo/epa2.h"
#include "logo/file_kind.h"
#include "pictures/bmp.h"

namespace {

// Two codes in every cell, one of them dark: a picture that every writer takes.
logo::Picture Logo() {
    logo::Picture p;
    for (int y = 0; y < logo::kHeight; ++y)
        for (int x = 0; x < logo::kWidth; ++x) {
            // Cells are 8 pixels wide and 14 high, 17 to a row, numbered from 0 at the top left to
            // 8 * 17 + 16 = 152 at the bottom right.
            const int cell = (y / 14) * 17 + x / 8;
            // In cell 18, the pixel (9, 14) has the product 126, a multiple of 3, and gets code 18
            // % 8 = 2; its neighbour (10, 14) has 140 and gets 91 % 16 = 11. The two codes of a
            // cell never coincide: they would have to be equal modulo 8, but 5 * cell + 1 and cell
            // differ by the odd number 4 * cell + 1.
            p.Set(x, y, logo::CodeToColor((x * y) % 3 == 0 ? cell % 8 : (cell * 5 + 1) % 16));
        }
    return p;
}

void BM_EncodeEpa1(benchmark::State& state) {
    const logo::Picture p = Logo();
    // DoNotOptimize keeps the compiler from dropping an encoding whose result is not used.
    for (auto _ : state) benchmark::DoNotOptimize(logo::EncodeEpa1(p));
}
BENCHMARK(BM_EncodeEpa1)->Unit(benchmark::kMicrosecond);

void BM_DecodeEpa1(benchmark::State& state) {
    // The input is encoded once before the loop, so only decoding is timed.
    const auto bytes = logo::EncodeEpa1(Logo()).bytes;
    for (auto _ : state) benchmark::DoNotOptimize(logo::DecodeEpa1(bytes.data(), bytes.size()));
}
BENCHMARK(BM_DecodeEpa1)->Unit(benchmark::kMicrosecond);

void BM_EncodeEpa2(benchmark::State& state) {
    const logo::Picture p = Logo();
    for (auto _ : state) benchmark::DoNotOptimize(logo::EncodeEpa2(p));
}
BENCHMARK(BM_EncodeEpa2)->Unit(benchmark::kMicrosecond);

void BM_DecodeEpa2(benchmark::State& state) {
    const auto bytes = logo::EncodeEpa2(Logo());
    for (auto _ : state) benchmark::DoNotOptimize(logo::DecodeEpa2(bytes.data(), bytes.size()));
}
BENCHMARK(BM_DecodeEpa2)->Unit(benchmark::kMicrosecond);

void BM_EncodeBmp4(benchmark::State& state) {
    const logo::Picture p = Logo();
    for (auto _ : state) benchmark::DoNotOptimize(pictures::EncodeBmp4(p));
}
BENCHMARK(BM_EncodeBmp4)->Unit(benchmark::kMicrosecond);

void BM_FileKindOfEpa1File(benchmark::State& state) {
    // FileKind takes a path, so a real file is written first and stays in place for the whole
    // loop.
    const auto path = (std::filesystem::temp_directory_path() / "quintrel-bench-kind.epa").string();
    {
        const auto bytes = logo::EncodeEpa1(Logo()).bytes;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    for (auto _ : state) benchmark::DoNotOptimize(logo::FileKind(path));
    // Removed only after the last pass, since every pass names the same file.
    std::remove(path.c_str());
}
BENCHMARK(BM_FileKindOfEpa1File)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
