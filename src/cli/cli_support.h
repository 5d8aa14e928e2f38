// SPDX-License-Identifier: GPL-3.0-or-later
// What the converter's commands share: their messages, reading an input, option values and
// the making of an output folder.
#pragma once

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "cli/converter.h"
#include "cli/output.h"
#include "files/file_io.h"

namespace cli {

inline constexpr const char* kName = "quintrel-logo";

// "quintrel-logo: PATH: TEXT" on standard error.
inline void Message(Output& err, const std::string& path, const std::string& text) {
    err << kName << ": " << path << ": " << text << '\n';
}

// The whole file at `path` of at most `limit` bytes, or a message on `err` and nothing;
// `what` names what a larger file is too large for ("a BIOS image").
inline std::optional<std::vector<std::uint8_t>> ReadInput(const std::string& path, std::size_t limit,
                                                          const std::string& what, Output& err) {
    std::vector<std::uint8_t> bytes;
    std::uint64_t length = 0;
    if (const files::ReadError e = files::ReadRegularFile(path, limit, bytes, length); e != files::ReadError::None) {
        Message(err, path, std::string("cannot be read: ") + files::ReadErrorText(e));
        return std::nullopt;
    }
    if (length > bytes.size()) {
        Message(err, path, "too large for " + what + " (" + std::to_string(length) + " bytes)");
        return std::nullopt;
    }
    return bytes;
}

// Why `path` could not be written; `reached` is as far as the path was followed
// (a batch's FailedPath; the path itself for a file written alone).
inline std::string WriteFailure(files::WriteError error, const std::string& path, const std::string& reached) {
    if (error == files::WriteError::MissingFolder) {
        const std::string folder = std::filesystem::path(reached).parent_path().string();
        if (std::filesystem::path(reached).lexically_normal() != std::filesystem::path(path).lexically_normal())
            return "cannot be written: it is a link into the missing folder " + folder;
        return "cannot be written: there is no folder " + folder;
    }
    return std::string("cannot be written: ") + files::WriteErrorText(error);
}

// A usage error: the text and where to look; gives the exit status.
inline int Usage(Output& err, const std::string& text) {
    err << kName << ": " << text << "\nTry '" << kName << " --help'.\n";
    return kExitFailed;
}

inline std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// `--name VALUE` or `--name=VALUE`.
inline bool TakesValue(const std::string& arg, const std::string& name) {
    return arg == name || arg.rfind(name + "=", 0) == 0;
}

// The value of the option at args[i], `--name=VALUE` or the next argument (moving i past it,
// whatever short or long name args[i] is); false when it is missing.
inline bool OptionValue(const std::vector<std::string>& args, std::size_t& i, const std::string& name,
                        std::string& value) {
    if (args[i].rfind(name + "=", 0) == 0) {
        value = args[i].substr(name.size() + 1);
        return true;
    }
    if (i + 1 >= args.size()) return false;
    value = args[++i];
    return true;
}

// Why no file can be made in the folder `dir` (a probe file is made and removed at once); empty
// when one can.
inline std::string FolderTakesNoFiles(const std::string& dir) {
    std::string probe = dir + "/.quintrel-probe-XXXXXX";
    const int fd = mkstemp(probe.data());
    if (fd < 0) return std::strerror(errno);
    close(fd);
    unlink(probe.c_str());
    return {};
}

// Makes the folder `dir` with its parents; false, with a message, when it is not there after:
// a file or a link to nothing in its place is told as such, and so is a folder that can take
// no files (such as /proc/self).
inline bool MakeOutputFolder(const std::string& dir, Output& err) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status here = fs::symlink_status(dir, ec);
    if (fs::is_symlink(here) && !fs::exists(fs::status(dir, ec))) {
        Message(err, dir, "is a link to something that is not there, not a folder");
        return false;
    }
    if (fs::exists(here) && !fs::is_directory(fs::status(dir, ec))) {
        Message(err, dir, "is a file, not a folder");
        return false;
    }
    fs::create_directories(dir, ec);
    if (!fs::is_directory(dir, ec)) {
        Message(err, dir, "the folder cannot be made" + (ec ? ": " + ec.message() : std::string()));
        return false;
    }
    if (const std::string why = FolderTakesNoFiles(dir); !why.empty()) {
        Message(err, dir, "is not a folder that files can be written to (" + why + ")");
        return false;
    }
    return true;
}

}  // namespace cli
