// The EPA 2.0 reader on any bytes: no read past the data, no allocation from its sizes; a
// picture it gives must survive a write and a second read unchanged.
#include <cstddef>
#include <cstdint>

#include "logo/epa2.h"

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
    logo::Epa2Decoded decoded;
    // The property texts are the only allocations, whatever W and H claim.
    if (Largest([&] { decoded = logo::DecodeEpa2(data, size); }) > 256) __builtin_trap();
    if (!decoded.picture) return 0;
    if (decoded.readPosition > static_cast<long long>(size)) __builtin_trap();
    const auto bytes = logo::EncodeEpa2(*decoded.picture);
    const logo::Epa2Decoded again = logo::DecodeEpa2(bytes.data(), bytes.size());
    if (!again.picture || !(*again.picture == *decoded.picture)) __builtin_trap();
    return 0;
}
