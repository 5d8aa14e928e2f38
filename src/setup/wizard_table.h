// SPDX-License-Identifier: GPL-3.0-or-later
// The setup wizard's language table (config.<language>.lang), line numbers from 1. Some
// lines are button captions that the wizard also compares to learn which step it is in.
#pragma once

namespace setup {

constexpr int kWizardTableLines = 28;

constexpr int kLineUnknownLogo = 1;  // TEST.EPA of no known kind: setup ends
constexpr int kLineReadBack = 2;     // the BIOS and its logo are read back
constexpr int kLineNoReadOut = 3;
constexpr int kLinePleaseWait = 4;  // the floppy is being made
constexpr int kLineFloppyForReadOut = 5;
constexpr int kLineNotAward = 6;
constexpr int kLineBiosCheck = 7;
constexpr int kLineBiosCallsItself = 8;
constexpr int kLineAwardOnly = 9;
constexpr int kLineWelcome = 10;
constexpr int kLineAwardAssumed = 11;
constexpr int kLineWelcomeBack = 12;
constexpr int kLineReadOutReady = 13;
constexpr int kLineFinishRestarts = 14;
constexpr int kLineFinish = 15;  // caption
constexpr int kLineExit = 16;    // caption
constexpr int kLineNext = 17;    // caption
constexpr int kLineForce = 18;   // caption
constexpr int kLineCheck = 19;   // caption
constexpr int kLineMakeReadOut = 20;
constexpr int kLineChooseFlashTool = 21;
constexpr int kLineFlashReady = 22;
constexpr int kLineMakeFlash = 23;
constexpr int kLineStartAgain = 24;
constexpr int kLineTitle = 25;
constexpr int kLineGoOn = 26;            // caption
constexpr int kLineNoFloppy = 27;        // boot.bat ended without making the floppy
constexpr int kLineLogoNotInImage = 28;  // TEST.EPA is not the logo inside bios.bin: a warning

}  // namespace setup
