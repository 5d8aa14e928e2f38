/*
 * Moves a file to the system trash through Qt, unless a handler is set, which then gets the path
 * and decides the result.
 */
#include "platform/trash.h"

#include <QFile>
#include <QString>

namespace platform {

namespace {
std::function<bool(const std::string&)> g_trashHandler;
}  // namespace

bool MoveToTrash(const std::string& path) {
    if (g_trashHandler) return g_trashHandler(path);
    return QFile::moveToTrash(QString::fromStdString(path));
}

void SetTrashHandler(std::function<bool(const std::string&)> handler) { g_trashHandler = std::move(handler); }

}  // namespace platform
