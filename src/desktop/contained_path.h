// SPDX-License-Identifier: GPL-3.0-or-later
// Paths that stay inside one folder (the logo library): every command builds its path from
// the folder and plain names, and acts only where that path really lies inside the folder.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace desktop {

// One entry of one folder: not empty, not "." or "..", and no "/" or "\" (the program's paths
// turn every "\" into a separator, so a name holding one would reach another folder).
bool IsPlainName(const std::string& name);

// The Linux path of root + the names joined by "\" (root in the program's form, ending in a
// separator), when every name is plain and the path, with every link on it followed, lies
// inside root exactly as many levels down as there are names. None otherwise. The last name
// may be one that does not exist yet.
std::optional<std::string> ResolveInside(const std::string& root, const std::vector<std::string>& names);

// root + name is a symbolic link (to anywhere, or to nothing).
bool IsLinkInside(const std::string& root, const std::string& name);

}  // namespace desktop
