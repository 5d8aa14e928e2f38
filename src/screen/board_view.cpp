// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen/board_view.h"

#include "screen/boot_screen.h"

namespace screen {

// Renders the whole boot screen and copies out its logo rectangle. The size comes from the
// rendered region, not the picture, so an EPA 2.0 logo cut by the board's limits gives a smaller
// view.
logo::RgbImage BoardView(const logo::Picture& picture, logo::LogoFormat format, const BoardRules& rules,
                         const logo::Epa2Palette& palette) {
    const BootScreen s = RenderPicture(picture, format, rules, palette);
    logo::RgbImage view;
    view.width = s.logo.width;
    view.height = s.logo.height;
    view.pixels.reserve(static_cast<std::size_t>(view.width) * static_cast<std::size_t>(view.height));
    for (int y = 0; y < view.height; ++y)
        for (int x = 0; x < view.width; ++x) view.pixels.push_back(s.picture.At(s.logo.x + x, s.logo.y + y));
    return view;
}

}  // namespace screen
