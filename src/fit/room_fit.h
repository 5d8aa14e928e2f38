// SPDX-License-Identifier: GPL-3.0-or-later
// A logo made smaller for the room a BIOS image has for it: the picture fitted again, first
// without dithering, then with ever larger flat areas, until the file's compressed size (as
// the caller measures it) is within the room. Plain C++.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "fit/fit.h"
#include "logo/picture.h"

namespace fit {

struct RoomFit {
    bool fits = false;                        // a file within the room was found
    logo::Picture picture = logo::Picture();  // the last one tried
    std::vector<std::uint8_t> file;           // it as an EPA 1.0 or EPA 2.0 file
    std::size_t packed = 0;                   // its compressed size, as measured
    int step = 0;                             // 1: no dithering; above: the flat areas' step
};

// The number of steps FitForRoom takes at most.
int RoomFitSteps();

// `target` is Epa1 or Epa2; `packedSize` gives a file's compressed size.
RoomFit FitForRoom(const logo::Picture& source, Target target, std::size_t room,
                   const std::function<std::size_t(const std::vector<std::uint8_t>&)>& packedSize);

}  // namespace fit
