// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a language table: the reader gives exactly n texts of at most s - 1
// characters each, the same through a stream as from memory, and never crashes.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string_view>

#include "shell/lang_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const int lines = data[0] % 32;
    const int buffer = data[1] % 128;  // 0 and 1 included: readers with no room
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 2, size - 2);

    const auto texts = shell::ReadTableBytes(bytes, lines, buffer);
    if (texts.size() != static_cast<size_t>(lines)) std::abort();
    for (const auto& t : texts) {
        // At most s - 1 characters, each at most four bytes.
        if (t.size() > static_cast<size_t>(buffer > 0 ? buffer - 1 : 0) * 4) std::abort();
        if (t.find('\0') != std::string::npos) std::abort();
    }
    std::istringstream in{std::string(bytes)};
    if (shell::ReadTableLines(in, lines, buffer) != texts) std::abort();
    return 0;
}
