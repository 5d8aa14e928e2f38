// SPDX-License-Identifier: GPL-3.0-or-later
// The messages table (messages.<language>.lang): the message window shows message n as line
// n + 1. The logo readers and writers report through some of them, so the numbers live here,
// below every window.
#pragma once

namespace logo {

constexpr int kMessagesTableLines = 18;
constexpr int kMessagesTableBuffer = 800;  // lines of at most 799 characters

constexpr int kMsgZoomInToDraw = 0;          // a click in the normal view
constexpr int kMsgCellTooManyColours = 2;    // EPA 1.0 writer: a cell with three or more colours
constexpr int kMsgCellBrightBackground = 3;  // EPA 1.0 writer: a cell without a dark colour
constexpr int kMsgWrongKind = 4;             // not a logo of the kind the BIOS uses
constexpr int kMsgLastFolder = 5;            // the last library folder stays
constexpr int kMsgBeforeAccept = 6;          // put the flash floppy in
constexpr int kMsgAccepted = 7;              // the logo is on the floppy
constexpr int kMsgBadFolderName = 8;
constexpr int kMsgAcceptFailed = 9;
constexpr int kMsgCannotOpen = 10;           // a file given to the editor cannot be opened
constexpr int kMsgNoTrash = 11;              // question: no trash on this disk, delete for good?
constexpr int kMsgPictureUnreadable = 12;    // a picture file that no image reader could open
constexpr int kMsgColorsReduced = 13;        // a BMP was saved with 16 of the picture's colours
constexpr int kMsgBiosImageWritten = 14;     // the logo is in a:\NEWBIOS.BIN
constexpr int kMsgNoReadOutImage = 15;       // no dos\bios.bin from the read-back
constexpr int kMsgBiosImageRefused = 16;     // the image cannot take the logo; the reason follows
constexpr int kMsgBiosImageNotWritten = 17;  // a:\NEWBIOS.BIN could not be written

}  // namespace logo
