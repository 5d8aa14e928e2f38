// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's language table (editor.<language>.lang), line numbers from 1. The logo
// readers and writers show some of its lines through their sink, so the numbers live here.
#pragma once

namespace logo {

constexpr int kEditorTableLines = 20;
constexpr int kEditorTableBuffer = 60;

constexpr int kLineNew = 1;
constexpr int kLineOpen = 2;
constexpr int kLineSave = 3;
constexpr int kLineMainWindow = 4;
constexpr int kLineSaveAs = 5;
constexpr int kLineNewIn = 6;  // the new-picture template in the picture program
constexpr int kLineType = 7;   // the property labels' leading texts
constexpr int kLineHeight = 8;
constexpr int kLineWidth = 9;
constexpr int kLineSize = 10;
constexpr int kLineColors = 11;
constexpr int kLineTooManyBits = 12;   // a BMP of more than 4 bits per pixel
constexpr int kLineTooLarge = 13;      // a BMP larger than the logo
constexpr int kLineEpa1Refused = 14;   // an EPA 1.0 file the reader refuses
constexpr int kLineUnknownKind = 15;   // a file of no known kind
constexpr int kLineWriteFailed = 16;   // a logo file that could not be written
constexpr int kLineChangedToFit = 17;  // a logo opened in other colours or larger than a logo

}  // namespace logo
