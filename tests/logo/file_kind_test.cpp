// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "logo/file_kind.h"
#include "support/files.h"

using namespace testsupport;

namespace {

// Fills the rest with 0x55 and drops head bytes beyond the size, so Filled(3, AWB) holds just the
// three letters.
Bytes Filled(std::size_t size, std::initializer_list<std::uint8_t> head) {
    Bytes b(size, 0x55);
    std::size_t i = 0;
    for (std::uint8_t v : head)
        if (i < size) b[i++] = v;
    return b;
}

}  // namespace

TEST(FileKind, DecidesByFirstBytesAndLengthInOrder) {
    struct Case {
        const char* name;
        Bytes bytes;
        int kind;
    };
    // Kind 1 needs a length of exactly 15 * w * h + 72, with w and h the first two bytes: 17 by 9
    // gives 2295 + 72 = 2367, so 2366 and 2368 fail. A zero in either byte leaves 72.
    const Case cases[] = {
        {"epa1 17x9", Filled(2367, {17, 9}), 1},
        {"epa1 one byte more", Filled(2368, {17, 9}), 9},
        {"epa1 one byte less", Filled(2366, {17, 9}), 9},
        {"epa1 2x1", Filled(102, {2, 1}), 1},
        {"72 bytes, w 0", Filled(72, {0, 200}), 1},
        {"72 bytes, h 0", Filled(72, {5, 0}), 1},
        {"largest grid", Filled(15 * 255 * 255 + 72, {255, 255}), 1},
        {"AWBM alone", Filled(4, {'A', 'W', 'B', 'M'}), 2},
        {"AWBM with data", Filled(8628, {'A', 'W', 'B', 'M'}), 2},
        {"AWBM of epa1 length", Filled(15 * 'A' * 'W' + 72, {'A', 'W', 'B', 'M'}), 2},
        {"AWB then not M, epa1 length", Filled(15 * 'A' * 'W' + 72, {'A', 'W', 'B', 'X'}), 1},
        {"AWB then not M", Filled(50, {'A', 'W', 'B', 'X'}), 9},
        {"AWB cut off", Filled(3, {'A', 'W', 'B'}), 9},
        {"BM alone", Filled(2, {'B', 'M'}), 0},
        {"BM of epa1 length", Filled(15 * 'B' * 'M' + 72, {'B', 'M'}), 0},
        {"bm lower case", Filled(40, {'b', 'm'}), 9},
        {"one byte", Filled(1, {'B'}), 9},
        {"empty", Bytes{}, 9},
    };
    TempDir dir;
    for (const Case& c : cases) {
        const std::string path = dir.File("f");
        WriteBytes(path, c.bytes);
        EXPECT_EQ(logo::FormatNumber(logo::FileKind(path)), c.kind) << c.name;
        EXPECT_EQ(logo::FormatNumber(logo::FileKind(c.bytes.data(), c.bytes.size())), c.kind) << c.name;
    }
}

TEST(FileKind, BytesFormUsesTheWholeLength) {
    const Bytes head = {17, 9};
    // Just two bytes are at hand; the third argument supplies the length of the whole file, and
    // that is what the formula must use.
    EXPECT_EQ(logo::FormatNumber(logo::FileKind(head.data(), head.size(), 2367)), 1);
    EXPECT_EQ(logo::FormatNumber(logo::FileKind(head.data(), head.size(), 2368)), 9);
    // A length of 72 would fit a grid with a zero side, but without the first two bytes there is
    // no grid to check.
    EXPECT_EQ(logo::FormatNumber(logo::FileKind(nullptr, 0, 72)), 9);
}

TEST(FileKind, WhatCannotBeReadIsNone) {
    TempDir dir;
    EXPECT_EQ(logo::FormatNumber(logo::FileKind(dir.File("missing"))), 9);
    EXPECT_EQ(logo::FormatNumber(logo::FileKind(dir.path())), 9);
    EXPECT_EQ(logo::FormatNumber(logo::FileKind("")), 9);

    // A fifo would block a reader; it is never opened.
    const std::string fifo = dir.File("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(logo::FormatNumber(logo::FileKind(fifo)), 9);

    const std::string locked = dir.File("locked");
    WriteBytes(locked, {'A', 'W', 'B', 'M'});
    chmod(locked.c_str(), 0);
    if (geteuid() != 0) {  // root reads it all the same
        EXPECT_EQ(logo::FormatNumber(logo::FileKind(locked)), 9);
    }
}

TEST(FileKind, FollowsLinksAndLeavesTheFileAlone) {
    TempDir dir;
    const std::string target = dir.File("logo.lay");
    const Bytes bytes = Filled(10, {'A', 'W', 'B', 'M'});
    WriteBytes(target, bytes);
    std::filesystem::create_symlink(target, dir.File("link"));
    EXPECT_EQ(logo::FormatNumber(logo::FileKind(dir.File("link"))), 2);
    EXPECT_EQ(ReadBytes(target), bytes);
}
