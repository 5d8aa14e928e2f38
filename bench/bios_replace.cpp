// SPDX-License-Identifier: GPL-3.0-or-later
// A logo put into a 256 KB Award image, check of the new image included (target: under 100 ms),
// and the LH5 compressor on 64 KB of code-like bytes.
#include <benchmark/benchmark.h>

#include "bios/award_image.h"  // tests/bios: the images the tests make
#include "bios/lh5_encoder.h"
#include "bios/logo_replacer.h"

namespace {

using namespace biostest;

Bytes Logo() { return ReadBytes(QUINTREL_PROGRAM_DIR "/logoepa/Classic/quintrel.epa"); }

Bytes Image256K() {
    AwardImage image;
    image.size = 256u << 10;
    image.modules = {Lh5Module("original.tmp", CodeLike(128u << 10, 1), kSystemType),
                     Lh5Module("awardext.rom", CodeLike(40000, 2), 0x4100),
                     Lh5Module("AWARDEPA.BIN", EpaGrid(Logo(), 17, 6), kLogoType),
                     Lh5Module("ACPITBL.BIN", CodeLike(12000, 3), 0x4001),
                     Lh5Module("pci32.rom", CodeLike(32768, 4), 0x4086)};
    return image.Build();
}

void BM_ReplaceLogo256K(benchmark::State& state) {
    const Bytes image = Image256K();
    const Bytes logo = Logo();
    for (auto _ : state) {
        const bios::Replaced r = bios::ReplaceLogo(image, logo);
        if (r.status != bios::ReplaceStatus::Done) state.SkipWithError(r.message.c_str());
        benchmark::DoNotOptimize(r.image.data());
    }
}
BENCHMARK(BM_ReplaceLogo256K)->Unit(benchmark::kMillisecond);

void BM_Lh5Compress64K(benchmark::State& state) {
    const Bytes code = CodeLike(64u << 10, 5);
    for (auto _ : state) benchmark::DoNotOptimize(bios::Lh5Compress(code));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(code.size()));
}
BENCHMARK(BM_Lh5Compress64K)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
