// SPDX-License-Identifier: GPL-3.0-or-later
// A logo put into Award images, check of the new image included (target: under 100 ms): one
// made here and every real image of the test firmware, by family; the LH5 compressor on 64 KB
// of code-like bytes; and our LH5 sizes on the firmware's logos against the sizes of the
// modules as the images hold them and, where jlha is installed, against jlha -lh5-.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "bios/award_image.h"  // tests/bios: the images the tests make
#include "bios/lh5_encoder.h"
#include "bios/logo_modules.h"
#include "bios/logo_replacer.h"

namespace {

using namespace biostest;
namespace fs = std::filesystem;

// Replace is the timed loop shared by the made image and the real ones; any status but Done marks
// the benchmark as failed. The real images get their benchmarks at run time from RegisterFirmware,
// which passes over files that are not there. The size comparison works from FirmwareLogos, which
// unpacks the logos out of the images and notes their packed sizes, and from JlhaSize, which packs
// the same bytes with the outside program. Its totals and ratios are counters, worked out after
// the timed loop.
Bytes Logo() { return ReadBytes(QUINTREL_PROGRAM_DIR "/logoepa/Classic/quintrel.epa"); }

// The folder lies beside the source tree and may be missing: the walk in FirmwareLogos then finds
// nothing, and RegisterFirmware tests each file.
fs::path Firmware() { return fs::path(QUINTREL_SOURCE_DIR) / ".." / "shared" / "firmware"; }

// Builds a 262,144-byte image that already holds a logo module, AWARDEPA.BIN, among four modules
// of code-like bytes.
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

// The caller has built image and logo before the loop, so a round times the replacement and the
// freeing of its result.
void Replace(benchmark::State& state, const Bytes& image, const Bytes& logo) {
    for (auto _ : state) {
        const bios::Replaced r = bios::ReplaceLogo(image, logo);
        if (r.status != bios::ReplaceStatus::Done) state.SkipWithError(r.message.c_str());
        benchmark::DoNotOptimize(r.image.data());
    }
}

void BM_ReplaceLogo256K(benchmark::State& state) { Replace(state, Image256K(), Logo()); }
BENCHMARK(BM_ReplaceLogo256K)->Unit(benchmark::kMillisecond);

void BM_Lh5Compress64K(benchmark::State& state) {
    const Bytes code = CodeLike(64u << 10, 5);
    for (auto _ : state) benchmark::DoNotOptimize(bios::Lh5Compress(code));
    // The rate is in bytes before compression, 65,536 a round.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(code.size()));
}
BENCHMARK(BM_Lh5Compress64K)->Unit(benchmark::kMillisecond);

// The logo files the firmware's images hold.
std::vector<Bytes> FirmwareLogos(std::vector<std::size_t>* theirSizes = nullptr) {
    std::vector<Bytes> logos;
    std::error_code ec;
    // With an error_code, a folder that cannot be opened gives an empty walk instead of an
    // exception.
    for (const auto& e : fs::recursive_directory_iterator(Firmware(), ec)) {
        if (!e.is_regular_file() || e.path().extension() == ".md") continue;
        const Bytes image = ReadBytes(e.path().string());
        for (const bios::Module& m : bios::ScanModules(image)) {
            const bios::Decompressed d = bios::Decompress(image, m);
            // Modules that do not unpack, or hold something else, add to neither list.
            if (!d.ok() || !bios::DescribeContent(d.bytes).IsLogo()) continue;
            logos.push_back(d.bytes);
            // Pushed in step with logos, so the same index means the same logo in both lists.
            if (theirSizes) theirSizes->push_back(m.compressedSize);
        }
    }
    return logos;
}

// jlha's -lh5- size of `content`; 0 where jlha is missing or fails.
std::size_t JlhaSize(const Bytes& content) {
    TempDir dir;
    WriteBytes(dir.File("logo.bin"), content);
    const pid_t pid = fork();
    // The child leaves by _exit, which runs none of the exit handlers and flushes none of the
    // buffers it copied from the parent. Status 127 reaches the parent as a failure and becomes
    // size 0.
    if (pid == 0) {
        if (chdir(dir.Path().c_str()) != 0) _exit(127);
        // After the chdir the bare names put the archive into the temporary folder, where the
        // parent reads it.
        execlp("jlha", "jlha", "ao5q", "a.lzh", "logo.bin", static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    // The test for a failed fork comes first: waitpid with -1 would wait for any child.
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return 0;
    const Bytes archive = ReadBytes(dir.File("a.lzh"));
    // The archive goes through the same scanner as the images, so compressedSize means the same on
    // both sides. A file that jlha packed by another method gives 0.
    const auto modules = bios::ScanModules(archive);
    return modules.empty() || modules[0].method != "-lh5-" ? 0 : modules[0].compressedSize;
}

void BM_Lh5SizeOnFirmwareLogos(benchmark::State& state) {
    std::vector<std::size_t> theirs;
    const std::vector<Bytes> logos = FirmwareLogos(&theirs);
    if (logos.empty()) {
        state.SkipWithError("no test firmware");
        return;
    }
    std::size_t ours = 0, award = 0, jlha = 0, jlhaOurs = 0;
    double worstImages = 0, worstJlha = 0;  // the largest ratio of one logo
    for (auto _ : state) {
        // Set back each round, so the total is that of one pass over the logos and not of all
        // three.
        ours = 0;
        for (const Bytes& logo : logos) ours += bios::Lh5Compress(logo).size();
    }
    // A second pass outside the timing, for the ratio of each logo; starting jlha in the timed
    // loop would swamp the compressor's time.
    for (std::size_t i = 0; i < logos.size(); ++i) {
        const double one = static_cast<double>(bios::Lh5Compress(logos[i]).size());
        award += theirs[i];
        worstImages = std::max(worstImages, one / static_cast<double>(theirs[i]));
        // jlhaOurs adds up only the logos jlha packed. If ours are 1000 and 2000 bytes and jlha
        // fails on the second, its size for the first is compared with 1000, not 3000.
        if (const std::size_t j = JlhaSize(logos[i]); j != 0) {
            jlha += j;
            jlhaOurs += static_cast<std::size_t>(one);
            worstJlha = std::max(worstJlha, one / static_cast<double>(j));
        }
    }
    state.counters["worst/images"] = worstImages;
    if (jlha != 0) state.counters["worst/jlha"] = worstJlha;
    state.counters["logos"] = static_cast<double>(logos.size());
    state.counters["ours"] = static_cast<double>(ours);
    state.counters["images"] = static_cast<double>(award);
    // Below 1 means our compressor's total is smaller than the images' own.
    state.counters["ours/images"] = static_cast<double>(ours) / static_cast<double>(award);
    if (jlha != 0) {
        state.counters["jlha"] = static_cast<double>(jlha);
        state.counters["ours/jlha"] = static_cast<double>(jlhaOurs) / static_cast<double>(jlha);
    }
}
// A fixed count spares the library's trial calls, each of which would unpack the firmware and run
// jlha again.
BENCHMARK(BM_Lh5SizeOnFirmwareLogos)->Unit(benchmark::kMillisecond)->Iterations(3);

// One benchmark a real image, named for its family and file.
void RegisterFirmware() {
    const struct {
        const char* file;
        const char* family;
    } images[] = {
        {"i430vx-epa1.bin", "4.51PG-128K"},
        {"ms5119-epa1.bin", "4.51PG-128K"},
        {"award/p65up5_ND6I0218.AWD", "4.51PG-128K"},
        {"award/bx6_BX6_GQ.BIN", "4.51PG-128K"},
        {"award/p55xb2_XB20721.BIN", "4.51PG-128K"},
        {"award/ms6117_W617MS32.BIN", "4.51PG-256K"},
        {"award/686bx_6BX.F1", "4.51PG-256K"},
        {"award/5emapro_5emo1aa2.bin", "6.00PG-128K"},
        {"award/atc7020bxii_7020s102.bin", "6.00PG-256K"},
        {"award/vei8_r804.bin", "6.00PG-256K"},
        {"award/awo671r_a08139c.bin", "PhoenixAward-256K"},
        {"award/p3bf_1008f.004", "Medallion-256K"},
    };
    for (const auto& i : images) {
        const fs::path path = Firmware() / i.file;
        if (!fs::exists(path)) continue;
        const Bytes image = ReadBytes(path.string());
        // The image decides the logo's format: one with room for EPA 2.0 gets the .lay file, any
        // other the .epa file.
        const bool awbm = bios::LogoRoom(image).format == "EPA 2.0";
        const Bytes logo = awbm ? ReadBytes(QUINTREL_PROGRAM_DIR "/logoepa/Classic/sunset.lay") : Logo();
        // The lambda holds copies of image and logo, because it runs only after this loop's
        // variables are gone. A name reads BM_ReplaceReal/4.51PG-128K/bx6_BX6_GQ.BIN.
        benchmark::RegisterBenchmark(
            (std::string("BM_ReplaceReal/") + i.family + "/" + path.filename().string()).c_str(),
            [image, logo](benchmark::State& state) { Replace(state, image, logo); })
            ->Unit(benchmark::kMillisecond);
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Has to come before the run, which picks from the benchmarks registered by then.
    RegisterFirmware();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
