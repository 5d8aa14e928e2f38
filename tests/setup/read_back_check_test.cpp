// SPDX-License-Identifier: GPL-3.0-or-later
// The read-back's check of the floppy's logo against the floppy's BIOS image: its answers,
// its bounded work on an image of decompression bombs, and its work off the window's thread.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <thread>

#include "bios/award_image.h"
#include "look/long_work.h"
#include "setup/read_back_check.h"

namespace {

using namespace biostest;

TEST(ReadBackCheck, FindsTheLogoAndStopsWhereTheWorkWouldGrow) {
    TempDir dir;
    const Bytes logo = ReadBytes(StarterLogo("Classic/quintrel.epa"));
    const Bytes other = EpaGrid(logo, 17, 6);
    const Bytes awbm = ReadBytes(StarterLogo("Classic/sunset.lay"));
    const Bytes bomb16 = Lh5Module("bomb.bin", Bytes(16u << 20, 0), 0x4001);
    const Bytes bomb1 = Lh5Module("bomb.bin", Bytes(1u << 20, 0), 0x4001);
    auto image = [](std::vector<Bytes> modules) {
        Bytes b;
        for (const Bytes& m : modules) Append(b, m);
        return b;
    };
    std::vector<Bytes> bombsThenOther;
    for (int i = 0; i < 500; ++i) bombsThenOther.push_back(bomb16);
    bombsThenOther.push_back(Lh5Module("AWARDEPA.BIN", other, kLogoType));
    std::vector<Bytes> budgetSpent;
    for (int i = 0; i < 20; ++i) budgetSpent.push_back(bomb1);
    budgetSpent.push_back(Lh5Module("AWARDEPA.BIN", other, kLogoType));
    struct Case {
        const char* what;
        Bytes image;
        Bytes floppyLogo;
        bool in;
    };
    const Case cases[] = {
        {"the logo is there", image({Lh5Module("AWARDEPA.BIN", logo, kLogoType)}), logo, true},
        {"another logo of its kind", image({Lh5Module("AWARDEPA.BIN", other, kLogoType)}), logo, false},
        {"only a logo of the other kind", image({Lh5Module("AwardBmp.bmp", awbm, kLogoType)}), logo, true},
        {"16 MB bombs are passed by", image(bombsThenOther), logo, false},
        {"more than the bound: cannot tell", image(budgetSpent), logo, true},
        {"no modules", Bytes(4096, 0xFF), logo, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(dir.File("bios.bin"), c.image);
        WriteBytes(dir.File("TEST.EPA"), c.floppyLogo);
        EXPECT_EQ(setup::LogoIsInImage(dir.File("bios.bin"), dir.File("TEST.EPA")), c.in);
    }
}

// The work waits for a timer of the window's thread: it can only end when that thread goes on
// handling events while the work runs.
TEST(ReadBackCheck, RunsOffTheWindowThread) {
    std::atomic<bool> timerRan{false};
    QTimer::singleShot(50, [&] { timerRan = true; });
    const std::thread::id windowThread = std::this_thread::get_id();
    const bool answer = look::RunOffWindowThread([&] {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!timerRan && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return timerRan && std::this_thread::get_id() != windowThread;
    });
    EXPECT_TRUE(answer);
}

}  // namespace
