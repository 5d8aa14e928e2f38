// The registry store: a value read (from a fresh TRegistry, as the windows do) should take
// under 50 µs, a value written (locked, synced, renamed) under 5 ms. The file lies in a
// folder beside this program, on the build's own disk.
#include "platform/registry.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

std::string BenchFolder() {
    static const std::string folder = [] {
        char self[4096];
        const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
        std::string base = n > 0 ? std::string(self, static_cast<std::size_t>(n)) : std::string("/tmp/x");
        base = base.substr(0, base.rfind('/') + 1) + "bench-registry-XXXXXX";
        if (!mkdtemp(base.data())) std::abort();
        setenv("QUINTREL_REGISTRY", (base + "/registry.reg").c_str(), 1);
        std::ofstream(base + "/registry.reg")
            << "REGEDIT4\n\n"
               "[HKEY_LOCAL_MACHINE\\Software\\QTR]\n\"bios\"=\"Award\"\n\"lang\"=\"eng\"\n\"epa\"=\"1\"\n\n"
               "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\QTR]\n"
               "\"DisplayName\"=\"Quintrel 1.1\"\n\"UninstallString\"=\"\\\"/opt/quintrel/quintrel\\\" -uninstall\"\n\n"
               "[HKEY_CLASSES_ROOT\\.EPA]\n@=\"Epa logo file\"\n\n"
               "[HKEY_CLASSES_ROOT\\Epa logo file]\n@=\"This is bios logo file\"\n\n"
               "[HKEY_CLASSES_ROOT\\Epa logo file\\shell]\n@=\"open\"\n\n"
               "[HKEY_CLASSES_ROOT\\Epa logo file\\shell\\open]\n@=\"&Open\"\n\n"
               "[HKEY_CLASSES_ROOT\\Epa logo file\\shell\\open\\command]\n@=\"\\\"/opt/quintrel/quintrel\\\" \\\"%1\\\"\"\n\n"
               "[HKEY_CLASSES_ROOT\\Epa logo file\\DefaultIcon]\n@=\"/opt/quintrel/quintrel,0\"\n\n"
               "[HKEY_CLASSES_ROOT\\.LAY]\n@=\"Lay logo file\"\n\n";
        return base;
    }();
    return folder;
}

void BM_ReadValue(benchmark::State& state) {
    BenchFolder();
    for (auto _ : state) {
        platform::TRegistry reg;
        reg.OpenKey("Software\\QTR", false);
        benchmark::DoNotOptimize(reg.ReadString("epa"));
        reg.CloseKey();
    }
}
BENCHMARK(BM_ReadValue)->Unit(benchmark::kMicrosecond);

void BM_WriteValue(benchmark::State& state) {
    BenchFolder();
    platform::TRegistry reg;
    reg.OpenKey("Software\\QTR", true);
    int i = 0;
    for (auto _ : state) reg.WriteString("epa", (++i & 1) ? "2" : "1");
}
BENCHMARK(BM_WriteValue)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const std::string folder = BenchFolder();
    for (const char* name : {"/registry.reg", "/registry.reg.lock"}) unlink((folder + name).c_str());
    rmdir(folder.c_str());
    return 0;
}
