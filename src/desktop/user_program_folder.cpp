// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/user_program_folder.h"

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "desktop/paths.h"
#include "desktop/trash_folder.h"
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

// What went wrong while filling the folder; `fullAt` is set where the disk was full.
struct Problem {
    std::string text;
    fs::path fullAt;
};

bool IsDiskFull(const std::error_code& ec) { return ec == std::errc::no_space_on_device || ec.value() == EDQUOT; }

std::string Reason(const std::string& what, const fs::path& path, const std::error_code& ec) {
    return what + " " + path.string() + ": " + ec.message();
}

// A link in the user's folder where the refresh writes is replaced, never written through: what
// it points to may be any file of the user's, or outside the folder.
bool RemoveLinkAt(const fs::path& target, Problem& error) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(target, ec))) return true;
    if (fs::remove(target, ec)) return true;
    error.text = Reason("cannot replace the link", target, ec);
    return false;
}

// The installed files are small; a larger one is not the program's.
constexpr std::size_t kLargestFile = 64u << 20;

// Copies one file by way of a temporary file beside the target, keeping its permissions
// (the toolset's scripts stay executable) and making it the user's to change.
bool CopyOneFile(const fs::path& from, const fs::path& to, Problem& error) {
    std::vector<std::uint8_t> bytes;
    std::uint64_t length = 0;
    if (files::ReadRegularFile(from.string(), kLargestFile, bytes, length) != files::ReadError::None ||
        length != bytes.size()) {
        error.text = "cannot read " + from.string();
        return false;
    }
    if (!RemoveLinkAt(to, error)) return false;
    std::error_code ec;
    files::WriteOptions options;
    options.mode = static_cast<int>(fs::status(from, ec).permissions() & fs::perms::mask) | 0200;
    if (const files::WriteError written = files::ReplaceFile(to.string(), bytes, options);
        written != files::WriteError::None) {
        error.text = "cannot write " + to.string() + ": " + files::WriteErrorText(written);
        if (written == files::WriteError::DiskFull) error.fullAt = to.parent_path();
        return false;
    }
    return true;
}

