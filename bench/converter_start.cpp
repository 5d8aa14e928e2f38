// SPDX-License-Identifier: GPL-3.0-or-later
// The converter's start next to a plain C program's, in one run: each is spawned as its own
// process (standard output to /dev/null) and waited for. The converter runs --help, `kind` and
// `info` on an EPA 1.0 logo, a conversion of that logo to BMP and one of an EPA 2.0 logo to PNG;
// the C program prints its help, reads the same file, and writes the EPA 2.0 logo as a PNG
// with libpng. Beside them a C++ program that does next to nothing with the shared C++ runtime:
// the floor of any C++ program's start here (loading libstdc++, libm and libgcc_s and
// resolving their symbols).
//
// The PNG is written both ways a user meets: into a new file (the output is removed before
// each run, outside the time measured, for both programs alike), and over the file the run
// before wrote. Over a file the converter syncs the new contents before its rename, so that a
// crash keeps the old file or the new one; the C program truncates the old file and writes it
// again, and a crash in between loses it. That sync is most of the difference there.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

const std::string kConverter = QUINTREL_PROGRAM_DIR "/quintrel-logo";
const std::string kPlainTool = QUINTREL_PLAIN_TOOL;
const std::string kPlainCxxTool = QUINTREL_PLAIN_CXX_TOOL;
const std::string kLogo = QUINTREL_PROGRAM_DIR "/logoepa/Classic/quintrel.epa";
const std::string kLay = QUINTREL_PROGRAM_DIR "/logoepa/Classic/quintrel.lay";

// Runs `args` to its end; false when it could not be started or failed.
bool Run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Runs `args` again and again; with `removed` set, that file is removed before each run.
void Start(benchmark::State& state, std::vector<std::string> args, std::string removed = {}) {
    for (auto _ : state) {
        if (!removed.empty()) {
            state.PauseTiming();
            unlink(removed.c_str());
            state.ResumeTiming();
        }
        if (!Run(args)) {
            state.SkipWithError(("cannot run " + args[0]).c_str());
            return;
        }
    }
}

// The outputs go to a folder of their own: the converter looks through the folder it writes
// into for temporary files a killed run left, and a crowded /tmp would weigh on that.
std::string MakeFolder() {
    std::string folder = "/tmp/quintrel-bench-start-XXXXXX";
    return mkdtemp(folder.data()) ? folder : std::string();
}
const std::string kFolder = MakeFolder();
const std::string kOutput = kFolder + "/logo.bmp";
const std::string kPng = kFolder + "/logo.png";

BENCHMARK_CAPTURE(Start, plain_c_help, std::vector<std::string>{kPlainTool})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Start, plain_c_read, std::vector<std::string>{kPlainTool, kLogo})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Start, plain_c_lay_to_new_png, std::vector<std::string>{kPlainTool, kLay, kPng}, kPng)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Start, plain_c_lay_over_png, std::vector<std::string>{kPlainTool, kLay, kPng})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Start, plain_cxx_help, std::vector<std::string>{kPlainCxxTool})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Start, converter_help, std::vector<std::string>{kConverter, "--help"})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Start, converter_kind, std::vector<std::string>{kConverter, "kind", kLogo})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Start, converter_info, std::vector<std::string>{kConverter, "info", kLogo})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Start, converter_to_bmp, std::vector<std::string>{kConverter, "convert", kLogo, kOutput})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Start, converter_lay_to_new_png, std::vector<std::string>{kConverter, "convert", kLay, kPng}, kPng)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Start, converter_lay_over_png, std::vector<std::string>{kConverter, "convert", kLay, kPng})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (kFolder.empty()) {
        std::perror("no folder for the outputs");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    unlink(kOutput.c_str());
    unlink(kPng.c_str());
    rmdir(kFolder.c_str());
    return 0;
}
