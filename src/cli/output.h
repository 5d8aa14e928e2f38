// SPDX-License-Identifier: GPL-3.0-or-later
// A command's standard output or error. Not a std::ostream: making one sets up the C++
// locales, about a tenth of a quick command's whole start.
#pragma once

#include <charconv>
#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>

namespace cli {

class Output {
public:
    // With `immediate` (standard error) each piece is written at once; otherwise when the
    // buffer is full, on Flush and at the end.
    explicit Output(int fd, bool immediate = false) : fd_(fd), immediate_(immediate) {}
    ~Output() { Flush(); }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    Output& operator<<(std::string_view text);
    Output& operator<<(const std::string& text) { return *this << std::string_view(text); }
    Output& operator<<(const char* text) { return *this << std::string_view(text); }
    Output& operator<<(char c) { return *this << std::string_view(&c, 1); }
    // Integers in decimal; a byte is a number too, never a character.
    template <std::integral T>
        requires(!std::same_as<T, char> && !std::same_as<T, bool>)
    Output& operator<<(T value) {
        char digits[24];
        const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        return *this << std::string_view(digits, static_cast<std::size_t>(end - digits));
    }

    // Writes what is buffered; false once a write has failed.
    bool Flush();

private:
    int fd_;
    bool immediate_;
    bool failed_ = false;
    std::size_t used_ = 0;
    char buffer_[8192];
};

}  // namespace cli
