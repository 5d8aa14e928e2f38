// SPDX-License-Identifier: GPL-3.0-or-later
// Registry texts of hostile shapes built from the input: each pair of bytes is a step and a
// count, so that a few bytes make keys hundreds of levels deep or thousands wide, with names
// that differ only in case. Up to kMaxKeyDepth levels the text must read, and write back into a
// text that reads into the same tree; deeper, it must be refused for its depth.
#include "desktop/registry_file.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using namespace desktop::regfile;

constexpr std::size_t kTextLimit = 16 << 10;  // shapes, not volume: the benchmark has the volume

// One of a few names that are the same key or value without regard to case.
const char* Name(std::uint8_t pick) {
    static const char* const names[] = {"k", "K", "Key", "KEY", "kl\xc3\xb3\x63z", "KL\xc3\x93\x43Z", "\xe2\x84\xaa"};
    return names[pick % (sizeof names / sizeof names[0])];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string path = "HKEY_LOCAL_MACHINE";
    std::string text = "REGEDIT4\n[" + path + "]\n";
    std::size_t depth = 0, deepest = 0;
    const auto header = [&] { text += "[" + path + "]\n"; };
    for (std::size_t i = 0; i + 1 < size && text.size() < kTextLimit; i += 2) {
        const std::uint8_t step = data[i];
        const std::size_t count = 1 + data[i + 1] * ((step & 0x80) ? 16 : 1);
        switch (step & 3) {
            case 0:  // down `count` levels
                for (std::size_t n = 0; n < count && path.size() < kTextLimit; ++n, ++depth) {
                    path += '\\';
                    path += Name(step >> 2);
                }
                if (depth > deepest) deepest = depth;
                header();
                break;
            case 1:  // up `count` levels
                for (std::size_t n = 0; n < count && depth > 0; ++n, --depth) path.resize(path.rfind('\\'));
                header();
                break;
            case 2:  // `count` values, some of them the same name in another case
                for (std::size_t n = 0; n < count && text.size() < kTextLimit; ++n)
                    text += "\"" + std::string(Name(step >> 2 ^ n)) + std::to_string(n / 2) + "\"=\"" +
                            std::to_string(n) + "\"\n";
                break;
            case 3:  // `count` keys side by side below the current one
                if (depth + 1 > deepest) deepest = depth + 1;
                for (std::size_t n = 0; n < count && text.size() < kTextLimit; ++n)
                    text += "[" + path + "\\" + Name(step >> 2 ^ n) + std::to_string(n / 2) + "]\n";
                break;
        }
    }
    const ParseResult parsed = Parse(text);
    if (deepest > kMaxKeyDepth) {
        if (parsed.ok || parsed.error.find("deeper than") == std::string::npos) __builtin_trap();
        return 0;
    }
    if (!parsed.ok) __builtin_trap();
    const std::string once = Format(parsed.store);
    const ParseResult again = Parse(once);
    if (!again.ok || Format(again.store) != once) __builtin_trap();
    // The tree copies and is destroyed like any other.
    const Store copy = again.store;
    if (Format(copy) != once) __builtin_trap();
    return 0;
}
