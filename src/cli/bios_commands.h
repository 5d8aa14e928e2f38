// SPDX-License-Identifier: GPL-3.0-or-later
// quintrel-logo on BIOS images: listing their modules and extracting the logos they hold.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/output.h"

namespace cli {

// `info` on a file that is no logo: when it is a BIOS image (it holds LZH modules), lists the
// modules and the BIOS's logo format and gives the exit status; nothing otherwise.
std::optional<int> BiosInfo(const std::string& path, Output& out, Output& err);

// `extract BIOS.BIN -o DIR [--all]`.
int Extract(const std::vector<std::string>& args, Output& out, Output& err);

}  // namespace cli
