// SPDX-License-Identifier: GPL-3.0-or-later
// A module written anew: its header as it was (name, type, attributes, level, extended
// headers) around new compressed data, with sizes, CRC and header checksum made good.
// Plain C++.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bios/module_scanner.h"

namespace bios {

// The module's bytes, or empty with `error` set when its header is not one this can rewrite.
std::vector<std::uint8_t> RewriteModule(const std::uint8_t* image, const Module& module,
                                        const std::vector<std::uint8_t>& packed,
                                        const std::vector<std::uint8_t>& original, std::string& error);

// The content bytes as `method` stores them: LH5-compressed for "-lh5-", as they are for
// "-lh0-"; empty with `error` set for any other method.
std::vector<std::uint8_t> Pack(const std::string& method, const std::vector<std::uint8_t>& original,
                               std::string& error);

}  // namespace bios
