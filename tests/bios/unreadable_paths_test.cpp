// SPDX-License-Identifier: GPL-3.0-or-later
// Every image command of quintrel-logo on paths that are not plain files: a fifo (never
// waited on), a link loop, a device. Each is refused with the reason, exit 2, and nothing is
// written: no output appears and the fifo stays a fifo.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "award_image.h"
#include "support/converter_process.h"

namespace {

using namespace biostest;
namespace fs = std::filesystem;

TEST(UnreadablePaths, EveryImageCommandRefusesThemAndWritesNothing) {
    TempDir dir;
    AwardImage board;
    const Bytes logo = ReadBytes(QUINTREL_SOURCE_DIR "/dist/logoepa/Classic/quintrel.epa");
    board.modules = {Lh5Module("original.tmp", CodeLike(40000, 1), kSystemType),
                     Lh5Module("AWARDEPA.BIN", EpaGrid(logo, 17, 6), kLogoType)};
    WriteBytes(dir.File("bios.bin"), board.Build());
    WriteBytes(dir.File("logo.epa"), logo);
    ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0600), 0);
    fs::create_symlink("loop2", dir.File("loop1"));
    fs::create_symlink("loop1", dir.File("loop2"));
    const std::string bios = dir.File("bios.bin"), epa = dir.File("logo.epa"), fifo = dir.File("fifo"),
                      loop = dir.File("loop1"), out = dir.File("out.bin"), png = dir.File("out.png");
    // Never started: each refusal comes before flashrom would run.
    const std::string programmer = "--programmer=dummy:emulate=VARIABLE_SIZE,size=131072,image=" + dir.File("chip");
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"replace", fifo, epa, "-o", out}, "not a regular file"},
        {{"replace", bios, fifo, "-o", out}, "not a regular file"},
        {{"replace", loop, epa, "-o", out}, "loop"},
        {{"replace", bios, epa, "-o", fifo}, "not a regular file"},
        {{"preview", fifo, "-o", png}, "not a regular file"},
        {{"preview", epa, "--bios", fifo, "-o", png}, "not a regular file"},
        {{"preview", loop, "-o", png}, "loop"},
        {{"preview", epa, "-o", fifo}, "not a regular file"},
        {{"write", fifo, "--expect", bios, "--yes", programmer}, "not a regular file"},
        {{"write", bios, "--expect", loop, "--yes", programmer}, "loop"},
        {{"write", "/dev/zero", "--expect", bios, "--yes", programmer}, "not a regular file"},
        {{"read", "-o", fifo, programmer}, "not a regular file"},
        {{"extract", fifo, "-o", dir.File("modules")}, "not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const ConverterResult r = RunConverter(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(out) || fs::exists(png) || fs::exists(dir.File("modules")) ||
                     fs::exists(dir.File("chip")));
        EXPECT_EQ(fs::symlink_status(fifo).type(), fs::file_type::fifo);
    }
}

}  // namespace
