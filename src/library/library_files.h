// SPDX-License-Identifier: GPL-3.0-or-later
// What the library finds on disk and what its deletes do there. Every path is the library
// root + folder (+ "\" + file) and is used only when it really lies inside the library folder
// (no separator or ".." in a name, no link that leads out). What is deleted goes to the
// desktop's trash; where the disk has none, the caller's question decides.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "desktop/trash_folder.h"
#include "logo/file_kind.h"

namespace library {

// The folders of the library: sub-folders (and links to folders) whose names are plain, in
// the order the directory search gives them.
std::vector<std::string> LibraryFolders(const std::string& root);

// The logo files of a folder, as the logo list shows them: the "*.epa" matches, then the
// "*.lay" matches, whose names are plain, whose paths lie inside the library and whose kind
// is `kind`. None for a folder that is not inside the library.
std::vector<std::string> LibraryLogos(const std::string& root, const std::string& folder, logo::LogoFormat kind);

// The program path of a logo of the library, when it lies inside; empty otherwise.
std::string LibraryLogoPath(const std::string& root, const std::string& folder, const std::string& file);

// Asked at most once per delete, when the trash cannot take what is to go (the Linux path and
// why): true deletes for good.
using ForGoodQuestion = std::function<bool(const std::string& path, const desktop::TrashOutcome& why)>;

enum class Removed { Trashed, Deleted, Kept };

// What went to the trash: the Linux path it came from and its name in the trash (empty when
// it could not be found there).
struct TrashedEntry {
    std::string original;
    std::string entry;
};

// One logo file of a folder. Kept when it is not inside the library or the answer was no.
// What goes to the trash is added to `trashed`, when given.
Removed RemoveLibraryLogo(const std::string& root, const std::string& folder, const std::string& file,
                          const ForGoodQuestion& forGood, std::vector<TrashedEntry>* trashed = nullptr);

// A folder: a link is removed as the link only; a real folder loses the logo files the list
// shows (of `kind`) and then itself once it is empty. Other files, and the folder holding
// them, stay. The library root is never removed.
Removed RemoveLibraryFolder(const std::string& root, const std::string& folder, logo::LogoFormat kind,
                            const ForGoodQuestion& forGood, std::vector<TrashedEntry>* trashed = nullptr);

// Puts back from the trash what a delete took, the last taken first, each only to the place
// it came from and never over something there now. The names of those that stay in the trash.
std::vector<std::string> PutBack(const std::vector<TrashedEntry>& trashed);

}  // namespace library
