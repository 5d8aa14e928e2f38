// SPDX-License-Identifier: GPL-3.0-or-later
// The language table of the BIOS chip's commands in the main window and the wizard
// (flashrom.<language>.lang), line numbers from 1. "%1" stands for a name or a reason.
#pragma once

#include "flash/flashrom.h"

namespace flash {

constexpr int kFlashromTableLines = 50;
constexpr int kFlashromTableBuffer = 300;

constexpr int kLineBiosChip = 1;  // caption
constexpr int kLineReadFromComputer = 2;
constexpr int kLineOpenImageFile = 3;
constexpr int kLineWriteToComputer = 4;
constexpr int kLineSaveImageAs = 5;
constexpr int kLineTakenIn = 6;
constexpr int kLineOwnLogo = 7;
constexpr int kLineCannotRead = 8;
constexpr int kLineNotAnImage = 9;
constexpr int kLineNoNewImage = 10;
constexpr int kLineWriteQuestion = 11;
constexpr int kLineBoard = 12;
constexpr int kLineChip = 13;
constexpr int kLineBackup = 14;
constexpr int kLineRisk = 15;
constexpr int kLineWritten = 16;
constexpr int kLineNotWritten = 17;
constexpr int kLineFlashromSaid = 18;
constexpr int kLineWayBack = 19;
constexpr int kLineBootBlock = 20;
constexpr int kLineSaved = 21;
constexpr int kLineCannotSave = 22;
// One line for each flash::Failure from Missing on, in its order.
constexpr int kLineFirstFailure = 23;
constexpr int kLineNothingWritten = 36;
// The wizard's third way on its BIOS screen.
constexpr int kLineWizardRead = 37;  // caption
constexpr int kLineWizardWasRead = 38;
constexpr int kLineWizardFinish = 39;
constexpr int kLineWizardCannotRead = 40;
// Plain Accept while the floppy holds NEWBIOS.BIN, which its batch file flashes first.
constexpr int kLineNewbiosWins = 41;
constexpr int kLineNewbiosSetAside = 42;
// The wizard's floppies: ready only with what their boot needs, and the restart only after
// the screen that says how the floppy is booted.
constexpr int kLineFloppyLacks = 43;
constexpr int kLinePutIntoTools = 44;
constexpr int kLineBootFromFloppy = 45;
constexpr int kLineFinishRestartsNow = 46;
constexpr int kLineNeedsDos = 47;
constexpr int kLineNeedsAwardFlash = 48;
constexpr int kLineDriveAIs = 49;  // the folder or device the floppies are made in
// After "Accept into BIOS image": the new image waits for the chip's Write.
constexpr int kLineNewImageReady = 50;

inline int FailureLine(Failure failure) {
    return kLineFirstFailure + static_cast<int>(failure) - static_cast<int>(Failure::Missing);
}

}  // namespace flash
