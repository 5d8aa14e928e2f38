// SPDX-License-Identifier: GPL-3.0-or-later
// Which BIOS the machine has, as the first run of the wizard finds out.
#pragma once

#include <string>

namespace setup {

constexpr int kFamilyWin32s = 32;
constexpr int kFamilyWindows98 = 98;
constexpr int kFamilyWindowsNt = 2000;

struct BiosIdentification {
    std::string text;  // what the BIOS-check screen shows
    bool award = false;
};

// Detection for a Windows family: 98 reads the identification text in the BIOS's memory,
// 2000 the value SystemBiosVersion of HKEY_LOCAL_MACHINE\HARDWARE\DESCRIPTION\System; any
// other family detects nothing.
BiosIdentification DetectBios(int windowsFamily);

// The rules themselves, on a given text.
// The 95/98/Me family: the memory text, only "Award" as written counts.
BiosIdentification IdentifyFromMemoryText(const std::string& text);
// The NT family: the registry value as read into a 260-byte buffer (its first string, at
// most 259 bytes, never cut inside a UTF-8 sequence); "Award" or "AWARD" counts.
BiosIdentification IdentifyFromRegistryValue(const std::string& value);

}  // namespace setup
