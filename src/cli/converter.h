// SPDX-License-Identifier: GPL-3.0-or-later
// quintrel-logo: file kinds, logo properties and conversion between the logo formats.
#pragma once

#include <string>
#include <vector>

#include "cli/output.h"

namespace cli {

// Exit statuses.
constexpr int kExitOk = 0;
constexpr int kExitRefused = 1;  // the EPA 1.0 writer refused a picture
constexpr int kExitFailed = 2;   // unreadable input, a file that cannot be written, or a usage error

// Runs the tool on its arguments (without the program name); normal output goes to `out`,
// messages to `err`. Returns the exit status.
int Run(const std::vector<std::string>& args, Output& out, Output& err);

}  // namespace cli
