// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/system_info.h"

#include <fcntl.h>
#include <unistd.h>
#include <optional>

namespace desktop {

namespace {

std::optional<SystemVersion> g_version;
std::optional<std::string> g_biosMemory;

constexpr off_t kBiosTextAddress = 0xFE061;
constexpr std::size_t kBiosTextBuffer = 100;

}  // namespace

SystemVersion CurrentSystemVersion() { return g_version.value_or(SystemVersion{}); }

int FamilyOf(const SystemVersion& info) {
    int family = 0;
    if (info.majorVersion < 4) family = 3;
    switch (info.platform) {
        case kPlatformWin32s:
            family = 32;
            break;
        case kPlatformWindows9x:
            family = 98;
            break;
        case kPlatformWindowsNt:
            family = 2000;
            break;
        default:
            break;
    }
    return family;
}

int WindowsFamily() { return FamilyOf(CurrentSystemVersion()); }

std::string ReadBiosMemoryText(const std::string& device) {
    const int fd = open(device.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    char buffer[kBiosTextBuffer] = {};
    const ssize_t n = pread(fd, buffer, kBiosTextBuffer - 1, kBiosTextAddress);
    close(fd);
    std::string text;
    for (ssize_t i = 0; i < n && buffer[i] != '\0'; ++i) {
        const auto c = static_cast<unsigned char>(buffer[i]);
        if (c < 0x80) {
            text += static_cast<char>(c);
        } else {
            text += static_cast<char>(0xC0 | (c >> 6));
            text += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return text;
}

std::string BiosMemoryText() { return g_biosMemory ? *g_biosMemory : ReadBiosMemoryText("/dev/mem"); }

void SetSystemVersion(const SystemVersion& info) { g_version = info; }

void SetWindowsFamily(int family) {
    switch (family) {
        case 32:
            g_version = SystemVersion{3, 10, 0, kPlatformWin32s};
            break;
        case 98:
            g_version = SystemVersion{4, 10, 1998, kPlatformWindows9x};
            break;
        case 2000:
            g_version = SystemVersion{5, 0, 2195, kPlatformWindowsNt};
            break;
        case 3:
            g_version = SystemVersion{3, 51, 0, 99};
            break;
        default:
            g_version = SystemVersion{4, 0, 0, 99};
            break;
    }
}

void SetBiosMemoryText(const std::string& text) { g_biosMemory = text; }

void ResetSystemInfo() {
    g_version.reset();
    g_biosMemory.reset();
}

}  // namespace desktop
