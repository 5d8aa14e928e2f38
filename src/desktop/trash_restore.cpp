// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/trash_restore.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

#include "desktop/paths.h"
#include "desktop/trash_folder.h"
#include "files/file_io.h"

namespace desktop {

namespace {

constexpr std::size_t kInfoLimit = 64 * 1024;

std::string HomeTrash() { return HomeTrashFolder(); }

struct TrashInfo {
    std::string path;  // decoded, absolute
};

// The [Trash Info] group's Path and DeletionDate; none for a file that is not one.
std::optional<TrashInfo> ReadTrashInfo(const std::string& infoFile) {
    std::vector<std::uint8_t> bytes;
    std::uint64_t length = 0;
    if (files::ReadRegularFile(infoFile, kInfoLimit, bytes, length) != files::ReadError::None) return std::nullopt;
    const QStringList lines =
        QString::fromUtf8(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()))
            .split(u'\n');
    if (lines.isEmpty() || lines.front().trimmed() != "[Trash Info]") return std::nullopt;
    TrashInfo info;
    for (const QString& line : lines) {
        if (line.startsWith("Path="))
            info.path = QUrl::fromPercentEncoding(line.mid(5).trimmed().toUtf8()).toStdString();
    }
    if (info.path.empty() || info.path.front() != '/') return std::nullopt;
    return info;
}

std::string Absolute(const std::string& path) {
    return QFileInfo(QString::fromStdString(path)).absoluteFilePath().toStdString();
}

bool Present(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

}  // namespace

bool PutBackFromTrash(const std::string& entry, const std::string& originalPath) {
    // One plain name inside the trash.
    if (entry.empty() || entry == "." || entry == ".." || entry.find('/') != std::string::npos) return false;
    const std::string trash = HomeTrash();
    if (trash.empty()) return false;
    const std::string infoFile = trash + "/info/" + entry + ".trashinfo";
    const std::string inTrash = trash + "/files/" + entry;
    const auto info = ReadTrashInfo(infoFile);
    const std::string target = Absolute(originalPath);
    if (!info || info->path != target || !Present(inTrash) || Present(target)) return false;
    if (!QFileInfo(QFileInfo(QString::fromStdString(target)).absolutePath()).isDir()) return false;
    // A rename within the one file system (the entry came from there) that never replaces
    // what was made there meanwhile; a file system without that kind of rename gets a plain
    // one after the check above.
    if (renameat2(AT_FDCWD, inTrash.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0) {
        if (errno != EINVAL || std::rename(inTrash.c_str(), target.c_str()) != 0) return false;
    }
    std::remove(infoFile.c_str());
    return true;
}

}  // namespace desktop
