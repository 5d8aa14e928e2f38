// SPDX-License-Identifier: GPL-3.0-or-later
// The BIOS chip read and written with flashrom. Every read is done twice and compared; a write
// first reads the chip again and goes ahead only while it still holds the image the new one
// was made from, and is read back afterwards (flashrom's own verify can pass while the chip
// keeps its old contents, as its dummy programmer shows when its file cannot be saved).
// The computer's own chip (programmer "internal") needs root: without it, flashrom runs
// through pkexec and the package's helper, which takes no path and no programmer from us.
// Plain C++ and POSIX.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace flash {

// The programmer string for tests and scripts, taking the place of the setting.
inline constexpr const char* kProgrammerVariable = "QUINTREL_FLASHROM_PROGRAMMER";
// The flashrom program itself (tests).
inline constexpr const char* kProgramVariable = "QUINTREL_FLASHROM";
inline constexpr const char* kDefaultProgrammer = "internal";
// The package's helper that pkexec starts (see packaging/quintrel-flashrom).
inline constexpr const char* kHelperPath = "/usr/libexec/quintrel/quintrel-flashrom";

enum class Failure {
    None,
    Missing,        // no flashrom program
    HelperMissing,  // not root, and pkexec or the package's helper is not installed
    Refused,        // the password dialog was dismissed, or the password refused
    NotAllowed,     // polkit does not allow this user
    NoProgrammer,   // flashrom does not know the programmer or cannot open it
    NoBoard,        // the internal programmer does not know this board or chipset
    NoChip,         // no flash chip found, or several chips match
    Unsteady,       // two reads of the chip differ
    WrongSize,      // the new image is not the chip's size
    Changed,        // the chip no longer holds the image the new one was made from
    NotWritten,     // after the write the chip still holds the old image
    Damaged,        // after the write the chip holds neither the old nor the new image
    Failed,         // flashrom failed otherwise
};

struct Options {
    std::string programmer = kDefaultProgrammer;
    std::string program;  // the flashrom to run; empty: found as FindFlashrom() does
};

// The programmer from QUINTREL_FLASHROM_PROGRAMMER, else `setting`, else "internal".
Options OptionsFor(const std::string& setting = "");

// $QUINTREL_FLASHROM when set (as it stands), else "flashrom" in PATH, then /usr/sbin and
// /sbin (a user's PATH on Debian has no sbin); empty when there is none.
std::string FindFlashrom();

struct Outcome {
    Failure failure = Failure::None;
    std::vector<std::uint8_t> image;  // ReadChip: what the chip holds
    std::string chip;                 // as flashrom names it: "ST M25P10 (128 kB)"
    std::string log;                  // flashrom's last lines
    bool Ok() const { return failure == Failure::None; }
};

// Reads the chip twice; the image only when both reads agree.
Outcome ReadChip(const Options& options);

// One read: whether the chip still holds `expected` and is of `image`'s size (Changed,
// WrongSize), and the chip's name for the question before a write.
Outcome CheckChip(const Options& options, const std::vector<std::uint8_t>& expected,
                  const std::vector<std::uint8_t>& image);

// Writes `image` when the chip still holds `expected` and is of its size, then reads the chip
// back. A refusal before the write (Changed, WrongSize, or any failure of that read) leaves
// the chip as it was.
Outcome WriteChip(const Options& options, const std::vector<std::uint8_t>& expected,
                  const std::vector<std::uint8_t>& image);

// One English line for each failure.
const char* FailureText(Failure failure);

// The flashrom command that writes `file` back with the same programmer.
std::string RestoreCommand(const Options& options, const std::string& file);

// At most the last `count` non-empty lines of `text`.
std::string LastLines(const std::string& text, int count);

}  // namespace flash
