// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's trash (the freedesktop trash): what the library deletes goes there.
#pragma once

#include <functional>
#include <string>

#include "desktop/trash_folder.h"

namespace desktop {

// Moves the file, folder or link at the Linux path (a link itself, never what it points to)
// into the trash of its file system. False where there is no trash for it (another file
// system without a trash folder) or the move failed; the entry then stays where it was.
bool MoveToTrash(const std::string& path);

// The same, telling why the trash could not take it (see trash_folder.h).
TrashOutcome MoveToTrashTelling(const std::string& path);

// Tests: the handler stands in for the trash (for a file system that has none); an empty
// one restores the real trash.
void SetTrashHandler(std::function<bool(const std::string&)> handler);

}  // namespace desktop
