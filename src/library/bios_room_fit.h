// SPDX-License-Identifier: GPL-3.0-or-later
// "Accept into BIOS image" for a logo too large for the image: the picture fitted again for
// the room (less dithering, larger areas of one colour), shown, and written only once the
// user has seen it. The texts are the bios table's (bios.<language>.lang).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "library/bios_image_acceptance.h"
#include "logo/picture.h"

namespace shell {
struct ProgramState;
}

namespace library {

constexpr int kBiosTableLines = 4;
constexpr int kLineLogoTooLarge = 1;  // %1 the bytes it takes, %2 the room, %3 how many fewer
constexpr int kLineOfferFit = 2;
constexpr int kLineWriteFitted = 3;  // %1 the bytes the fitted logo takes
constexpr int kLineFitFails = 4;

// Line `line` of the bios table with %1, %2, %3 replaced by `fill`.
std::string BiosText(const shell::ProgramState& state, int line, const std::vector<std::string>& fill = {});

struct RoomFitOffer {
    bool fits = false;
    logo::Picture picture = logo::Picture();
    std::vector<std::uint8_t> file;  // the fitted logo file, of the format of the one given
    std::size_t packedBytes = 0;
};

// The logo file at `logoFile` (a path in the program's form) fitted again until its module,
// stored as `method`, takes at most `room` compressed bytes.
RoomFitOffer FitLogoForBiosRoom(const std::string& logoFile, const std::string& method, std::size_t room);

}  // namespace library
