// SPDX-License-Identifier: GPL-3.0-or-later
// What the library accepts as the name of a new folder.
#pragma once

#include <string>

namespace library {

// One plain name: not empty or blanks only, not "." or ".." or hidden (a leading dot), no
// path separator and no drive ("C:").
bool IsPlainFolderName(const std::string& name);

}  // namespace library
