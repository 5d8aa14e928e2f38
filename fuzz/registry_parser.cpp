// SPDX-License-Identifier: GPL-3.0-or-later
// The registry file's parser on any bytes: it never crashes, and what it accepts writes back
// into a text that it reads again into the same registry.
#include "desktop/registry_file.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace desktop::regfile;
    const ParseResult parsed = Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!parsed.ok) return 0;
    const std::string once = Format(parsed.store);
    const ParseResult again = Parse(once);
    if (!again.ok || Format(again.store) != once) __builtin_trap();
    return 0;
}
