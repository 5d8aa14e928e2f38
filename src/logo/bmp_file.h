// BMP files of any size, written without the toolkit: for pictures larger than a logo or in
// more colours than the codes (an AWBM file's whole picture).
#pragma once

#include <cstdint>
#include <vector>

#include "logo/epa2.h"

namespace logo {

// An 8-bit BMP with the image's own colours as its palette when it has at most 256, else a
// 24-bit one; rows from the bottom up, each padded to four bytes.
std::vector<std::uint8_t> EncodeBmp8(const RgbImage& image);

}  // namespace logo
