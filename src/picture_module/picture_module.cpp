// SPDX-License-Identifier: GPL-3.0-or-later
// The picture reader module: pictures::DecodePictureRgba behind a C interface.
#include "pictures/picture_module.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "pictures/picture_file.h"

extern "C" __attribute__((visibility("default"))) int quintrel_read_picture(const char* path, QuintrelPicture* out) {
    std::memset(out, 0, sizeof *out);
    pictures::RgbaPicture decoded;
    try {
        decoded = pictures::DecodePictureRgba(path);
    } catch (const std::bad_alloc&) {
        decoded = {};
        decoded.error = pictures::PictureReadError::TooLarge;
    }
    out->error = static_cast<int>(decoded.error);
    std::strncpy(out->format, decoded.format.c_str(), sizeof out->format - 1);
    if (decoded.error != pictures::PictureReadError::None) return out->error;
    out->argb = static_cast<std::uint32_t*>(std::malloc(decoded.argb.size() * sizeof(std::uint32_t)));
    if (!out->argb) {
        out->error = static_cast<int>(pictures::PictureReadError::TooLarge);
        return out->error;
    }
    std::memcpy(out->argb, decoded.argb.data(), decoded.argb.size() * sizeof(std::uint32_t));
    out->width = decoded.width;
    out->height = decoded.height;
    out->fullWidth = decoded.fullWidth;
    out->fullHeight = decoded.fullHeight;
    return out->error;
}

extern "C" __attribute__((visibility("default"))) void quintrel_free_picture(QuintrelPicture* picture) {
    std::free(picture->argb);
    picture->argb = nullptr;
}
