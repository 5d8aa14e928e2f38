// SPDX-License-Identifier: GPL-3.0-or-later
// libimagequant, loaded the first time a picture is quantised: with it comes its OpenMP
// runtime, whose start costs more than a whole quick command of the converter, so the commands
// that never quantise (most of them) do not load it at all.
#pragma once

#include <libimagequant.h>

namespace fit {

// The quantiser's functions the program calls.
struct ImagequantLibrary {
    decltype(&liq_attr_create) attr_create;
    decltype(&liq_attr_destroy) attr_destroy;
    decltype(&liq_set_max_colors) set_max_colors;
    decltype(&liq_set_speed) set_speed;
    decltype(&liq_set_min_posterization) set_min_posterization;
    decltype(&liq_image_create_rgba) image_create_rgba;
    decltype(&liq_image_destroy) image_destroy;
    decltype(&liq_image_add_fixed_color) image_add_fixed_color;
    decltype(&liq_image_quantize) image_quantize;
    decltype(&liq_result_destroy) result_destroy;
    decltype(&liq_set_dithering_level) set_dithering_level;
    decltype(&liq_write_remapped_image) write_remapped_image;
    decltype(&liq_get_palette) get_palette;
};

// The library, loaded on the first call (once, also from several threads); nullptr when it is
// not installed or lacks a function.
const ImagequantLibrary* Imagequant();

}  // namespace fit
