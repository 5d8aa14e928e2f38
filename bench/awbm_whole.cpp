// SPDX-License-Identifier: GPL-3.0-or-later
// Reading an AWBM file's whole picture: from the file a row at a time (what the program does
// for every size) beside reading the file whole first and decoding it from memory. The peak
// heap a read takes is counted: the streamed read holds the picture and one row.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "logo/epa2.h"

namespace {

// Measures what each way of decoding costs in time and heap. The replaced global operator new and
// delete keep the bytes now allocated in g_held and their high mark in g_peak. Each round sets the
// mark back to the current level, decodes, and takes the rise as its peak. AwbmFile supplies the
// input, written once for each size, and Report turns the last round's peak into counters beside
// the size of the bare picture.
std::atomic<std::size_t> g_held{0}, g_peak{0};

}  // namespace

// Puts the requested size into 16 bytes ahead of the block, since a plain delete is given only the
// pointer. 16 rather than 8 keeps the alignment of malloc's 16-byte aligned blocks. The header
// itself is not counted.
void* operator new(std::size_t n) {
    void* p = std::malloc(n + 16);
    if (!p) throw std::bad_alloc();
    *static_cast<std::size_t*>(p) = n;
    const std::size_t held = g_held += n;
    // A failed exchange loads the current g_peak into peak, so the loop ends once the mark is
    // stored or another thread has stored one at least as high.
    for (std::size_t peak = g_peak; held > peak && !g_peak.compare_exchange_weak(peak, held);) {}
    return static_cast<char*>(p) + 16;
}
void operator delete(void* p) noexcept {
    if (!p) return;
    char* base = static_cast<char*>(p) - 16;
    g_held -= *reinterpret_cast<std::size_t*>(base);
    std::free(base);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

// The benchmark's files, removed when the run ends.
struct Files {
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("bench-awbm-" + std::to_string(::getpid()));
    Files() { std::filesystem::create_directories(folder); }
    ~Files() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

// A 256-colour file of w×h pixels in the benchmark's folder.
std::string AwbmFile(int w, int h) {
    // Static, so the folder appears at the first call and goes at program exit, after every
    // benchmark has used it.
    static const Files files;
    const std::string path = (files.folder / (std::to_string(w) + "x" + std::to_string(h) + ".lay")).string();
    // The library may call a benchmark function several times while it looks for an iteration
    // count; later calls reuse the file.
    if (std::filesystem::exists(path)) return path;
    std::ofstream out(path, std::ios::binary);
    // Width and height are 16-bit, low byte first: 640 is 0x0280 and is stored as 80 02.
    const char header[8] = {'A',
                            'W',
                            'B',
                            'M',
                            static_cast<char>(w & 0xFF),
                            static_cast<char>(w >> 8),
                            static_cast<char>(h & 0xFF),
                            static_cast<char>(h >> 8)};
    out.write(header, 8);
    std::vector<char> row(static_cast<std::size_t>(w));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) row[static_cast<std::size_t>(x)] = static_cast<char>((x + 3 * y) & 0xFF);
        out.write(row.data(), static_cast<std::streamsize>(row.size()));
    }
    out.write("RGB ", 4);
    for (int i = 0; i < 256; ++i) {
        // Each component stays within 0 to 63: entry 200 becomes 8, 55, 50.
        const char entry[3] = {static_cast<char>(i % 64), static_cast<char>(63 - i % 64), static_cast<char>(i / 4)};
        out.write(entry, 3);
    }
    return path;
}

void Report(benchmark::State& state, int w, int h, std::size_t peak) {
    state.counters["pixels"] = static_cast<double>(w) * h;
    state.counters["peak_heap_MiB"] = static_cast<double>(peak) / (1 << 20);
    state.counters["picture_MiB"] = static_cast<double>(w) * h * sizeof(logo::Rgb) / (1 << 20);
    // Counts one byte a pixel for both benchmarks, leaving out header and palette, so their rates
    // compare directly.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * w * h);
}

void BM_StreamedFromFile(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    const std::string path = AwbmFile(w, h);
    std::size_t peak = 0;
    for (auto _ : state) {
        // Starting the mark at the present level keeps the peak of earlier rounds and of the setup
        // out of this one.
        g_peak = g_held.load();
        const std::size_t before = g_held;
        logo::AwbmWhole whole = logo::DecodeAwbmFile(path);
        if (!whole.image) state.SkipWithError("not read");
        benchmark::DoNotOptimize(whole);
        peak = g_peak - before;
    }
    Report(state, w, h, peak);
}

void BM_WholeFileInMemory(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    const std::string path = AwbmFile(w, h);
    std::size_t peak = 0;
    for (auto _ : state) {
        g_peak = g_held.load();
        const std::size_t before = g_held;
        std::ifstream in(path, std::ios::binary);
        // Stream iterators cannot tell the length ahead, so the vector grows by reallocating, and
        // the old and new buffers together count towards the peak.
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        // The file's bytes stay alive while the picture is decoded, so both are in the peak.
        auto image = logo::DecodeAwbm(bytes.data(), bytes.size());
        if (!image) state.SkipWithError("not read");
        benchmark::DoNotOptimize(image);
        peak = g_peak - before;
    }
    Report(state, w, h, peak);
}

}  // namespace

BENCHMARK(BM_StreamedFromFile)->Args({640, 480})->Args({2048, 2048})->Args({4096, 4096})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeFileInMemory)
    ->Args({640, 480})
    ->Args({2048, 2048})
    ->Args({4096, 4096})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
