// SPDX-License-Identifier: GPL-3.0-or-later
// quintrel-logo preview: a PNG picture of the boot screen as the board shows the logo.
#pragma once

#include <string>
#include <vector>

#include "cli/output.h"

namespace cli {

// preview LOGO [--bios IMAGE] -o SCREEN.png; the arguments after "preview".
int Preview(const std::vector<std::string>& args, Output& out, Output& err);

}  // namespace cli
