// SPDX-License-Identifier: GPL-3.0-or-later
// "Accept into BIOS image": the selected logo put into the BIOS image that the read-back left
// in the toolset's folder, and the result written onto the flash floppy as the image its flash
// program writes, so that the floppy only flashes. Quintrel itself never flashes.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "shell/program_state.h"

namespace library {

// Paths in the program's own form: the read-out image under the program folder, the image
// that the flash floppy's batch file flashes when it is there.
using shell::kReadOutImage;
constexpr const char* kFlashImage = "a:\\NEWBIOS.BIN";
// The new image kept in the program folder too, for "Write to this computer's BIOS" and
// "Save BIOS image as...", and the folder of the backups of the images taken in.
constexpr const char* kNewImage = "dos\\newbios.bin";
using shell::kBackupFolder;

enum class BiosAcceptance {
    Written,
    NoReadOutImage,  // no BIOS image at the read-out path
    WrongFormat,     // the logo is not of the format the image's logo module holds
    Refused,         // the image cannot take the logo: `detail` says why
    NotWritten,      // the flash image could not be written (no floppy, write-protected)
};

struct BiosAcceptanceResult {
    BiosAcceptance outcome = BiosAcceptance::Refused;
    std::string detail;  // English, from the BIOS layer
    // Refused because the logo does not fit: the compressed bytes it takes, those there is
    // room for, and how its module is stored.
    bool doesNotFit = false;
    std::size_t packedBytes = 0;
    std::size_t roomBytes = 0;
    std::string method;
};

// Reads `logoFile` and `readOutImage`, writes the new image to `flashImage` (replacing any
// file there only once the new one is whole). The read-out image is never changed.
BiosAcceptanceResult PutLogoIntoBiosImage(const std::string& logoFile, const std::string& readOutImage,
                                          const std::string& flashImage);
// The same with the logo's bytes given (a logo fitted again for the room, not yet a file).
BiosAcceptanceResult PutLogoBytesIntoBiosImage(const std::vector<std::uint8_t>& logo, const std::string& readOutImage,
                                               const std::string& flashImage);

}  // namespace library
