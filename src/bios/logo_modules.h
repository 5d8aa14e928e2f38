// SPDX-License-Identifier: GPL-3.0-or-later
// What a decompressed module holds: a logo is known by its bytes (the EPA 1.0 or AWBM kind
// test), never by the module's name, since makers name modules as they like.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bios/module_scanner.h"

namespace bios {

enum class Content {
    Epa1Logo,    // an EPA 1.0 file: the BIOS shows its logo in text mode
    Epa2Logo,    // an AWBM file narrower than a full screen: the BIOS shows EPA 2.0 logos
    FullScreen,  // an AWBM file of 640 pixels or wider: the full-screen start-up picture
    Other,       // code, fonts, tables, option ROMs
};

struct ModuleContent {
    Content kind = Content::Other;
    int width = 0;  // pixels (AWBM) or cells (EPA 1.0)
    int height = 0;
    int colors = 0;    // 16 or 256; 0 for Other
    std::string text;  // e.g. "EPA 1.0 logo, 17x6 cells", "not a logo"
    bool IsLogo() const { return kind != Content::Other; }
};

ModuleContent DescribeContent(const std::vector<std::uint8_t>& bytes);

// The logo format of the BIOS whose modules hold `contents`: "EPA 1.0" when one holds an EPA
// 1.0 logo, else "EPA 2.0" when one holds an AWBM logo, else empty.
std::string LogoFormat(const std::vector<ModuleContent>& contents);

// An offset in an image as hexadecimal digits, at least five ("13B4D").
std::string HexOffset(std::size_t offset);

// A module's stored name as a file name: the part after any DOS path, only letters, digits
// and ". _ - +" (anything else becomes "_"), no leading dot, "_" before a leading "-", at most
// 100 characters (a longer one cut before its extension); "module-OFFSET" (hexadecimal) when
// nothing is left.
std::string ModuleFileName(const std::string& stored, std::size_t offset);

}  // namespace bios
