// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/user_program_folder.h"

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "desktop/paths.h"
#include "files/file_io.h"

namespace desktop {

namespace {

namespace fs = std::filesystem;

constexpr const char* kLibrary = "logoepa";
// What the toolset writes into its folder: the user's, whatever the installed files hold.
constexpr const char* kWorkingFiles[] = {"dos/pot.txt", "dos/boot.log", "dos/bios.bin"};

bool IsWorkingFile(const fs::path& relative) {
    for (const char* name : kWorkingFiles)
        if (EqualsNoCase(relative.generic_string(), name)) return true;
    return false;
}

std::string Reason(const std::string& what, const fs::path& path, const std::error_code& ec) {
    return what + " " + path.string() + ": " + ec.message();
}

// A link in the user's folder where the refresh writes is replaced, never written through: what
// it points to may be any file of the user's, or outside the folder.
bool RemoveLinkAt(const fs::path& target, std::string& error) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(target, ec))) return true;
    if (fs::remove(target, ec)) return true;
    error = Reason("cannot replace the link", target, ec);
    return false;
}

// The installed files are small; a larger one is not the program's.
constexpr std::size_t kLargestFile = 64u << 20;

// Copies one file by way of a temporary file beside the target, keeping its permissions
// (the toolset's scripts stay executable) and making it the user's to change.
bool CopyOneFile(const fs::path& from, const fs::path& to, std::string& error) {
    std::vector<std::uint8_t> bytes;
    std::uint64_t length = 0;
    if (files::ReadRegularFile(from.string(), kLargestFile, bytes, length) != files::ReadError::None ||
        length != bytes.size()) {
        error = "cannot read " + from.string();
        return false;
    }
    if (!RemoveLinkAt(to, error)) return false;
    std::error_code ec;
    files::WriteOptions options;
    options.mode = static_cast<int>(fs::status(from, ec).permissions() & fs::perms::mask) | 0200;
    if (const files::WriteError written = files::ReplaceFile(to.string(), bytes, options);
        written != files::WriteError::None) {
        error = "cannot write " + to.string() + ": " + files::WriteErrorText(written);
        return false;
    }
    return true;
}

// Copies the tree below `from` into `to`, file by file. `skip` names relative paths that are
// left out, with everything below them.
template <class Skip>
bool CopyTree(const fs::path& from, const fs::path& to, Skip skip, std::string& error) {
    std::error_code ec;
    fs::create_directories(to, ec);
    if (ec || !fs::is_directory(to, ec)) {
        error = Reason("cannot make the folder", to, ec ? ec : std::make_error_code(std::errc::not_a_directory));
        return false;
    }
    fs::recursive_directory_iterator it(from, ec), end;
    if (ec) {
        error = Reason("cannot read", from, ec);
        return false;
    }
    for (; it != end; it.increment(ec)) {
        if (ec) {
            error = Reason("cannot read", from, ec);
            return false;
        }
        const fs::path relative = it->path().lexically_relative(from);
        if (skip(relative)) {
            if (it->is_directory(ec)) it.disable_recursion_pending();
            continue;
        }
        const fs::path target = to / relative;
        if (it->is_directory(ec)) {
            if (!RemoveLinkAt(target, error)) return false;
            fs::create_directories(target, ec);
            if (ec || !fs::is_directory(target, ec)) {
                error = Reason("cannot make the folder", target,
                               ec ? ec : std::make_error_code(std::errc::not_a_directory));
                return false;
            }
        } else if (it->is_regular_file(ec)) {
            if (!CopyOneFile(it->path(), target, error)) return false;
        }
    }
    return true;
}

std::string ReadStamp(const fs::path& file) {
    std::ifstream in(file);
    std::string version;
    std::getline(in, version);
    return version;
}

