// SPDX-License-Identifier: GPL-3.0-or-later
// quintrel-logo replace: a logo put into a BIOS image, written as a new image.
#pragma once

#include <string>
#include <vector>

#include "cli/output.h"

namespace cli {

// `replace BIOS.BIN LOGO -o NEW.BIN`. Exit 0 when NEW.BIN was written; 1 when LOGO is not of
// the format the image's logo module holds; 2 for anything else, with nothing written.
int Replace(const std::vector<std::string>& args, Output& out, Output& err);

}  // namespace cli
