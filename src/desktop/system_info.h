// The system the program believes it runs on: the NT family, version 5.0.
#pragma once

#include <string>

namespace desktop {

constexpr unsigned VER_PLATFORM_WIN32s = 0;
constexpr unsigned VER_PLATFORM_WIN32_WINDOWS = 1;   // 95, 98, Me
constexpr unsigned VER_PLATFORM_WIN32_NT = 2;

struct OSVERSIONINFO {
    unsigned dwMajorVersion = 5;
    unsigned dwMinorVersion = 0;
    unsigned dwBuildNumber = 2195;
    unsigned dwPlatformId = VER_PLATFORM_WIN32_NT;
};

OSVERSIONINFO GetVersionExA();

// The family from the version: 3 when the major version is below 4; then 32 (Win32s),
// 98 (95/98/Me) or 2000 (NT) by platform; any other platform keeps 0 or 3.
int FamilyOf(const OSVERSIONINFO& info);
int WindowsFamily();   // FamilyOf(GetVersionExA()): 2000 here

// The zero-terminated BIOS identification text at 0xFE061, at most 99 bytes, bytes above 127
// taken as Latin-1; empty where the memory cannot be read.
std::string BiosMemoryText();
// The same from a given memory device or file (BiosMemoryText reads /dev/mem).
std::string ReadBiosMemoryText(const std::string& device);

// Tests: another system.
void SetVersionInfo(const OSVERSIONINFO& info);
void SetWindowsFamily(int family);          // 32, 98, 2000, 3 or 0: a version that gives it
void SetBiosMemoryText(const std::string& text);
void ResetSystemInfo();                     // the real system again

}  // namespace desktop
