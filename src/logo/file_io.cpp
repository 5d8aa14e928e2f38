#include "logo/file_io.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace logo {

namespace fs = std::filesystem;

namespace {

// The file a name stands for: a link is followed, so that replacing keeps the link.
fs::path Target(const std::string& path) {
    std::error_code ec;
    fs::path target(path);
    for (int hops = 0; hops < 16 && fs::is_symlink(fs::symlink_status(target, ec)); ++hops) {
        const fs::path next = fs::read_symlink(target, ec);
        if (ec) break;
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return target;
}

std::string TemporaryName(const fs::path& target) {
    static std::atomic<unsigned> counter{0};
    const auto tick = static_cast<unsigned long long>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, ".%llx-%x.tmp", tick, counter.fetch_add(1));
    fs::path temp = target;
    temp.replace_filename("." + target.filename().string() + suffix);
    return temp.string();
}

}  // namespace

bool WriteTemporaryBeside(const std::string& path, const std::uint8_t* data, std::size_t size, std::string& temp) {
    const fs::path target = Target(path);
    if (target.filename().empty()) return false;
    std::error_code ec;
    std::FILE* file = nullptr;
    for (int attempt = 0; attempt < 8 && file == nullptr; ++attempt) {
        temp = TemporaryName(target);
        file = std::fopen(temp.c_str(), "wbx");  // never reuses an existing name
    }
    if (file == nullptr) return false;
    bool ok = size == 0 || std::fwrite(data, 1, size, file) == size;
    ok = std::fflush(file) == 0 && ok;
    ok = std::ferror(file) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    if (ok) {
        // A replaced file keeps its permissions.
        const auto old = fs::status(target, ec);
        if (!ec && fs::is_regular_file(old)) fs::permissions(temp, old.permissions(), ec);
        // A folder in the target's place cannot be replaced by a file.
        ok = !fs::is_directory(old);
    }
    if (!ok) {
        RemoveTemporary(temp);
        return false;
    }
    return true;
}

bool ReplaceWithTemporary(const std::string& temp, const std::string& path) {
    std::error_code ec;
    fs::rename(temp, Target(path), ec);
    if (ec) {
        RemoveTemporary(temp);
        return false;
    }
    return true;
}

void RemoveTemporary(const std::string& temp) {
    std::error_code ec;
    fs::remove(temp, ec);
}

bool WriteFileAtomically(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::string temp;
    return WriteTemporaryBeside(path, data, size, temp) && ReplaceWithTemporary(temp, path);
}

bool ReadFilePrefix(const std::string& path, std::size_t limit, std::vector<std::uint8_t>& bytes,
                    std::uint64_t& length) {
    bytes.clear();
    length = 0;
    std::error_code ec;
    const auto status = fs::status(path, ec);
    if (ec || !fs::is_regular_file(status)) return false;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    bool ok = std::fseek(file, 0, SEEK_END) == 0;
    const long end = ok ? std::ftell(file) : -1;
    ok = ok && end >= 0 && std::fseek(file, 0, SEEK_SET) == 0;
    if (ok) {
        length = static_cast<std::uint64_t>(end);
        const std::size_t want = length < limit ? static_cast<std::size_t>(length) : limit;
        bytes.resize(want);
        const std::size_t got = want == 0 ? 0 : std::fread(bytes.data(), 1, want, file);
        bytes.resize(got);
        ok = std::ferror(file) == 0;
    }
    std::fclose(file);
    return ok;
}

}  // namespace logo
