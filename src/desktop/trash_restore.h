// SPDX-License-Identifier: GPL-3.0-or-later
// Putting back what went to the desktop's home trash: the entry's .trashinfo names the place
// it came from, and the caller says where it expects it to go, so that an info file changed
// since can never send an entry anywhere else.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace desktop {

// The names in the home trash of the entries trashed from the Linux path (those whose info
// file's Path is that path), sorted. Taken before and after a move to the trash, the new
// name is the entry just made: deletion dates count whole seconds only.
std::vector<std::string> TrashEntriesFrom(const std::string& originalPath);

// The one entry of `after` that is not in `before`; none otherwise.
std::optional<std::string> NewTrashEntry(const std::vector<std::string>& before, const std::vector<std::string>& after);

// Moves the entry of the home trash back to `originalPath` and drops its info file. Refused
// (false, nothing changed) when the info file names another place, something is at that
// place again, its folder is gone, or the entry is no longer in the trash.
bool PutBackFromTrash(const std::string& entry, const std::string& originalPath);

}  // namespace desktop
