// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/png_library.h"

#include <dlfcn.h>

namespace pictures {

const char* const kPngMissing = "libpng (" QUINTREL_PNG_SONAME "), the PNG library, is not installed";

namespace {

template <class F>
bool Find(void* library, const char* name, F& function) {
    function = reinterpret_cast<F>(dlsym(library, name));
    return function != nullptr;
}

const PngLibrary* Load() {
    // The library stays loaded to the end of the program.
    void* library = dlopen(QUINTREL_PNG_SONAME, RTLD_LAZY | RTLD_LOCAL);
    if (!library) return nullptr;
    static PngLibrary png;
    const bool found = Find(library, "png_image_begin_read_from_memory", png.image_begin_read_from_memory) &&
                       Find(library, "png_image_begin_read_from_file", png.image_begin_read_from_file) &&
                       Find(library, "png_image_finish_read", png.image_finish_read) &&
                       Find(library, "png_image_free", png.image_free) &&
                       Find(library, "png_image_write_to_memory", png.image_write_to_memory);
    return found ? &png : nullptr;
}

}  // namespace

const PngLibrary* Png() {
    static const PngLibrary* const library = Load();
    return library;
}

}  // namespace pictures