// Copies the tree below `from` into `to`, file by file. `skip` names relative paths that are
// left out, with everything below them.
template <class Skip>
bool CopyTree(const fs::path& from, const fs::path& to, Skip skip, Problem& error) {
    std::error_code ec;
    fs::create_directories(to, ec);
    if (ec || !fs::is_directory(to, ec)) {
        error.text = Reason("cannot make the folder", to, ec ? ec : std::make_error_code(std::errc::not_a_directory));
        if (IsDiskFull(ec)) error.fullAt = to;
        return false;
    }
    fs::recursive_directory_iterator it(from, ec), end;
    if (ec) {
        error.text = Reason("cannot read", from, ec);
        return false;
    }
    for (; it != end; it.increment(ec)) {
        if (ec) {
            error.text = Reason("cannot read", from, ec);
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
                error.text = Reason("cannot make the folder", target,
                                    ec ? ec : std::make_error_code(std::errc::not_a_directory));
                if (IsDiskFull(ec)) error.fullAt = target;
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

std::string UserProgramFolder() {
    const std::string data = UserXdgFolder("XDG_DATA_HOME", ".local/share");
    return data.empty() ? std::string() : data + "/quintrel/";
}

bool IsNewerVersion(const std::string& a, const std::string& b) {
    bool aReadable = false, bReadable = false;
    std::vector<long> x = VersionParts(a, aReadable), y = VersionParts(b, bReadable);
    if (!aReadable) return false;
    if (!bReadable) return true;
    x.resize(std::max(x.size(), y.size()), 0);
    y.resize(x.size(), 0);
    return x > y;
}

namespace {

// A fresh folder of ours beside `place` ("." + the name of `place` + "-XXXXXX").
bool MakeTemporaryFolder(const fs::path& place, fs::path& made, Problem& error) {
    std::string pattern = (place.parent_path() / ("." + place.filename().string() + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) {
        const std::error_code ec(errno, std::generic_category());
        error.text = Reason("cannot make a folder in", place.parent_path(), ec);
        if (IsDiskFull(ec)) error.fullAt = place.parent_path();
        return false;
    }
    made = pattern;
    return true;
}

// Copies `from` into a temporary folder beside `to` and renames it to `to` once whole, so a
// copy broken off (a full disk) never looks finished. False with `error` when it failed (the
// temporary folder is gone again); true also when `to` turned up meanwhile.
template <class Skip, class Finish>
bool CopyWhole(const fs::path& from, const fs::path& to, Skip skip, Finish finish, Problem& error) {
    fs::path temporary;
    if (!MakeTemporaryFolder(to, temporary, error)) return false;
    std::error_code ec;
    if (!CopyTree(from, temporary, skip, error) || !finish(temporary, error)) {
        fs::remove_all(temporary, ec);
        return false;
    }
    if (rename(temporary.c_str(), to.c_str()) != 0) {
        const std::error_code failed(errno, std::generic_category());
        fs::remove_all(temporary, ec);
        if (failed == std::errc::file_exists || failed == std::errc::directory_not_empty) return true;
        error.text = Reason("cannot rename a folder to", to, failed);
        if (IsDiskFull(failed)) error.fullAt = to.parent_path();
        return false;
    }
    return true;
}

bool WriteStamp(const fs::path& stamp, const std::string& version, Problem& error) {
    const std::string text = version + "\n";
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    if (!RemoveLinkAt(stamp, error)) return false;
    if (const files::WriteError written = files::ReplaceFile(stamp.string(), bytes);
        written != files::WriteError::None) {
        error.text = "cannot write " + stamp.string() + ": " + files::WriteErrorText(written);
        if (written == files::WriteError::DiskFull) error.fullAt = stamp.parent_path();
        return false;
    }
    return true;
}

bool FillFolder(const std::string& installed, const std::string& user, const std::string& version, Problem& error) {
    const fs::path from(installed), to(ExcludeTrailingPathDelimiter(user));
    std::error_code ec;
    const auto ownFiles = [](const fs::path& relative) {
        return relative == kLibrary || relative == kVersionStamp || IsWorkingFile(relative);
    };
    const auto nothing = [](const fs::path&) { return false; };
    if (!fs::exists(fs::symlink_status(to, ec))) {
        // The first start: the folder is there whole, library and stamp included, or not at all.
        fs::create_directories(to.parent_path(), ec);
        if (ec || !fs::is_directory(to.parent_path(), ec)) {
            error.text = Reason("cannot make the folder", to.parent_path(),
                                ec ? ec : std::make_error_code(std::errc::not_a_directory));
            if (IsDiskFull(ec)) error.fullAt = to.parent_path();
            return false;
        }
        const auto library = [&](const fs::path& made, Problem& problem) {
            std::error_code ignored;
            return (!fs::is_directory(from / kLibrary, ignored) ||
                    CopyTree(from / kLibrary, made / kLibrary, nothing, problem)) &&
                   WriteStamp(made / kVersionStamp, version, problem);
        };
        if (!CopyWhole(from, to, ownFiles, library, error)) return false;
        if (fs::is_regular_file(fs::symlink_status(to / kVersionStamp, ec))) return true;
    }
    if (!fs::is_directory(to, ec)) {
        error.text = Reason("cannot make the folder", to, std::make_error_code(std::errc::not_a_directory));
        return false;
    }
    const fs::path stamp = to / kVersionStamp;
    // A stamp that is a link is no stamp of the program's: it is replaced, never read.
    const bool refresh =
        !fs::is_regular_file(fs::symlink_status(stamp, ec)) || IsNewerVersion(version, ReadStamp(stamp));
    if (refresh && !CopyTree(from, to, ownFiles, error)) return false;
    // The library is the user's: a link in its place (even to a disk not mounted now) stays. A
    // missing one is copied whole, or not at all.
    if (!fs::exists(fs::symlink_status(to / kLibrary, ec)) && fs::is_directory(from / kLibrary, ec)) {
        const auto done = [](const fs::path&, Problem&) { return true; };
        if (!CopyWhole(from / kLibrary, to / kLibrary, nothing, done, error)) return false;
    }
    // The stamp last: a refresh broken off is done again at the next start.
    return !refresh || WriteStamp(stamp, version, error);
}

std::string OwnProgramFolderText(ProgramFolderFault fault, const std::string& folder, const std::string& other,
                                 const std::string& reason) {
    switch (fault) {
        case ProgramFolderFault::NoHome:
            return "Quintrel finds no home folder (HOME and XDG_DATA_HOME are empty and the account names none) "
                   "and uses no shared folder in its place";
        case ProgramFolderFault::IsAFile:
            return "Quintrel cannot use the program folder " + folder + ": it is a file, not a folder";
        case ProgramFolderFault::DanglingLink:
            return "Quintrel cannot use the program folder " + folder + ": it is a link to something that is not there";
        case ProgramFolderFault::NotOwned:
            return "Quintrel does not use the program folder " + folder + ": it belongs to another user";
        case ProgramFolderFault::OthersWrite:
            return "Quintrel does not use the program folder " + folder + ": other users can write to it";
        case ProgramFolderFault::DiskFull:
            return "Quintrel cannot fill its program folder " + folder + ": the disk " + other + " is full";
        case ProgramFolderFault::Failed:
            break;
    }
    return "Quintrel cannot make its program folder " + folder + " from " + other + ": " + reason;
}

}  // namespace

ProgramFolderError::ProgramFolderError(ProgramFolderFault fault, std::string folder, std::string other,
                                       std::string reason)
    : std::runtime_error(OwnProgramFolderText(fault, folder, other, reason)),
      fault_(fault),
      folder_(std::move(folder)),
      other_(std::move(other)),
      reason_(std::move(reason)) {}

std::optional<ProgramFolderFault> UnsafeProgramFolder(const std::string& folder) {
    const std::string path = ExcludeTrailingPathDelimiter(folder);
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) return std::nullopt;  // still to be made, by us
    if (S_ISLNK(info.st_mode) && stat(path.c_str(), &info) != 0) return ProgramFolderFault::DanglingLink;
    if (!S_ISDIR(info.st_mode)) return ProgramFolderFault::IsAFile;
    if (info.st_uid != geteuid()) return ProgramFolderFault::NotOwned;
    // Group members may write only where the group is the user's own.
    if ((info.st_mode & S_IWOTH) || ((info.st_mode & S_IWGRP) && info.st_gid != getegid()))
        return ProgramFolderFault::OthersWrite;
    return std::nullopt;
}

bool FillUserProgramFolder(const std::string& installed, const std::string& user, const std::string& version,
                           std::string& error) {
    Problem problem;
    if (FillFolder(installed, user, version, problem)) return true;
    error = problem.text;
    return false;
}

void UseUserProgramFolderWhereNeeded(const std::string& version) {
    const std::string executable = ExecutableFolder();
    const std::string installed = InstalledFilesFolder(executable);
    // A writable program folder of its own (the build's, or one installed into the home) is
    // used as it is; without installed files there is nothing to copy from.
    if (installed.empty() || (installed == IncludeTrailingPathDelimiter(executable) && IsWritableFolder(executable)))
        return;
    const std::string user = UserProgramFolder();
    // Never a shared folder in place of a missing home: its toolset would be run.
    if (user.empty()) throw ProgramFolderError(ProgramFolderFault::NoHome, {}, installed, {});
    std::error_code ec;
    if (fs::equivalent(installed, user, ec)) return;
    if (const auto unsafe = UnsafeProgramFolder(user)) throw ProgramFolderError(*unsafe, user, installed, {});
    Problem problem;
    if (!FillFolder(installed, user, version, problem)) {
        if (!problem.fullAt.empty())
            throw ProgramFolderError(ProgramFolderFault::DiskFull, user, MountPointOf(problem.fullAt.string()),
                                     problem.text);
        throw ProgramFolderError(ProgramFolderFault::Failed, user, installed, problem.text);
    }
    if (const auto unsafe = UnsafeProgramFolder(user)) throw ProgramFolderError(*unsafe, user, installed, {});
    SetUserProgramFolder(user);
}

}  // namespace desktop
