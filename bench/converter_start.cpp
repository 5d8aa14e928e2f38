// SPDX-License-Identifier: GPL-3.0-or-later
// The converter's start next to a plain C program's, in one run: each is spawned as its own
// process (standard output to /dev/null) and waited for. The converter runs --help, `kind` and
// `info` on an EPA 1.0 logo, a conversion of that logo to BMP and one of an EPA 2.0 logo to PNG;
// the C program prints its help, reads the same file, and writes the EPA 2.0 logo as a PNG
// with libpng.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

const std::string kConverter = QUINTREL_PROGRAM_DIR "/quintrel-logo";
const std::string kPlainTool = QUINTREL_PLAIN_TOOL;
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

void Start(benchmark::State& state, std::vector<std::string> args) {
    for (auto _ : state)
        if (!Run(args)) {
            state.SkipWithError(("cannot run " + args[0]).c_str());
            return;
        }
}

const std::string kOutput = "/tmp/quintrel-bench-start-" + std::to_string(getpid()) + ".bmp";
const std::string kPng = "/tmp/quintrel-bench-start-" + std::to_string(getpid()) + ".png";

BENCHMARK_CAPTURE(Start, plain_c_help, std::vector<std::string>{kPlainTool})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Start, plain_c_read, std::vector<std::string>{kPlainTool, kLogo})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Start, plain_c_lay_to_png, std::vector<std::string>{kPlainTool, kLay, kPng})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Start, converter_help, std::vector<std::string>{kConverter, "--help"})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Start, converter_kind, std::vector<std::string>{kConverter, "kind", kLogo})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Start, converter_info, std::vector<std::string>{kConverter, "info", kLogo})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Start, converter_to_bmp, std::vector<std::string>{kConverter, "convert", kLogo, kOutput})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Start, converter_lay_to_png, std::vector<std::string>{kConverter, "convert", kLay, kPng})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    unlink(kOutput.c_str());
    unlink(kPng.c_str());
    return 0;
}
