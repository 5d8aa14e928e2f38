// SPDX-License-Identifier: GPL-3.0-or-later
// The logo alone as the board shows it, for the editor's view: the logo region of the boot
// screen (153×144 for EPA 1.0, with the gaps between the 9×16 character cells; 136×126 for
// EPA 2.0), in the colours the board displays. The picture itself is not changed.
#pragma once

#include "logo/epa2.h"
#include "logo/file_kind.h"
#include "logo/picture.h"
#include "screen/board_rules.h"

namespace screen {

// An EPA 2.0 picture shows in `palette` as the board displays it (its rules for codes 6 and 15).
logo::RgbImage BoardView(const logo::Picture& picture, logo::LogoFormat format, const BoardRules& rules = CommonRules(),
                         const logo::Epa2Palette& palette = logo::kCodeColors);

}  // namespace screen
