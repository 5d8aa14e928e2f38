// SPDX-License-Identifier: GPL-3.0-or-later
// libpng, loaded the first time a PNG is read or written: the converter's other commands (its
// help, the logo formats, BMP) start without it and zlib. The toolkit links libpng itself, so
// in the windows and the picture module this finds the copy already loaded.
//
// Only libpng's simplified API is called: each of its functions catches libpng's own errors
// (its longjmp ends inside the library) and reports them by its return value, so no jump
// buffer of ours is ever needed.
#pragma once

#include <png.h>

namespace pictures {

// The PNG functions the program calls.
struct PngLibrary {
    decltype(&png_image_begin_read_from_memory) image_begin_read_from_memory;
    decltype(&png_image_begin_read_from_file) image_begin_read_from_file;
    decltype(&png_image_finish_read) image_finish_read;
    decltype(&png_image_free) image_free;
    decltype(&png_image_write_to_memory) image_write_to_memory;
};

// The library, loaded on the first call (once, also from several threads); nullptr when it is
// not installed or lacks a function.
const PngLibrary* Png();

// What is said when Png() gives nullptr.
extern const char* const kPngMissing;

}  // namespace pictures
