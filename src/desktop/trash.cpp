// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/trash.h"

namespace desktop {

namespace {

std::function<bool(const std::string&)> g_trashHandler;

}  // namespace

bool MoveToTrash(const std::string& path) { return MoveToTrashTelling(path).Trashed(); }

TrashOutcome MoveToTrashTelling(const std::string& path) {
    if (g_trashHandler) {
        TrashOutcome out;
        if (!g_trashHandler(path)) out.fault = TrashFault::NoTrash;
        return out;
    }
    return TrashEntry(path);
}

void SetTrashHandler(std::function<bool(const std::string&)> handler) { g_trashHandler = std::move(handler); }

}  // namespace desktop
