// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/trash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <sys/stat.h>

#include "desktop/paths.h"

namespace desktop {

namespace {

std::function<bool(const std::string&)> g_trashHandler;

bool SameDevice(const std::string& a, const std::string& b) {
    struct stat first {
    }, second{};
    return lstat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev;
}

}  // namespace

bool MoveToTrash(const std::string& path) {
    if (g_trashHandler) return g_trashHandler(path);
    // The home trash, made if it is missing: where it cannot be made, the toolkit falls back
    // to a trash of its own choosing, which may be a folder relative to the current one.
    const std::string trash = XdgFolder("XDG_DATA_HOME", ".local/share") + "/Trash";
    const QString files = QString::fromStdString(trash + "/files");
    QDir dir;
    if (!dir.mkpath(files) || !dir.mkpath(QString::fromStdString(trash + "/info"))) return false;
    QFile::setPermissions(QString::fromStdString(trash),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Another disk has no trash here (a rename cannot reach it): the caller decides.
    if (!SameDevice(path, trash + "/files")) return false;
    QString inTrash;
    if (!QFile::moveToTrash(QString::fromStdString(path), &inTrash)) return false;
    if (QFileInfo(inTrash).absolutePath() == QFileInfo(files).absoluteFilePath()) return true;
    // Anywhere else it does not count as trashed: it goes back where it was.
    QFile::rename(inTrash, QString::fromStdString(path));
    return false;
}

void SetTrashHandler(std::function<bool(const std::string&)> handler) { g_trashHandler = std::move(handler); }

}  // namespace desktop
