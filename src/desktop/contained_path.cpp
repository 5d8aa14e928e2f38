// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/contained_path.h"

#include <filesystem>

#include "desktop/paths.h"

namespace desktop {

namespace fs = std::filesystem;

// Builds paths from a root and single names and checks on the real file system that they stay
// below that root. IsPlainName stops separators and dot names first; ResolveInside then follows
// the links and counts levels, while IsLinkInside looks at the entry itself.
bool IsPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

std::optional<std::string> ResolveInside(const std::string& root, const std::vector<std::string>& names) {
    std::string path = root;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!IsPlainName(names[i])) return std::nullopt;
        path += (i == 0 ? "" : "\\") + names[i];
    }
    std::error_code ec;
    // weakly_canonical accepts a missing tail, so a name still to be created can be checked.
    const fs::path realRoot = fs::weakly_canonical(MapPath(ExcludeTrailingPathDelimiter(root)), ec);
    if (ec) return std::nullopt;
    const std::string mapped = MapPath(path);
    const fs::path real = fs::weakly_canonical(mapped, ec);
    if (ec) return std::nullopt;
    // A path outside root starts with "..", and root itself gives "."; the loop refuses both.
    const fs::path below = real.lexically_relative(realRoot);
    std::size_t depth = 0;
    for (const fs::path& part : below) {
        if (part.empty() || part == "." || part == "..") return std::nullopt;
        ++depth;
    }
    // Catches a link that stays inside root but leads to another depth: two names that resolve to
    // root/c/d/e make three levels.
    if (depth != names.size()) return std::nullopt;
    // The path as named, not the resolved one, so a caller acts on the link and not on what it
    // points to.
    return mapped;
}

bool IsLinkInside(const std::string& root, const std::string& name) {
    if (!IsPlainName(name)) return false;
    std::error_code ec;
    return fs::is_symlink(fs::symlink_status(MapPath(root + name), ec));
}

}  // namespace desktop
