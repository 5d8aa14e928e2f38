// SPDX-License-Identifier: GPL-3.0-or-later
// The help pages beside the program ("index" + language + ".html") and the part of them each
// window's F1 opens.
#pragma once

#include <string>

namespace shell {

enum class HelpSection { Whole, MainWindow, Editor, Drawing };

// The page for the language (Polish or English; every other language reads the English one),
// as a file address, at the section's anchor.
std::string HelpPageAddress(const std::string& langCode, HelpSection section = HelpSection::Whole);

}  // namespace shell
