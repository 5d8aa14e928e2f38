// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/folder_name.h"

namespace library {

bool IsPlainFolderName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    // Blanks alone name nothing a user can tell apart; a leading dot hides the folder here.
    if (name.find_first_not_of(' ') == std::string::npos || name.front() == '.') return false;
    // ':' covers drives ("C:", "a:x") and is no part of a file name on a FAT floppy either.
    return name.find_first_of("/\\:") == std::string::npos;
}

}  // namespace library
