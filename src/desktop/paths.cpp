// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/paths.h"

#include <QString>

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace desktop {

namespace {

std::string g_programFile;        // empty: the running executable
std::string g_userProgramFolder;  // empty: the executable's folder is the program folder
std::vector<std::string> g_arguments;

// Below /proc nothing can be made, so every operation on an unmapped drive fails.
constexpr const char* kUnmappedDrives = "/proc/quintrel-no-drive/";
// The same for the program's own files where there is no home.
constexpr const char* kNoHome = "/proc/quintrel-no-home/";

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

bool HasDrive(const std::string& path) {
    return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string RunningExecutable() {
    char buffer[4096];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
}

bool EndsWithNoCase(const std::string& text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           EqualsNoCase(std::string_view(text).substr(text.size() - suffix.size()), suffix);
}

// The entry of folder whose name equals name without regard to case; the first in byte
// order when there are several.
bool FindNoCase(const std::string& folder, const std::string& name, std::string& found) {
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return false;
    bool any = false;
    while (const dirent* entry = readdir(dir)) {
        const std::string candidate = entry->d_name;
        if (EqualsNoCase(candidate, name) && (!any || candidate < found)) {
            found = candidate;
            any = true;
        }
    }
    closedir(dir);
    return any;
}

}  // namespace

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && *entry->pw_dir) return entry->pw_dir;
    return {};
}

std::string UserXdgFolder(const char* variable, const char* fallback) {
    auto withoutTrailingSlash = [](std::string path) {
        while (path.size() > 1 && path.back() == '/') path.pop_back();
        return path;
    };
    if (const char* value = std::getenv(variable); value && value[0] == '/') return withoutTrailingSlash(value);
    const std::string home = HomeFolder();
    if (home.empty()) return {};
    return withoutTrailingSlash(home) + "/" + fallback;
}

std::string XdgFolder(const char* variable, const char* fallback) {
    const std::string folder = UserXdgFolder(variable, fallback);
    // Never a shared folder such as /tmp: another user could plant files there.
    return folder.empty() ? std::string(kNoHome) + fallback : folder;
}

std::string ProgramFile() { return g_programFile.empty() ? RunningExecutable() : g_programFile; }

std::string ExecutableFolder() {
    const std::string folder = ExtractFilePath(ProgramFile());
    return folder.empty() ? std::string("./") : folder;
}

std::string ProgramFolder() { return g_userProgramFolder.empty() ? ExecutableFolder() : g_userProgramFolder; }

void SetUserProgramFolder(const std::string& folder) {
    g_userProgramFolder = folder.empty() ? folder : IncludeTrailingPathDelimiter(folder);
}

void SetProgramFile(const std::string& path) {
    g_programFile = path;
    g_userProgramFolder.clear();
}

void SetProgramFolder(const std::string& folder) {
    g_userProgramFolder.clear();
    g_programFile =
        folder.empty() ? std::string() : IncludeTrailingPathDelimiter(folder) + ExtractFileName(RunningExecutable());
}

void SetArguments(int argc, const char* const* argv) {
    g_arguments.clear();
    for (int i = 1; i < argc; ++i) g_arguments.emplace_back(argv[i] ? argv[i] : "");
}

void SetArguments(const std::vector<std::string>& params) { g_arguments = params; }

int ArgumentCount() { return static_cast<int>(g_arguments.size()); }

std::string Argument(int index) {
    if (index == 0) return ProgramFile();
    if (index < 0 || index > ArgumentCount()) return {};
    return g_arguments[static_cast<std::size_t>(index - 1)];
}

std::string ExtractFilePath(const std::string& path) {
    std::size_t cut = 0;
    if (HasDrive(path)) cut = 2;
    for (std::size_t i = path.size(); i > cut; --i)
        if (IsSeparator(path[i - 1])) return path.substr(0, i);
    return path.substr(0, cut);
}

std::string ExtractFileName(const std::string& path) { return path.substr(ExtractFilePath(path).size()); }

std::string IncludeTrailingPathDelimiter(const std::string& path) {
    return (!path.empty() && IsSeparator(path.back())) ? path : path + "/";
}

std::string ExcludeTrailingPathDelimiter(const std::string& path) {
    return (!path.empty() && IsSeparator(path.back())) ? path.substr(0, path.size() - 1) : path;
}

std::string DriveAFolder() {
    if (const char* drive = std::getenv("QUINTREL_DRIVE_A"); drive && *drive) return drive;
    return XdgFolder("XDG_DATA_HOME", ".local/share") + "/quintrel/drive-a";
}

std::string MapPath(const std::string& programPath) {
    if (programPath.empty()) return {};
    std::string path = programPath;
    if (HasDrive(path)) {
        const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(path[0])));
        const std::string rest = path.substr(2);
        path = (letter == 'A' ? DriveAFolder() + "/" : std::string(kUnmappedDrives) + letter + "/") + rest;
    }
    std::replace(path.begin(), path.end(), '\\', '/');
    if (EndsWithNoCase(path, ".lnk")) path = path.substr(0, path.size() - 4) + ".desktop";

    // Resolve each component, keeping the ones that exist as written.
    const bool absolute = path.front() == '/';
    const bool trailing = path.back() == '/';
    std::string result = absolute ? "/" : "";
    bool missing = false;
    std::size_t start = 0;
    while (start < path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(start, end - start);
        start = end + 1;
        if (part.empty()) continue;
        if (!result.empty() && result.back() != '/') result += '/';
        if (!missing && part != "." && part != "..") {
            struct stat info;
            if (lstat((result + part).c_str(), &info) != 0) {
                std::string found;
                if (FindNoCase(result, part, found))
                    part = found;
                else
                    missing = true;
            }
        }
        result += part;
    }
    if (trailing && (result.empty() || result.back() != '/')) result += '/';
    return result;
}

std::string LowerCase(std::string_view text) {
    if (IsAscii(text)) {
        std::string lower(text);
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return lower;
    }
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toCaseFolded().toStdString();
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (IsAscii(a) && IsAscii(b)) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
               });
    }
    return QString::fromUtf8(a.data(), static_cast<qsizetype>(a.size()))
               .compare(QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size())), Qt::CaseInsensitive) == 0;
}

}  // namespace desktop
