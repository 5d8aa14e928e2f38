// SPDX-License-Identifier: GPL-3.0-or-later
// The C interface of the picture reader module (quintrel-pictures.so): Qt's image readers for
// the pictures libpng and the logo readers do not take, loaded by a program only when it
// meets such a picture, so that its other work never loads the toolkit.
#pragma once

#include <cstdint>

extern "C" {

struct QuintrelPicture {
    int width, height;          // of argb: a large picture may be decoded smaller
    int fullWidth, fullHeight;  // the picture's own size
    std::uint32_t* argb;        // 0xAARRGGBB, row by row; freed by quintrel_free_picture
    int error;                  // a pictures::PictureReadError
    char format[16];            // "jpeg", "gif", ...
    char reason[512];           // the refusal in words, when there are any beyond `error`
    char notes[1024];           // what the reader said besides, one message a line
};

// Fills `out` (zeroed first); returns its error.
int quintrel_read_picture(const char* path, QuintrelPicture* out);
void quintrel_free_picture(QuintrelPicture* picture);
}

namespace pictures {
constexpr const char* kPictureModuleFile = "quintrel-pictures.so";
constexpr const char* kReadPictureSymbol = "quintrel_read_picture";
constexpr const char* kFreePictureSymbol = "quintrel_free_picture";
}  // namespace pictures
