#include "logo/file_kind.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace logo {

int FileKind(const std::uint8_t* data, std::size_t available, std::uint64_t length) {
    if (available > length) available = static_cast<std::size_t>(length);
    if (data == nullptr || available == 0) return kKindNone;
    if (available >= 4 && data[0] == 'A' && data[1] == 'W' && data[2] == 'B' && data[3] == 'M') return kKindEpa2;
    if (available >= 2 && data[0] == 'B' && data[1] == 'M') return kKindBmp;
    if (available >= 2) {
        const std::uint64_t w = data[0];
        const std::uint64_t h = data[1];
        if (15 * w * h + 72 == length) return kKindEpa1;
    }
    return kKindNone;
}

int FileKind(const std::string& path) {
    std::error_code ec;
    // Only regular files are opened: a fifo would block and a folder cannot be read.
    const std::uintmax_t length = std::filesystem::file_size(path, ec);
    if (ec || length == 0) return kKindNone;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return kKindNone;
    std::setvbuf(file, nullptr, _IONBF, 0);
    std::uint8_t head[4] = {};
    const std::size_t got = std::fread(head, 1, sizeof head, file);
    std::fclose(file);
    return FileKind(head, got, length);
}

}  // namespace logo
