// SPDX-License-Identifier: GPL-3.0-or-later
// quintrel-logo read and write: the BIOS chip read into a file and a new image written to it,
// through flashrom.
#pragma once

#include <string>
#include <vector>

#include "cli/output.h"

namespace cli {

// `read -o FILE [--programmer P]`: the chip read twice and, when both reads agree, written
// to FILE.
int ReadBios(const std::vector<std::string>& args, Output& out, Output& err);

// `write NEW --expect OLD --yes [--programmer P]`: NEW written only when it is a whole Award
// image of OLD's size, the chip still holds OLD and --yes is given; read back afterwards.
int WriteBios(const std::vector<std::string>& args, Output& out, Output& err);

}  // namespace cli
