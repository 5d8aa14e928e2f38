// The EPA 1.0 reader on any bytes: no read past the data, no allocation beyond its size; a
// picture read back must encode without trouble.
#include <cstddef>
#include <cstdint>

#include "logo/epa1.h"
#include "logo/file_kind.h"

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
    (void)logo::FileKind(data, size);
    logo::Epa1Decoded decoded;
    // The property texts are the only allocations.
    if (Largest([&] { decoded = logo::DecodeEpa1(data, size); }) > size + 256) __builtin_trap();
    if (decoded.picture) {
        if (size < 15u * static_cast<std::size_t>(decoded.columns * decoded.rows) + 72) __builtin_trap();
        const logo::Epa1Encoded encoded = logo::EncodeEpa1(*decoded.picture);
        if (encoded.refusal == logo::Epa1Refusal::None && encoded.bytes.size() != logo::kEpa1FileSize) __builtin_trap();
    }
    return 0;
}
