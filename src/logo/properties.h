// SPDX-License-Identifier: GPL-3.0-or-later
// The texts that the EPA readers give the editor's file-property labels.
#pragma once

#include <string>

#include "logo/format_sink.h"

namespace logo {

struct PropertyTexts {
    std::string height;  // "Height : 126 pixels"
    std::string width;   // "Width : 136 pixels"
    std::string size;    // "Size : 2367 bytes"
    std::string colors;  // "Number of Colors : 16"
};

inline std::string HeightText(long long pixels) { return "Height : " + std::to_string(pixels) + " pixels"; }
inline std::string WidthText(long long pixels) { return "Width : " + std::to_string(pixels) + " pixels"; }
inline std::string SizeText(long long bytes) { return "Size : " + std::to_string(bytes) + " bytes"; }
inline std::string ColorsText(int colors = 16) { return "Number of Colors : " + std::to_string(colors); }

// The kind label's texts, which the callers of the readers set.
inline constexpr const char* kTypeEpa1Text = "Type : EPA 1.0";
inline constexpr const char* kTypeEpa2Text = "Type :EPA 2.0 (LAY)";

}  // namespace logo
