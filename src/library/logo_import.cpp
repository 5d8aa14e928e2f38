// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/logo_import.h"

#include <QFile>
#include <QFileInfo>

#include <vector>

#include "desktop/file_operations.h"
#include "desktop/paths.h"
#include "files/file_io.h"
#include "library/library_files.h"
#include "logo/epa1.h"
#include "logo/epa2.h"
#include "shell/outside_pictures.h"
#include "shell/program_state.h"

namespace library {

namespace {

constexpr std::size_t kLogoLimit = 1u << 20;  // far above either format's size
constexpr int kMostTries = 10000;

std::vector<std::uint8_t> Encode(const logo::Picture& picture, logo::LogoFormat kind) {
    return kind == logo::LogoFormat::Epa1 ? logo::EncodeEpa1(picture).bytes : logo::EncodeEpa2(picture);
}

}  // namespace

std::string ImportedName(const std::string& source, logo::LogoFormat kind, int n) {
    const QFileInfo file(QFile::decodeName(source.c_str()));
    const std::string stem = file.completeBaseName().toStdString();
    // An extension the library lists for the kind stays as it is (the search is case-blind).
    const QString suffix = file.suffix().toLower();
    const bool listed = suffix == "epa" || (kind == logo::LogoFormat::Epa2 && suffix == "lay");
    const std::string extension = listed                           ? "." + file.suffix().toStdString()
                                  : kind == logo::LogoFormat::Epa1 ? ".epa"
                                                                   : ".lay";
    return (n <= 1 ? stem : stem + "-" + std::to_string(n)) + extension;
}

ImportResult ImportLogoFile(const std::string& root, const std::string& folder, const std::string& source,
                            logo::LogoFormat kind, Sources sources) {
    ImportResult result;
    result.kind = kind;
    if (kind != logo::LogoFormat::Epa1 && kind != logo::LogoFormat::Epa2) return result;
    const logo::LogoFormat held = logo::FileKind(source);
    if (held == logo::LogoFormat::Epa1 || held == logo::LogoFormat::Epa2) result.from = held;
    if (result.from == logo::LogoFormat::None && sources == Sources::LogosOnly) return result;

    std::vector<std::uint8_t> bytes;
    if (result.from == kind) {
        // A logo of the BIOS's format goes as it is, byte for byte.
        std::uint64_t length = 0;
        if (files::ReadRegularFile(source, kLogoLimit, bytes, length) != files::ReadError::None ||
            bytes.size() != length)
            bytes.clear();
    } else {
        const shell::OutsidePicture opened =
            shell::ReadOutsidePicture(source, shell::PictureFitFor(shell::EpaKindText(kind)));
        if (opened.picture) bytes = Encode(*opened.picture, kind);
    }
    if (bytes.empty()) {
        result.outcome = Imported::Unreadable;
        return result;
    }
    result.outcome = Imported::NotWritten;
    // NAME, then NAME-2, NAME-3, ...: a file already there (in any letter case) stays.
    for (int n = 1; n < kMostTries; ++n) {
        const std::string name = ImportedName(source, kind, n);
        // A name or a folder that leads out of the library takes nothing.
        const std::string target = LibraryLogoPath(root, folder, name);
        if (target.empty()) break;
        if (desktop::FileExists(target)) continue;
        const files::WriteError error = files::ReplaceFile(desktop::MapPath(target), bytes, {.noReplace = true});
        if (error == files::WriteError::Exists) continue;
        if (error == files::WriteError::None) {
            result.outcome = Imported::Added;
            result.name = name;
        }
        break;
    }
    return result;
}

}  // namespace library
