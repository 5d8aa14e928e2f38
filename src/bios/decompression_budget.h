// SPDX-License-Identifier: GPL-3.0-or-later
// How much one command decompresses from one image. A module of a few dozen bytes can claim
// 16 MB, and an image can hold thousands of them: each command decompresses only the modules
// it needs, and all of them together at most kMaxImageDecompressed bytes. Plain C++.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "bios/module_scanner.h"

namespace bios {

// The largest module that can hold a logo (a 640×480 full-screen AWBM picture in 256 colours
// is 308 KB): a larger one is not decompressed to find logos.
constexpr std::size_t kMaxLogoModuleSize = 1u << 20;
// The most original bytes decompressed from one image (real images hold well under 1 MB).
constexpr std::size_t kMaxImageDecompressed = 16u << 20;

class DecompressionBudget {
public:
    explicit DecompressionBudget(std::size_t bytes = kMaxImageDecompressed) : left_(bytes) {}
    // Decompresses `module` when what it claims is within what is left (counted before the
    // work, so a bomb costs nothing); otherwise fails with the reason and sets Exhausted().
    Decompressed Take(const std::uint8_t* image, std::size_t size, const Module& module);
    Decompressed Take(const std::vector<std::uint8_t>& image, const Module& module) {
        return Take(image.data(), image.size(), module);
    }
    bool Exhausted() const { return exhausted_; }
    // "the image's modules claim more than 16 MB together"; a module not read says "not read: " and this.
    static std::string ExhaustedText();

private:
    std::size_t left_;
    bool exhausted_ = false;
};

// Whether `module` can hold a logo by its claimed size.
inline bool MayHoldLogo(const Module& module) { return module.originalSize <= kMaxLogoModuleSize; }

}  // namespace bios
