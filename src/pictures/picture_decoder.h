// SPDX-License-Identifier: GPL-3.0-or-later
// A picture file decoded to 0xAARRGGBB pixels, without the toolkit in this header: the logo
// loader takes a decoder so that a program only loads the image readers it needs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pictures {

enum class PictureReadError {
    None,
    Unreadable,  // missing, not a file, or no reader takes it
    TooLarge,    // its header promises more pixels than are decoded
    Cut,         // the file ends before its picture does
    Damaged,     // a reader took it but could not decode it
    Corrupt,     // a reader decoded it but warned of corrupt or missing data
};

// A short English sentence for the command-line tool.
std::string PictureReadErrorMessage(PictureReadError error);

// The most pixels a header may promise; larger pictures are refused before anything is decoded.
constexpr std::int64_t kMaxPicturePixels = 100'000'000;

struct RgbaPicture {
    int width = 0, height = 0;          // of `argb`: a large picture may be decoded smaller
    std::vector<std::uint32_t> argb;    // row by row, not premultiplied
    int fullWidth = 0, fullHeight = 0;  // the picture's own size
    std::string format;                 // "png", "jpeg", ...
    PictureReadError error = PictureReadError::None;
    std::string reason;  // when set, said instead of the error's own sentence
    // What the reader said that was no refusal, for the converter to pass on in its own form.
    std::vector<std::string> notes;
};

// Decodes the first frame of the picture at `path`.
using PictureDecoder = RgbaPicture (*)(const std::string& path);

// A PNG of any size through libpng.
RgbaPicture DecodePngPicture(const std::string& path);

}  // namespace pictures
