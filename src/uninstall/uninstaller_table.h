// SPDX-License-Identifier: GPL-3.0-or-later
// The uninstaller's language table (uninstall.<language>.lang), line numbers from 1.
#pragma once

namespace uninstall {

constexpr int kUninstallerTableLines = 6;
constexpr int kUninstallerTableBuffer = 100;

constexpr int kLineUninstall = 1;
constexpr int kLineCancel = 2;
constexpr int kLineWhatGoes = 3;
constexpr int kLineExit = 4;
constexpr int kLineDeleteFolder = 5;
constexpr int kLineHoldsLogos = 6;

}  // namespace uninstall
