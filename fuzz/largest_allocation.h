// SPDX-License-Identifier: GPL-3.0-or-later
// Watches every allocation made while a reader runs, so a fuzz target can check that none is
// larger than the data allows. `LargestAllocation` gives 0 where the sanitizer's allocator
// hooks are missing. An allocation of exactly `notCounted` bytes (a logo picture, whose
// size is fixed) is left out.
#pragma once

#include <cstddef>

#include "logo/picture.h"

extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, std::size_t),
                                                         void (*)(const volatile void*)) __attribute__((weak));

namespace fuzzing {

// The bytes of one logo picture's pixels.
constexpr std::size_t kPictureBytes = logo::Picture::kPixels * sizeof(logo::Rgb);

inline bool watching = false;
inline std::size_t largest = 0;
inline std::size_t notCountedSize = 0;

inline void OnMalloc(const volatile void*, std::size_t size) {
    if (watching && size != notCountedSize && size > largest) largest = size;
}
inline void OnFree(const volatile void*) {}

inline const bool hooked = __sanitizer_install_malloc_and_free_hooks != nullptr &&
                           __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;

template <class F>
std::size_t LargestAllocation(F&& f, std::size_t notCounted = 0) {
    largest = 0;
    notCountedSize = notCounted;
    watching = hooked;
    f();
    watching = false;
    return largest;
}

}  // namespace fuzzing
