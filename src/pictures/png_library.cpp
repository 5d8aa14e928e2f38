// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/png_library.h"

#include "files/run_time_library.h"

namespace pictures {

const char* const kPngMissing = "libpng (" QUINTREL_PNG_SONAME "), the PNG library, is not installed";

namespace {

const PngLibrary* Load() {
    void* library = files::LoadRunTimeLibrary(QUINTREL_PNG_SONAME, true);
    if (!library) return nullptr;
    using files::FindFunction;
    // Static because callers keep the returned pointer after this call. If a lookup fails the
    // struct may be partly filled, so nullptr is returned in its place.
    static PngLibrary png;
    const bool found = FindFunction(library, "png_image_begin_read_from_memory", png.image_begin_read_from_memory) &&
                       FindFunction(library, "png_image_begin_read_from_file", png.image_begin_read_from_file) &&
                       FindFunction(library, "png_image_finish_read", png.image_finish_read) &&
                       FindFunction(library, "png_image_free", png.image_free) &&
                       FindFunction(library, "png_image_write_to_memory", png.image_write_to_memory);
    return found ? &png : nullptr;
}

}  // namespace

const PngLibrary* Png() {
    // The language runs this initialiser once, even when several threads arrive together. A
    // failure is kept too: a library installed later is not noticed until the program restarts.
    static const PngLibrary* const library = Load();
    return library;
}

}  // namespace pictures
