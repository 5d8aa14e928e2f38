// SPDX-License-Identifier: GPL-3.0-or-later
#include "bios/decompression_budget.h"

namespace bios {

std::string DecompressionBudget::ExhaustedText() {
    return "the image's modules claim more than " + std::to_string(kMaxImageDecompressed >> 20) + " MB together";
}

Decompressed DecompressionBudget::Take(const std::uint8_t* image, std::size_t size, const Module& module) {
    if (module.originalSize > left_) {
        exhausted_ = true;
        Decompressed d;
        d.error = "not read: " + ExhaustedText();
        return d;
    }
    left_ -= module.originalSize;
    return Decompress(image, size, module);
}

}  // namespace bios
