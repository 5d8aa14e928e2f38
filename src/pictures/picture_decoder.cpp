// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/picture_decoder.h"

#include <cstring>

#include "pictures/png_library.h"

namespace pictures {

std::string PictureReadErrorMessage(PictureReadError error) {
    switch (error) {
        case PictureReadError::None:
            return "read";
        case PictureReadError::Unreadable:
            return "not a picture that can be read";
        case PictureReadError::TooLarge:
            return "the picture is too large to decode";
        case PictureReadError::Cut:
            return "the file ends before its picture does";
        case PictureReadError::Damaged:
            return "the picture is damaged";
        case PictureReadError::Corrupt:
            return "the picture is damaged or cut short: its reader found corrupt or missing data";
    }
    return {};
}

// Reads in libpng's two steps: the first gives the dimensions, the second the pixels, so the size
// can be judged before memory is taken for them.
RgbaPicture DecodePngPicture(const std::string& path) {
    RgbaPicture out;
    out.format = "png";
    const PngLibrary* png = Png();
    if (png == nullptr) {
        out.error = PictureReadError::Unreadable;
        out.reason = kPngMissing;
        return out;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    // libpng's simplified reader expects a zeroed structure with the version filled in before the
    // first call.
    image.version = PNG_IMAGE_VERSION;
    if (!png->image_begin_read_from_file(&image, path.c_str())) {
        out.error = PictureReadError::Unreadable;
        return out;
    }
    // Widened to 64 bits before multiplying: 70000x70000 is 4,900,000,000, more than 32 bits hold.
    // Stopping between the two steps leaves libpng's state allocated, hence image_free.
    if (static_cast<std::int64_t>(image.width) * image.height > kMaxPicturePixels) {
        png->image_free(&image);
        out.error = PictureReadError::TooLarge;
        return out;
    }
    // BGRA bytes are 0xAARRGGBB words on a little-endian machine; ARGB on a big-endian one.
    const std::uint32_t one = 1;
    // Becomes 1 where the low byte is stored first, else 0.
    std::uint8_t first = 0;
    std::memcpy(&first, &one, 1);
    image.format = first ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    out.argb.resize(static_cast<std::size_t>(image.width) * image.height);
    // A row stride of 0 means rows packed without gaps, which matches the buffer of width times
    // height words.
    if (!png->image_finish_read(&image, nullptr, out.argb.data(), 0, nullptr)) {
        png->image_free(&image);
        out.argb.clear();
        out.error = PictureReadError::Damaged;
        return out;
    }
    out.width = out.fullWidth = static_cast<int>(image.width);
    out.height = out.fullHeight = static_cast<int>(image.height);
    return out;
}

}  // namespace pictures
