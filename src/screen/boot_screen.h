// SPDX-License-Identifier: GPL-3.0-or-later
// The screen a board shows at start-up with a logo: the 720×400 text screen for EPA 1.0, the
// 640×480 16-colour screen for EPA 2.0, the logo where the board draws it in the colours it
// displays, and a POST text around it (the text is an imitation; the logo is exact).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "logo/epa2.h"
#include "logo/file_kind.h"
#include "logo/picture.h"
#include "screen/board_rules.h"

namespace screen {

constexpr int kTextScreenWidth = 720;  // 80×25 cells of 9×16
constexpr int kTextScreenHeight = 400;
constexpr int kGraphicsScreenWidth = 640;
constexpr int kGraphicsScreenHeight = 480;

struct Area {
    int x = 0, y = 0, width = 0, height = 0;
};

struct BootScreen {
    logo::RgbImage picture;
    Area logo;  // the part the logo's pixels cover (cell gaps included for EPA 1.0)
};

struct Rendered {
    std::optional<BootScreen> screen;
    std::string error;  // why there is none (English, one line)
};

// The colour a text-mode colour code shows (the VGA's: 00h, AAh and 55h levels).
logo::Rgb TextModeColor(int code);

// The screen for the logo file held in `data`: an EPA 1.0 file or an AWBM file, as the board
// draws it (a 256-colour AWBM file read as the 16-colour layout, a large one cut).
Rendered RenderLogoFile(const std::uint8_t* data, std::size_t size, const BoardRules& rules);

// How the board shows the AWBM file in `data` otherwise than its picture (English, one line):
// a 256-colour file as stripes, a large one cut. Empty when it shows the whole picture.
std::string ShownOtherwise(const std::uint8_t* data, std::size_t size, const BoardRules& rules);

// The screen for a 136×126 picture as the writer of `format` would save it: an EPA 1.0 cell
// the writer refuses shows its pixels' own codes over the lower one, an EPA 2.0 picture the
// standard palette or `palette` (the picture in the code colours). Any format other than EPA
// 1.0 is shown as EPA 2.0.
BootScreen RenderPicture(const logo::Picture& picture, logo::LogoFormat format, const BoardRules& rules,
                         const logo::Epa2Palette& palette = logo::kCodeColors);

}  // namespace screen
