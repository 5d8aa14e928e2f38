// SPDX-License-Identifier: GPL-3.0-or-later
// A logo fitted again until its compressed module takes at most a given number of bytes: for
// `replace --fit-room` and `convert --max-module-bytes N`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fit/room_fit.h"

namespace cli {

// `source` fitted for `room` compressed bytes (stored as `method`, "-lh5-" by default).
fit::RoomFit FitLogoForRoom(const logo::Picture& source, fit::Target target, std::size_t room,
                            const std::string& method = "-lh5-");

// "without dithering", "in flat areas of 8x14 pixels".
std::string RoomFitStepText(int step);

// The picture of an EPA 1.0 or EPA 2.0 logo file; false when it is neither.
bool LogoPicture(const std::vector<std::uint8_t>& file, logo::Picture& picture, fit::Target& target);

}  // namespace cli
