// Pictures only Qt's image readers take (JPEG, GIF, WebP, TIFF, BMPs of other depths), read
// through the picture reader module, loaded the first time one is met.
#pragma once

#include <string>

#include "platform/picture_decoder.h"

namespace cli {

// A platform::PictureDecoder. When the module cannot be loaded, the picture is refused with
// the reason.
platform::RgbaPicture DecodeWithPictureModule(const std::string& path);

}  // namespace cli
