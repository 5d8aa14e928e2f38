// SPDX-License-Identifier: GPL-3.0-or-later
#include "fit/imagequant_library.h"

#include "files/run_time_library.h"

namespace fit {

namespace {

// Looks up libimagequant's functions at run time and gives out the table of pointers only if each
// lookup succeeded. Callers go through Imagequant, which keeps the first answer, nullptr included,
// so a failed load is not tried again.
const ImagequantLibrary* Load() {
    void* library = files::LoadRunTimeLibrary(QUINTREL_IMAGEQUANT_SONAME);
    if (!library) return nullptr;
    using files::FindFunction;
    // Static, because the returned pointer must stay valid after the function ends.
    static ImagequantLibrary liq;
    // The chain stops at the first function not found and leaves the later pointers null, so a
    // partly filled table must not be given out.
    const bool found = FindFunction(library, "liq_attr_create", liq.attr_create) &&
                       FindFunction(library, "liq_attr_destroy", liq.attr_destroy) &&
                       FindFunction(library, "liq_set_max_colors", liq.set_max_colors) &&
                       FindFunction(library, "liq_set_speed", liq.set_speed) &&
                       FindFunction(library, "liq_set_min_posterization", liq.set_min_posterization) &&
                       FindFunction(library, "liq_image_create_rgba", liq.image_create_rgba) &&
                       FindFunction(library, "liq_image_destroy", liq.image_destroy) &&
                       FindFunction(library, "liq_image_add_fixed_color", liq.image_add_fixed_color) &&
                       FindFunction(library, "liq_image_quantize", liq.image_quantize) &&
                       FindFunction(library, "liq_result_destroy", liq.result_destroy) &&
                       FindFunction(library, "liq_set_dithering_level", liq.set_dithering_level) &&
                       FindFunction(library, "liq_write_remapped_image", liq.write_remapped_image) &&
                       FindFunction(library, "liq_get_palette", liq.get_palette);
    return found ? &liq : nullptr;
}

}  // namespace

const ImagequantLibrary* Imagequant() {
    // C++ initialises a local static once; other threads calling meanwhile wait for it.
    static const ImagequantLibrary* const library = Load();
    return library;
}

}  // namespace fit
