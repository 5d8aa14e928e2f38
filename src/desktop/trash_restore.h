// SPDX-License-Identifier: GPL-3.0-or-later
// Putting back what went to the desktop's home trash (its name there is the file name of
// TrashOutcome::inTrash): the entry's .trashinfo names the place it came from, and the caller
// says where it expects it to go, so that an info file changed since can never send an entry
// anywhere else.
#pragma once

#include <string>

namespace desktop {

// Moves the entry of the home trash back to `originalPath` and drops its info file. Refused
// (false, nothing changed) when the info file names another place, something is at that
// place again, its folder is gone, or the entry is no longer in the trash.
bool PutBackFromTrash(const std::string& entry, const std::string& originalPath);

}  // namespace desktop
