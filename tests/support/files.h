// SPDX-License-Identifier: GPL-3.0-or-later
// Files for tests: a fresh temporary folder removed afterwards, and files read and written
// whole. Plain C++, so the tests of every layer can use them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace testsupport {

using Bytes = std::vector<std::uint8_t>;

// Writes the bytes as the whole file, making its folders first.
inline void WriteBytes(const std::string& path, const std::string& bytes) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}
inline void WriteBytes(const std::string& path, const Bytes& bytes) {
    WriteBytes(path, std::string(bytes.begin(), bytes.end()));
}
inline void WriteBytes(const std::string& path, std::initializer_list<std::uint8_t> bytes) {
    WriteBytes(path, Bytes(bytes));
}

// The whole file; empty when it cannot be read.
inline std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
inline Bytes ReadBytes(const std::string& path) {
    const std::string text = ReadAll(path);
    return Bytes(text.begin(), text.end());
}

// A fresh empty folder (path() without a trailing "/"), removed with everything in it.
class TempDir {
public:
    TempDir() {
        std::random_device random;
        path_ =
            std::filesystem::temp_directory_path() / ("test-" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string path() const { return path_.string(); }
    const std::filesystem::path& Path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    void Write(const std::string& name, const std::string& bytes) const { WriteBytes(File(name), bytes); }
    std::size_t EntryCount() const {
        return static_cast<std::size_t>(
            std::distance(std::filesystem::directory_iterator(path_), std::filesystem::directory_iterator()));
    }

private:
    std::filesystem::path path_;
};

}  // namespace testsupport
