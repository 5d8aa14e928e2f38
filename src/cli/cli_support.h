// What the converter's commands share: their messages and the making of an output folder.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "cli/converter.h"

namespace cli {

inline constexpr const char* kName = "quintrel-logo";

// "quintrel-logo: PATH: TEXT" on standard error.
inline void Message(std::ostream& err, const std::string& path, const std::string& text) {
    err << kName << ": " << path << ": " << text << '\n';
}

// A usage error: the text and where to look; gives the exit status.
inline int Usage(std::ostream& err, const std::string& text) {
    err << kName << ": " << text << "\nTry '" << kName << " --help'.\n";
    return kExitFailed;
}

inline std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// A command's arguments with one output option: "-o X", "LONG X" or "LONG=X"; `flag` (when
// given) may stand anywhere; after "--" every argument is a file.
struct OutputArguments {
    std::optional<std::string> output;
    std::vector<std::string> files;
    bool flag = false;
};

// Nothing, with a usage message, for a missing value or an unknown option. `what` names the
// option's value in the message ("a folder").
inline std::optional<OutputArguments> SplitOutputArguments(const std::vector<std::string>& args, const std::string& command,
                                                           const std::string& longName, const std::string& what,
                                                           std::ostream& err, const std::string& flag = "") {
    OutputArguments parsed;
    bool options = true;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (options && a == "--") {
            options = false;
        } else if (options && !flag.empty() && a == flag) {
            parsed.flag = true;
        } else if (options && (a == "-o" || a == longName)) {
            if (i + 1 >= args.size()) {
                Usage(err, command + ": " + a + " needs " + what);
                return std::nullopt;
            }
            parsed.output = args[++i];
        } else if (options && a.rfind(longName + "=", 0) == 0) {
            parsed.output = a.substr(longName.size() + 1);
        } else if (options && a.size() > 1 && a[0] == '-') {
            Usage(err, command + ": unknown option '" + a + "'");
            return std::nullopt;
        } else {
            parsed.files.push_back(a);
        }
    }
    return parsed;
}

// Makes the folder `dir` with its parents; false, with a message, when it is not there after.
inline bool MakeOutputFolder(const std::string& dir, std::ostream& err) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (std::filesystem::is_directory(dir, ec)) return true;
    Message(err, dir, "the folder cannot be made");
    return false;
}

}  // namespace cli
