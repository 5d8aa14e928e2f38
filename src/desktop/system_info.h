// SPDX-License-Identifier: GPL-3.0-or-later
// The system the program believes it runs on: the NT family, version 5.0.
#pragma once

#include <string>

namespace desktop {

constexpr unsigned kPlatformWin32s = 0;
constexpr unsigned kPlatformWindows9x = 1;  // 95, 98, Me
constexpr unsigned kPlatformWindowsNt = 2;

struct SystemVersion {
    unsigned majorVersion = 5;
    unsigned minorVersion = 0;
    unsigned buildNumber = 2195;
    unsigned platform = kPlatformWindowsNt;
};

SystemVersion CurrentSystemVersion();

// The family from the version: 3 when the major version is below 4; then 32 (Win32s),
// 98 (95/98/Me) or 2000 (NT) by platform; any other platform keeps 0 or 3.
int FamilyOf(const SystemVersion& info);
int WindowsFamily();  // FamilyOf(CurrentSystemVersion()): 2000 here

// The zero-terminated BIOS identification text at 0xFE061, at most 99 bytes, bytes above 127
// taken as Latin-1; empty where the memory cannot be read.
std::string BiosMemoryText();
// The same from a given memory device or file (BiosMemoryText reads /dev/mem).
std::string ReadBiosMemoryText(const std::string& device);

// Tests: another system.
void SetSystemVersion(const SystemVersion& info);
void SetWindowsFamily(int family);  // 32, 98, 2000, 3 or 0: a version that gives it
void SetBiosMemoryText(const std::string& text);
void ResetSystemInfo();  // the real system again

}  // namespace desktop
