// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/library_files.h"

#include <filesystem>
#include <optional>

#include "desktop/contained_path.h"
#include "desktop/file_operations.h"
#include "desktop/paths.h"
#include "desktop/trash.h"
#include "desktop/trash_restore.h"

namespace library {

namespace fs = std::filesystem;

namespace {

// Trashes the Linux path, or deletes it for good once the question allowed it. `asked` holds
// the answer once given, so one delete asks once.
Removed TrashOrDelete(const std::string& path, const ForGoodQuestion& forGood, std::optional<bool>& asked,
                      std::vector<TrashedEntry>* trashed) {
    const desktop::TrashOutcome outcome = desktop::MoveToTrashTelling(path);
    if (outcome.Trashed()) {
        // Its name in the trash, for a later Undo.
        if (trashed) trashed->push_back({path, fs::path(outcome.inTrash).filename().string()});
        return Removed::Trashed;
    }
    if (!asked) asked = forGood && forGood(path, outcome);
    if (!*asked) return Removed::Kept;
    std::error_code ec;
    // remove() takes a link itself, a file, or an empty folder; never what a link points to.
    return fs::remove(path, ec) ? Removed::Deleted : Removed::Kept;
}

}  // namespace

std::vector<std::string> LibraryFolders(const std::string& root) {
    std::vector<std::string> folders;
    desktop::FileSearch rec;
    if (desktop::StartFileSearch(root + "*", desktop::kAttrFolder, rec) == 0) {
        do {
            if ((rec.attributes & desktop::kAttrFolder) && desktop::IsPlainName(rec.name)) folders.push_back(rec.name);
        } while (desktop::ContinueFileSearch(rec) == 0);
    }
    desktop::EndFileSearch(rec);
    return folders;
}

std::vector<std::string> LibraryLogos(const std::string& root, const std::string& folder, logo::LogoFormat kind) {
    std::vector<std::string> logos;
    if (kind == logo::LogoFormat::None || !desktop::ResolveInside(root, {folder})) return logos;
    for (const char* pattern : {"*.epa", "*.lay"}) {
        desktop::FileSearch rec;
        if (desktop::StartFileSearch(root + folder + "\\" + pattern, desktop::kAttrAll, rec) == 0) {
            do {
                const auto path = desktop::ResolveInside(root, {folder, rec.name});
                if (path && logo::FileKind(*path) == kind) logos.push_back(rec.name);
            } while (desktop::ContinueFileSearch(rec) == 0);
        }
        desktop::EndFileSearch(rec);
    }
    return logos;
}

std::string LibraryLogoPath(const std::string& root, const std::string& folder, const std::string& file) {
    return desktop::ResolveInside(root, {folder, file}) ? root + folder + "\\" + file : std::string();
}

Removed RemoveLibraryLogo(const std::string& root, const std::string& folder, const std::string& file,
                          const ForGoodQuestion& forGood, std::vector<TrashedEntry>* trashed) {
    const auto path = desktop::ResolveInside(root, {folder, file});
    if (!path) return Removed::Kept;
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(*path, ec);
    // A plain file, or a link (within the library) that goes as the link.
    if (!fs::is_regular_file(status) && !fs::is_symlink(status)) return Removed::Kept;
    std::optional<bool> asked;
    return TrashOrDelete(*path, forGood, asked, trashed);
}

Removed RemoveLibraryFolder(const std::string& root, const std::string& folder, logo::LogoFormat kind,
                            const ForGoodQuestion& forGood, std::vector<TrashedEntry>* trashed) {
    if (!desktop::IsPlainName(folder)) return Removed::Kept;
    std::optional<bool> asked;
    if (desktop::IsLinkInside(root, folder))
        return TrashOrDelete(desktop::MapPath(root + folder), forGood, asked, trashed);
    const auto dir = desktop::ResolveInside(root, {folder});
    if (!dir) return Removed::Kept;
    Removed result = Removed::Kept;
    for (const std::string& file : LibraryLogos(root, folder, kind)) {
        const auto path = desktop::ResolveInside(root, {folder, file});
        if (!path) continue;
        result = TrashOrDelete(*path, forGood, asked, trashed);
        if (result == Removed::Kept && asked && !*asked) return Removed::Kept;
    }
    std::error_code ec;
    if (!fs::is_empty(*dir, ec) || ec) return result;
    return TrashOrDelete(*dir, forGood, asked, trashed);
}

std::vector<std::string> PutBack(const std::vector<TrashedEntry>& trashed) {
    std::vector<std::string> notPutBack;
    // The folder before the logos that were in it.
    for (auto it = trashed.rbegin(); it != trashed.rend(); ++it) {
        if (it->entry.empty() || !desktop::PutBackFromTrash(it->entry, it->original))
            notPutBack.push_back(fs::path(it->original).filename().string());
    }
    return notPutBack;
}

}  // namespace library
