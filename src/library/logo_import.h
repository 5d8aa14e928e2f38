// SPDX-License-Identifier: GPL-3.0-or-later
// A file from outside joining a library folder: "Add logo" and drops. A logo is told by its
// content, not its name (AWARDEPA.BIN, AwardBmp.bmp, qdi.bmp), and is stored under its own
// name with an extension the library lists for the BIOS's format (.epa for EPA 1.0; .epa or
// .lay for EPA 2.0, .lay where it had another), with a number when that name is taken. A logo of the other format is
// converted to the BIOS's; nothing in the folder is ever replaced.
#pragma once

#include <string>

#include "logo/file_kind.h"

namespace library {

enum class Imported {
    Added,       // stored as `name`
    NotALogo,    // no logo (or, for pictures, no picture) in the file: nothing stored
    Unreadable,  // a logo or picture that could not be read: nothing stored
    NotWritten,  // the folder took nothing (no room, no such folder, outside the library)
};

struct ImportResult {
    Imported outcome = Imported::NotALogo;
    std::string name;                                // the file name in the folder
    logo::LogoFormat from = logo::LogoFormat::None;  // the logo format the file held; None: a picture
    logo::LogoFormat kind = logo::LogoFormat::None;  // the format it was stored in
    // A logo of the other format, stored converted.
    bool Converted() const { return outcome == Imported::Added && from != logo::LogoFormat::None && from != kind; }
};

// What the source may be: a logo file only ("Add logo"), or any picture, which is fitted to
// the logo format (drops).
enum class Sources { LogosOnly, AnyPicture };

// Stores the file at the Linux path `source` in library root + folder, as a logo of `kind`.
ImportResult ImportLogoFile(const std::string& root, const std::string& folder, const std::string& source,
                            logo::LogoFormat kind, Sources sources);

// The file name for a source: its name without the last extension, plus that extension when
// the library lists it for `kind`, else the extension of `kind`; the `n`th try (from 1) adds
// "-n" from the second on.
std::string ImportedName(const std::string& source, logo::LogoFormat kind, int n);

}  // namespace library
