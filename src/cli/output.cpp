// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace cli {
namespace {

// Writes all of `size` bytes, through interruptions; false when the descriptor refuses them.
bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

Output& Output::operator<<(std::string_view text) {
    if (used_ + text.size() > sizeof buffer_) Flush();
    if (text.size() > sizeof buffer_) {
        failed_ = failed_ || !WriteAll(fd_, text.data(), text.size());
        return *this;
    }
    std::memcpy(buffer_ + used_, text.data(), text.size());
    used_ += text.size();
    if (immediate_) Flush();
    return *this;
}

bool Output::Flush() {
    if (used_ > 0) failed_ = failed_ || !WriteAll(fd_, buffer_, used_);
    used_ = 0;
    return !failed_;
}

}  // namespace cli
