// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/bios_detection.h"

#include "desktop/registry.h"
#include "desktop/system_info.h"

namespace setup {

namespace {

// Decides from a text whether the machine has an Award BIOS. DetectBios picks the source by
// Windows family and passes the text to the matching Identify function, which trims it and
// searches what is left. An unhandled family, or a missing key or value, gives an empty text with
// award false.
constexpr std::size_t kRegistryBuffer = 260;

// The longest prefix of at most `limit` bytes that ends on a character boundary.
std::string CutUtf8(const std::string& text, std::size_t limit) {
    if (text.size() <= limit) return text;
    // If a two-byte character starts at 258 and the limit is 259, text[259] is a continuation
    // byte, so the cut moves back to 258.
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

}  // namespace

BiosIdentification IdentifyFromMemoryText(const std::string& text) {
    BiosIdentification id;
    // Without a NUL, find gives npos and substr keeps the whole text.
    id.text = text.substr(0, text.find('\0'));
    id.award = id.text.find("Award") != std::string::npos;
    return id;
}

BiosIdentification IdentifyFromRegistryValue(const std::string& value) {
    BiosIdentification id;
    // One byte of the buffer is left for the terminator; an "Award" beyond the cut is not found.
    id.text = CutUtf8(value.substr(0, value.find('\0')), kRegistryBuffer - 1);
    id.award = id.text.find("Award") != std::string::npos || id.text.find("AWARD") != std::string::npos;
    return id;
}

BiosIdentification DetectBios(int windowsFamily) {
    if (windowsFamily == kFamilyWindows98) return IdentifyFromMemoryText(desktop::BiosMemoryText());
    if (windowsFamily == kFamilyWindowsNt) {
        desktop::Registry reg(desktop::RegistryRoot::LocalMachine);
        if (!reg.OpenKeyReadOnly("HARDWARE\\DESCRIPTION\\System")) return {};
        const bool has = reg.ValueExists("SystemBiosVersion");
        const std::string value = has ? reg.ReadString("SystemBiosVersion") : std::string();
        reg.CloseKey();
        if (!has) return {};
        return IdentifyFromRegistryValue(value);
    }
    return {};
}

}  // namespace setup
