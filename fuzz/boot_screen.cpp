// SPDX-License-Identifier: GPL-3.0-or-later
// The boot-screen picture on any bytes: a logo file drawn as the board shows it, and the same
// bytes as a BIOS image whose rules are looked up. A screen is one of the two sizes, with the
// logo's area inside it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "screen/board_rules.h"
#include "screen/boot_screen.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const screen::Rendered r = screen::RenderLogoFile(data, size, screen::CommonRules());
    if (r.screen) {
        const screen::BootScreen& s = *r.screen;
        const bool text = s.picture.width == screen::kTextScreenWidth && s.picture.height == screen::kTextScreenHeight;
        const bool graphics =
            s.picture.width == screen::kGraphicsScreenWidth && s.picture.height == screen::kGraphicsScreenHeight;
        if (!text && !graphics) __builtin_trap();
        if (s.picture.pixels.size() != static_cast<std::size_t>(s.picture.width * s.picture.height)) __builtin_trap();
        if (s.logo.x < 0 || s.logo.y < 0 || s.logo.x + s.logo.width > s.picture.width ||
            s.logo.y + s.logo.height > s.picture.height)
            __builtin_trap();
    } else if (r.error.empty()) {
        __builtin_trap();
    }
    (void)screen::RulesForBios(std::vector<std::uint8_t>(data, data + size));
    return 0;
}
