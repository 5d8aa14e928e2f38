// SPDX-License-Identifier: GPL-3.0-or-later
// The program from its start to the main window shown, with the starter library: the real
// `quintrel` executable of the program folder, run as its own process on the offscreen
// platform with the registry of a completed setup.
//
// How "shown" is seen from outside, without any hook in the program: the main window's
// showing lists the first library folder, reading every logo of this BIOS's kind, and then
// shows and paints the window; after that the user-interface thread has nothing left to do
// and sleeps in the event loop until the user acts. So the bench waits until (1) every logo
// of the first folder has been read (inotify reports each file closed after reading) and
// (2) the process's main thread has used no CPU for a while (its run time in
// /proc/<pid>/task/<pid>/schedstat stops growing). The time taken is from just before the
// process is spawned to the last moment its main thread ran. The process is then ended.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "logo/file_kind.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::string kProgramDir = QUINTREL_PROGRAM_DIR;
constexpr auto kQuiet = std::chrono::milliseconds(30);
constexpr auto kGiveUp = std::chrono::seconds(10);

// The main thread's time on the CPU in nanoseconds, or -1 once the process is gone.
long long CpuNanoseconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/schedstat");
    long long ns = -1;
    in >> ns;
    return in ? ns : -1;
}

// The names the main window lists first: the logos of `kind` in the first folder.
std::set<std::string> FirstFolderLogos(const std::string& folder, int kind) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string ext = entry.path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        if ((ext == ".epa" || ext == ".lay") && logo::FormatNumber(logo::FileKind(entry.path().string())) == kind)
            names.insert(entry.path().filename().string());
    }
    return names;
}

struct Scratch {
    fs::path dir;
    Scratch() {
        char name[] = "/tmp/quintrel-startup-XXXXXX";
        dir = mkdtemp(name);
        for (const char* sub : {"home", "config", "data", "runtime", "a"}) fs::create_directories(dir / sub);
        fs::permissions(dir / "runtime", fs::perms::owner_all);
    }
    ~Scratch() { fs::remove_all(dir); }
};

void BM_ProgramStartToMainWindowShown(benchmark::State& st) {
    const int epa = static_cast<int>(st.range(0));
    Scratch scratch;
    const fs::path registry = scratch.dir / "registry.reg";
    std::ofstream(registry) << "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\QTR]\n\"bios\"=\"Award\"\n"
                            << "\"lang\"=\"eng\"\n\"epa\"=\"" << epa << "\"\n";

    std::vector<std::string> folders;
    for (const auto& entry : fs::directory_iterator(kProgramDir + "/logoepa"))
        if (entry.is_directory()) folders.push_back(entry.path().string());
    std::sort(folders.begin(), folders.end());
    if (folders.empty()) {
        st.SkipWithError("no starter library in the program folder");
        return;
    }
    const std::set<std::string> expected = FirstFolderLogos(folders.front(), epa);

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string var = *e;
        const auto replaced = {"QT_QPA_PLATFORM=", "QUINTREL_", "HOME=", "XDG_"};
        if (std::none_of(replaced.begin(), replaced.end(), [&](const char* p) { return var.rfind(p, 0) == 0; }))
            env.push_back(var);
    }
    env.push_back("QT_QPA_PLATFORM=offscreen");
    env.push_back("QUINTREL_REGISTRY=" + registry.string());
    env.push_back("QUINTREL_DRIVE_A=" + (scratch.dir / "a").string());
    env.push_back("QUINTREL_RESTART_COMMAND=true");
    env.push_back("HOME=" + (scratch.dir / "home").string());
    env.push_back("XDG_CONFIG_HOME=" + (scratch.dir / "config").string());
    env.push_back("XDG_DATA_HOME=" + (scratch.dir / "data").string());
    env.push_back("XDG_RUNTIME_DIR=" + (scratch.dir / "runtime").string());
    std::vector<char*> envp;
    for (std::string& var : env) envp.push_back(var.data());
    envp.push_back(nullptr);
    std::string program = kProgramDir + "/quintrel";
    char* argv[] = {program.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    for (auto _ : st) {
        const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        inotify_add_watch(watch, folders.front().c_str(), IN_CLOSE_NOWRITE);
        std::set<std::string> read;

        const Clock::time_point start = Clock::now();
        pid_t pid = 0;
        if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data()) != 0) {
            close(watch);
            st.SkipWithError("cannot start the program");
            break;
        }
        long long lastCpu = 0;
        Clock::time_point lastRun = start;
        bool done = false;
        while (!done) {
            alignas(inotify_event) char buffer[4096];
            for (ssize_t n; (n = ::read(watch, buffer, sizeof buffer)) > 0;) {
                for (char* p = buffer; p < buffer + n;) {
                    const auto* event = reinterpret_cast<const inotify_event*>(p);
                    if (event->len > 0 && expected.count(event->name)) read.insert(event->name);
                    p += sizeof(inotify_event) + event->len;
                }
            }
            const Clock::time_point now = Clock::now();
            const long long cpu = CpuNanoseconds(pid);
            if (cpu < 0) break;  // the process ended on its own
            if (cpu != lastCpu) {
                lastCpu = cpu;
                lastRun = now;
            } else if (read.size() == expected.size() && now - lastRun >= kQuiet) {
                done = true;
            }
            if (now - start > kGiveUp) break;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        close(watch);
        if (!done) {
            st.SkipWithError("the main window was not seen shown");
            break;
        }
        st.SetIterationTime(std::chrono::duration<double>(lastRun - start).count());
    }
    posix_spawn_file_actions_destroy(&actions);
    st.counters["logos"] = static_cast<double>(expected.size());
}
BENCHMARK(BM_ProgramStartToMainWindowShown)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