std::vector<long> VersionParts(const std::string& version, bool& readable) {
    std::vector<long> parts;
    readable = !version.empty();
    std::stringstream in(version);
    std::string part;
    while (readable && std::getline(in, part, '.')) {
        if (part.empty() || part.size() > 9 || part.find_first_not_of("0123456789") != std::string::npos)
            readable = false;
        else
            parts.push_back(std::stol(part));
    }
    return parts;
}

bool IsWritableFolder(const std::string& folder) { return access(folder.c_str(), W_OK | X_OK) == 0; }

}  // namespace

std::string InstalledFilesFolder(const std::string& executableFolder) {
    std::error_code ec;
    const fs::path folder(executableFolder);
    if (fs::is_directory(folder / "lang", ec)) return IncludeTrailingPathDelimiter(executableFolder);
    const fs::path shared = (folder / ".." / "share" / "quintrel").lexically_normal();
    if (fs::is_directory(shared / "lang", ec)) return IncludeTrailingPathDelimiter(shared.string());
    return {};
}

std::string UserProgramFolder() { return XdgFolder("XDG_DATA_HOME", ".local/share") + "/quintrel/"; }

bool IsNewerVersion(const std::string& a, const std::string& b) {
    bool aReadable = false, bReadable = false;
    std::vector<long> x = VersionParts(a, aReadable), y = VersionParts(b, bReadable);
    if (!aReadable) return false;
    if (!bReadable) return true;
    x.resize(std::max(x.size(), y.size()), 0);
    y.resize(x.size(), 0);
    return x > y;
}

bool FillUserProgramFolder(const std::string& installed, const std::string& user, const std::string& version,
                           std::string& error) {
    const fs::path from(installed), to(user);
    std::error_code ec;
    fs::create_directories(to, ec);
    if (ec || !fs::is_directory(to, ec)) {
        error = Reason("cannot make the folder", to, ec ? ec : std::make_error_code(std::errc::not_a_directory));
        return false;
    }
    const fs::path stamp = to / kVersionStamp;
    // A stamp that is a link is no stamp of the program's: it is replaced, never read.
    const bool refresh =
        !fs::is_regular_file(fs::symlink_status(stamp, ec)) || IsNewerVersion(version, ReadStamp(stamp));
    if (refresh) {
        const auto ownFiles = [](const fs::path& relative) {
            return relative == kLibrary || relative == kVersionStamp || IsWorkingFile(relative);
        };
        if (!CopyTree(from, to, ownFiles, error)) return false;
    }
    // The library is the user's: a link in its place (even to a disk not mounted now) stays.
    if (!fs::exists(fs::symlink_status(to / kLibrary, ec)) && fs::is_directory(from / kLibrary, ec)) {
        if (!CopyTree(
                from / kLibrary, to / kLibrary, [](const fs::path&) { return false; }, error))
            return false;
    }
    if (refresh) {
        const std::string text = version + "\n";
        const std::vector<std::uint8_t> bytes(text.begin(), text.end());
        if (!RemoveLinkAt(stamp, error)) return false;
        if (const files::WriteError written = files::ReplaceFile(stamp.string(), bytes);
            written != files::WriteError::None) {
            error = "cannot write " + stamp.string() + ": " + files::WriteErrorText(written);
            return false;
        }
    }
    return true;
}

void UseUserProgramFolderWhereNeeded(const std::string& version) {
    const std::string executable = ExecutableFolder();
    const std::string installed = InstalledFilesFolder(executable);
    // A writable program folder of its own (the build's, or one installed into the home) is
    // used as it is; without installed files there is nothing to copy from.
    if (installed.empty() || (installed == IncludeTrailingPathDelimiter(executable) && IsWritableFolder(executable)))
        return;
    const std::string user = UserProgramFolder();
    std::error_code ec;
    if (fs::equivalent(installed, user, ec)) return;
    std::string error;
    if (!FillUserProgramFolder(installed, user, version, error))
        throw std::runtime_error("Quintrel cannot make its program folder " + user + " from " + installed + ": " +
                                 error);
    SetUserProgramFolder(user);
}

}  // namespace desktop
