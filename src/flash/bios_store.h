// SPDX-License-Identifier: GPL-3.0-or-later
// A BIOS image read from the chip or opened from a file, taken in: it becomes the read-out
// image that "Accept into BIOS image" works on, a backup copy of it is kept that nothing ever
// overwrites, and the BIOS's own logo goes into the library as a logo of its own. Plain C++;
// the caller gives the paths.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace flash {

struct StorePaths {
    std::string readOutImage;  // replaced whole
    std::string backupFolder;  // made when missing
    std::string logoFolder;    // a library folder; empty: the logo goes nowhere
};

struct StoredImage {
    bool ok = false;
    std::string error;        // English, one line; empty when ok
    bool notAnImage = false;  // refused as no Award image (else a file could not be written)
    std::string epaKind;      // "1" EPA 1.0, "2" EPA 2.0; empty when the image holds no logo
    std::string backupPath;   // BOARD-DATE.bin, or BOARD-DATE-2.bin, ... when that is taken
    std::string logoPath;     // BOARD.epa or BOARD.lay (-2, ... when taken); empty without a logo
};

// `image` must be an Award image whose logo modules can be read; nothing is written otherwise.
// `board` names the backup and the logo (made safe as a file name); `date` is YYYY-MM-DD.
StoredImage StoreBiosImage(const std::vector<std::uint8_t>& image, const StorePaths& paths, const std::string& board,
                           const std::string& date);

// A backup of `image` in `folder`: a file there that holds it byte for byte, else a new
// BOARD-DATE.bin (BOARD-DATE-2.bin, ... when taken); empty when it cannot be written.
std::string KeepBackup(const std::vector<std::uint8_t>& image, const std::string& folder, const std::string& board,
                       const std::string& date);

// The board as the firmware folder (/sys/class/dmi/id) names it: "VENDOR NAME"; empty when
// it does not.
std::string BoardName(const std::string& firmwareFolder);

// The board's name as a file name: letters, digits and ". _ -", at most 60; "bios" when empty.
std::string BoardFileName(const std::string& board);

}  // namespace flash
