// SPDX-License-Identifier: GPL-3.0-or-later
#include "fit/imagequant_library.h"

#include <dlfcn.h>

namespace fit {

namespace {

template <class F>
bool Find(void* library, const char* name, F& function) {
    function = reinterpret_cast<F>(dlsym(library, name));
    return function != nullptr;
}

const ImagequantLibrary* Load() {
    // The library stays loaded to the end of the program.
    void* library = dlopen(QUINTREL_IMAGEQUANT_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (!library) return nullptr;
    static ImagequantLibrary liq;
    const bool found =
        Find(library, "liq_attr_create", liq.attr_create) && Find(library, "liq_attr_destroy", liq.attr_destroy) &&
        Find(library, "liq_set_max_colors", liq.set_max_colors) && Find(library, "liq_set_speed", liq.set_speed) &&
        Find(library, "liq_set_min_posterization", liq.set_min_posterization) &&
        Find(library, "liq_image_create_rgba", liq.image_create_rgba) &&
        Find(library, "liq_image_destroy", liq.image_destroy) &&
        Find(library, "liq_image_add_fixed_color", liq.image_add_fixed_color) &&
        Find(library, "liq_image_quantize", liq.image_quantize) &&
        Find(library, "liq_result_destroy", liq.result_destroy) &&
        Find(library, "liq_set_dithering_level", liq.set_dithering_level) &&
        Find(library, "liq_write_remapped_image", liq.write_remapped_image) &&
        Find(library, "liq_get_palette", liq.get_palette);
    return found ? &liq : nullptr;
}

}  // namespace

const ImagequantLibrary* Imagequant() {
    static const ImagequantLibrary* const library = Load();
    return library;
}

}  // namespace fit
