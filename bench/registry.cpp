// SPDX-License-Identifier: GPL-3.0-or-later
// The registry store: a value read (from a fresh Registry, as the windows do) should take
// under 50 µs, a value written (locked, synced, renamed) under 5 ms. The file lies in a
// folder beside this program, on the build's own disk.
//
// The text form on hostile shapes: reading and writing a key with N values or N sub-keys, and
// a key N levels deep, should grow linearly with N (see the reported complexity); 100,000
// values read in well under a second.
#include "desktop/registry.h"
#include "desktop/registry_file.h"

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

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
               "[HKEY_CLASSES_ROOT\\Epa logo file\\shell\\open\\command]\n@=\"\\\"/opt/quintrel/quintrel\\\" "
               "\\\"%1\\\"\"\n\n"
               "[HKEY_CLASSES_ROOT\\Epa logo file\\DefaultIcon]\n@=\"/opt/quintrel/quintrel,0\"\n\n"
               "[HKEY_CLASSES_ROOT\\.LAY]\n@=\"Lay logo file\"\n\n";
        return base;
    }();
    return folder;
}

void BM_ReadValue(benchmark::State& state) {
    BenchFolder();
    for (auto _ : state) {
        desktop::Registry reg;
        reg.OpenKey("Software\\QTR", false);
        benchmark::DoNotOptimize(reg.ReadString("epa"));
        reg.CloseKey();
    }
}
BENCHMARK(BM_ReadValue)->Unit(benchmark::kMicrosecond);

void BM_WriteValue(benchmark::State& state) {
    BenchFolder();
    desktop::Registry reg;
    reg.OpenKey("Software\\QTR", true);
    int i = 0;
    for (auto _ : state) reg.WriteString("epa", (++i & 1) ? "2" : "1");
}
BENCHMARK(BM_WriteValue)->Unit(benchmark::kMillisecond);

using desktop::regfile::Parse;

std::string WideValues(std::int64_t count) {
    std::string text = "REGEDIT4\n[HKEY_LOCAL_MACHINE\\Software\\Wide]\n";
    for (std::int64_t i = 0; i < count; ++i) text += "\"value" + std::to_string(i) + "\"=\"x\"\n";
    return text;
}

std::string WideKeys(std::int64_t count) {
    std::string text = "REGEDIT4\n";
    for (std::int64_t i = 0; i < count; ++i) text += "[HKEY_LOCAL_MACHINE\\Software\\Key" + std::to_string(i) + "]\n";
    return text;
}

// One header naming a key `depth` levels down, and a value at every level on the way.
std::string Deep(std::int64_t depth) {
    std::string text = "REGEDIT4\n";
    std::string path = "HKEY_LOCAL_MACHINE";
    for (std::int64_t i = 0; i < depth; ++i) {
        path += "\\level";
        text += "[" + path + "]\n\"v\"=\"1\"\n";
    }
    return text;
}

template <std::string (*Make)(std::int64_t)>
void BM_Read(benchmark::State& state) {
    const std::string text = Make(state.range(0));
    for (auto _ : state) {
        const auto parsed = Parse(text);
        if (!parsed.ok) state.SkipWithError(parsed.error.c_str());
    }
    state.SetComplexityN(static_cast<std::int64_t>(text.size()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

template <std::string (*Make)(std::int64_t)>
void BM_Write(benchmark::State& state) {
    const std::string text = Make(state.range(0));
    const auto parsed = Parse(text);
    for (auto _ : state) benchmark::DoNotOptimize(desktop::regfile::Format(parsed.store));
    state.SetComplexityN(static_cast<std::int64_t>(text.size()));
}

BENCHMARK(BM_Read<WideValues>)->RangeMultiplier(10)->Range(1000, 100000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read<WideKeys>)->RangeMultiplier(10)->Range(1000, 100000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read<Deep>)->RangeMultiplier(2)->Range(64, 512)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Write<WideValues>)->RangeMultiplier(10)->Range(1000, 100000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Write<WideKeys>)->RangeMultiplier(10)->Range(1000, 100000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Write<Deep>)->RangeMultiplier(2)->Range(64, 512)->Complexity()->Unit(benchmark::kMillisecond);

// A header a million levels deep is refused as soon as it is read.
void BM_ReadTooDeep(benchmark::State& state) {
    std::string text = "REGEDIT4\n[HKEY_LOCAL_MACHINE";
    for (int i = 0; i < 1000000; ++i) text += "\\k";
    text += "]\n";
    for (auto _ : state)
        if (Parse(text).ok) state.SkipWithError("a key too deep was read");
}
BENCHMARK(BM_ReadTooDeep)->Unit(benchmark::kMillisecond);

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
