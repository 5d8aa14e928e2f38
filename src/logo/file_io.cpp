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
// `status` receives what is there (not_found when nothing is).
fs::path Target(const std::string& path, fs::file_status& status) {
    std::error_code ec;
    fs::path target(path);
    status = fs::symlink_status(target, ec);
    for (int hops = 0; hops < 16 && fs::is_symlink(status); ++hops) {
        const fs::path next = fs::read_symlink(target, ec);
        if (ec) break;
        target = next.is_absolute() ? next : target.parent_path() / next;
        status = fs::symlink_status(target, ec);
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

// The permissions a newly created file gets (the same for every file the process makes):
// learnt from the first one, so that a file that already has them needs no change.
fs::perms CreatedPermissions(const std::string& created) {
    static std::atomic<int> known{-1};
    int value = known.load();
    if (value < 0) {
        std::error_code ec;
        const fs::file_status status = fs::status(created, ec);
        if (ec) return fs::perms::unknown;
        value = static_cast<int>(status.permissions());
        known.store(value);
    }
    return static_cast<fs::perms>(value);
}

}  // namespace

bool WriteTemporaryBeside(const std::string& path, const std::uint8_t* data, std::size_t size, PendingFile& pending) {
    fs::file_status old;
    const fs::path target = Target(path, old);
    pending.target = target.string();
    // A folder in the target's place cannot be replaced by a file.
    if (target.filename().empty() || fs::is_directory(old)) return false;
    std::FILE* file = nullptr;
    for (int attempt = 0; attempt < 8 && file == nullptr; ++attempt) {
        pending.temp = TemporaryName(target);
        file = std::fopen(pending.temp.c_str(), "wbx");  // never reuses an existing name
    }
    if (file == nullptr) return false;
    // Unbuffered: the bytes go out in one write, with no buffer to set up.
    std::setvbuf(file, nullptr, _IONBF, 0);
    bool ok = size == 0 || std::fwrite(data, 1, size, file) == size;
    ok = std::ferror(file) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    if (ok && fs::is_regular_file(old) && old.permissions() != CreatedPermissions(pending.temp)) {
        // A replaced file keeps its permissions.
        std::error_code ec;
        fs::permissions(pending.temp, old.permissions(), ec);
    }
    if (!ok) {
        RemoveTemporary(pending);
        return false;
    }
    return true;
}

bool ReplaceWithTemporary(const PendingFile& pending) {
    std::error_code ec;
    fs::rename(pending.temp, pending.target, ec);
    if (ec) {
        RemoveTemporary(pending);
        return false;
    }
    return true;
}

void RemoveTemporary(const PendingFile& pending) {
    std::error_code ec;
    fs::remove(pending.temp, ec);
}

bool WriteFileAtomically(const std::string& path, const std::uint8_t* data, std::size_t size) {
    PendingFile pending;
    return WriteTemporaryBeside(path, data, size, pending) && ReplaceWithTemporary(pending);
}

bool ReadFilePrefix(const std::string& path, std::size_t limit, std::vector<std::uint8_t>& bytes,
                    std::uint64_t& length) {
    bytes.clear();
    length = 0;
    std::error_code ec;
    // One look at the file: anything but a regular file (a folder, a fifo) fails here.
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) return false;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    std::setvbuf(file, nullptr, _IONBF, 0);
    const std::size_t want = size < limit ? static_cast<std::size_t>(size) : limit;
    bytes.resize(want);
    const std::size_t got = want == 0 ? 0 : std::fread(bytes.data(), 1, want, file);
    const bool ok = std::ferror(file) == 0;
    std::fclose(file);
    bytes.resize(got);
    // A file that shrank since it was measured is as long as what was read.
    length = got < want ? got : static_cast<std::uint64_t>(size);
    return ok;
}

}  // namespace logo
