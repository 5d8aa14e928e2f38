// SPDX-License-Identifier: GPL-3.0-or-later
// The whole road on a 256 KB chip of flashrom's dummy programmer: quintrel-logo read (two
// reads), replace, write (a read before, flashrom's write with its verify, a read back), next
// to flashrom alone reading the chip once and writing it once, and Quintrel's own part with a
// stand-in flashrom that only copies files. Quintrel's part should add less than the read
// itself. Real processes; skipped where flashrom is missing.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bios/award_image.h"  // tests/bios: the images the tests make

extern char** environ;

namespace {

using namespace biostest;
namespace fs = std::filesystem;

const std::string kConverter = QUINTREL_PROGRAM_DIR "/quintrel-logo";

std::string Flashrom() {
    for (const char* path : {"/usr/sbin/flashrom", "/sbin/flashrom", "/usr/bin/flashrom"})
        if (fs::exists(path)) return path;
    return "";
}

// Runs argv quietly; its exit status.
int Run(std::vector<std::string> argv) {
    std::vector<char*> args;
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    int status = -1;
    if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) == 0) waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Chip {
    TempDir dir;
    Bytes original;
    std::string programmer;
    Chip() {
        AwardImage image;
        image.size = 256u << 10;
        const Bytes logo = ReadBytes(QUINTREL_PROGRAM_DIR "/logoepa/Classic/quintrel.epa");
        image.modules = {Lh5Module("original.tmp", CodeLike(128u << 10, 1), kSystemType),
                         Lh5Module("awardext.rom", CodeLike(40000, 2), 0x4100),
                         Lh5Module("AWARDEPA.BIN", EpaGrid(logo, 17, 6), kLogoType),
                         Lh5Module("pci32.rom", CodeLike(32768, 4), 0x4086)};
        original = image.Build();
        WriteBytes(dir.File("logo.epa"),
                   EpaGrid(ReadBytes(QUINTREL_PROGRAM_DIR "/logoepa/Classic/sunrise.epa"), 10, 4));
        programmer = "dummy:emulate=VARIABLE_SIZE,size=262144,image=" + dir.File("chip.bin");
    }
    void Reset() { WriteBytes(dir.File("chip.bin"), original); }
};

// Quintrel's whole road on `chip` each iteration: read, replace the logo, write (verified).
void RunRoad(benchmark::State& state, Chip& chip) {
    const std::string p = "--programmer=" + chip.programmer;
    for (auto _ : state) {
        state.PauseTiming();
        chip.Reset();
        state.ResumeTiming();
        if (Run({kConverter, "read", "-o", chip.dir.File("old.bin"), p}) != 0 ||
            Run({kConverter, "replace", chip.dir.File("old.bin"), chip.dir.File("logo.epa"), "-o",
                 chip.dir.File("new.bin")}) != 0 ||
            Run({kConverter, "write", chip.dir.File("new.bin"), "--expect", chip.dir.File("old.bin"), "--yes", p}) != 0)
            return state.SkipWithError("the road failed");
    }
}

void BM_QuintrelRoad256K(benchmark::State& state) {
    if (Flashrom().empty()) return state.SkipWithError("flashrom is not installed");
    Chip chip;
    RunRoad(state, chip);
}
BENCHMARK(BM_QuintrelRoad256K)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Quintrel's own part: the same road with a stand-in for flashrom that only copies the chip's
// file, so what is left is quintrel-logo (its checks, the replace, the process starts).
void BM_QuintrelPartAlone256K(benchmark::State& state) {
    Chip chip;
    const std::string copier = chip.dir.File("flashrom");
    WriteBytes(copier, std::string("#!/bin/sh\n"
                                   "# -p dummy:...,image=CHIP -r|-w FILE\n"
                                   "chip=${2##*image=}\n"
                                   "case $3 in -r) cp \"$chip\" \"$4\" ;; -w) cp \"$4\" \"$chip\" ;; esac\n"));
    fs::permissions(copier, fs::perms::owner_all);
    setenv("QUINTREL_FLASHROM", copier.c_str(), 1);
    RunRoad(state, chip);
    unsetenv("QUINTREL_FLASHROM");
}
BENCHMARK(BM_QuintrelPartAlone256K)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

void BM_FlashromAloneReadAndWrite256K(benchmark::State& state) {
    const std::string flashrom = Flashrom();
    if (flashrom.empty()) return state.SkipWithError("flashrom is not installed");
    Chip chip;
    WriteBytes(chip.dir.File("other.bin"), Bytes(chip.original.rbegin(), chip.original.rend()));
    for (auto _ : state) {
        state.PauseTiming();
        chip.Reset();
        state.ResumeTiming();
        if (Run({flashrom, "-p", chip.programmer, "-r", chip.dir.File("read.bin")}) != 0 ||
            Run({flashrom, "-p", chip.programmer, "-w", chip.dir.File("other.bin")}) != 0)
            return state.SkipWithError("flashrom failed");
        state.PauseTiming();
        fs::remove(chip.dir.File("read.bin"));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FlashromAloneReadAndWrite256K)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_FlashromAloneRead256K(benchmark::State& state) {
    const std::string flashrom = Flashrom();
    if (flashrom.empty()) return state.SkipWithError("flashrom is not installed");
    Chip chip;
    chip.Reset();
    for (auto _ : state) {
        if (Run({flashrom, "-p", chip.programmer, "-r", chip.dir.File("read.bin")}) != 0)
            return state.SkipWithError("flashrom failed");
        state.PauseTiming();
        fs::remove(chip.dir.File("read.bin"));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FlashromAloneRead256K)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
