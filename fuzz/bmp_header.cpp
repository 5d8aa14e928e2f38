// Open's BMP header checks on any bytes, and the bitmap reader behind them: no crash, no read
// past the data, and no allocation beyond what the data can fill.
#include <cstddef>
#include <cstdint>

#include "platform/bmp.h"

// Every allocation made while the reader runs is watched: none may be larger than the data
// itself allows (`Largest` is 0 where the sanitizer's allocator hooks are missing).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, std::size_t),
                                                         void (*)(const volatile void*)) __attribute__((weak));

namespace {

bool watching = false;
std::size_t largest = 0;

void OnMalloc(const volatile void*, std::size_t size) {
    if (watching && size > largest) largest = size;
}
void OnFree(const volatile void*) {}

const bool hooked = __sanitizer_install_malloc_and_free_hooks != nullptr &&
                    __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;

template <class F>
std::size_t Largest(F&& f) {
    largest = 0;
    watching = hooked;
    f();
    watching = false;
    return largest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const platform::BmpHeaderRead read = platform::ReadBmpHeader(data, size);
    if ((read.status == platform::BmpHeaderStatus::Ok) != (size >= platform::kBmpHeaderBytes && data[0] == 'B' && data[1] == 'M'))
        __builtin_trap();
    platform::BmpOpenResult open;
    // The reader's own buffers and an image of at most 136x126 pixels at 4 bytes each, or one
    // no larger than twice the rows the file holds.
    constexpr std::size_t kFixed = 16 * 1024 + 4 * 136 * 126;
    if (Largest([&] { open = platform::DecodeBmpLogo(data, size); }) > kFixed + 2 * size) __builtin_trap();
    if (open.status == platform::BmpOpenStatus::Loaded && platform::CheckBmpFit(open.header) != platform::BmpFit::Fits)
        __builtin_trap();
    return 0;
}
