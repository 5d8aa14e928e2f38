// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures only Qt's image readers take (JPEG, GIF, WebP, TIFF, BMPs of other depths), read
// through the picture reader module, loaded the first time one is met.
#pragma once

#include <string>

#include "pictures/picture_decoder.h"

namespace cli {

// A pictures::PictureDecoder. When the module cannot be loaded, the picture is refused with
// the reason.
pictures::RgbaPicture DecodeWithPictureModule(const std::string& path);

}  // namespace cli
