// SPDX-License-Identifier: GPL-3.0-or-later
// The picture of a BIOS start-up text screen that the boot-screen preview shows beside the logo.
#pragma once

#include <QImage>

namespace library {

constexpr int kBiosScreenWidth = 364;
constexpr int kBiosScreenHeight = 324;

// 364×324, 24-bit colour: light text on black, drawn by the program.
QImage DrawBiosScreen();

}  // namespace library
