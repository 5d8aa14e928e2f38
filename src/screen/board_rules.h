// SPDX-License-Identifier: GPL-3.0-or-later
// How a board puts its logo on the screen, as measured by booting the firmware in emulators
// (docs/boot-screen.md): where the logo stands and which colour each of its codes shows.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace screen {

struct BoardRules {
    std::string board;  // what the rules were measured on; "common" without a known image

    // EPA 1.0, drawn in the 80×25 text mode of 9×16 character cells.
    int textColumn = 60;  // the logo's first cell column and row
    int textRow = 1;
    // The logo's cells take the characters 80h upwards in row order; where these end, the
    // rest take 00h upwards without 10h and 11h (never in the line-drawing range).
    int highCells = 128;
    // The characters whose 9th pixel column repeats the 8th (a VGA card's line-drawing range
    // ends at DFh). Every other character's 9th column, and the rows 14 and 15 below the
    // 14-row glyph, show the cell's background.
    int lineDrawingFirst = 0xC0;
    // With blinking on (as the BIOS leaves it), attribute bit 7 blinks the character and the
    // background takes only the low three bits.
    bool blink = true;

    // EPA 2.0 (AWBM), drawn in the 640×480 16-colour mode from x, y at the file's own size,
    // cut at the screen's right edge and above its last text row (y = 464); the file's palette
    // replaces the screen's first 16 colours, the POST text's as well. Every file is read as
    // the 16-colour layout: a 256-colour one shows its bytes as planes, in the VGA's colours.
    int awbmX = 480;
    int awbmY = 16;
    int awbmBottom = 464;
    // The palette entry each pixel code shows (code 6 shows entry 4 on most boards measured).
    std::array<int, 16> awbmEntry = {0, 1, 2, 3, 4, 5, 4, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    // Codes that show white whatever the palette says (15 on most boards measured).
    std::array<bool, 16> awbmWhite = {false, false, false, false, false, false, false, false,
                                      false, false, false, false, false, false, false, true};
};

// What every board measured does: used without a BIOS image or for an unknown one.
BoardRules CommonRules();

// The rules of the board whose BIOS image is `image`: a measured board is known by the BIOS
// identification text in one of its modules; any other image gives the common rules.
BoardRules RulesForBios(const std::vector<std::uint8_t>& image);
// The same for the image in the file at `path`; the common rules when there is none to read.
BoardRules RulesForBiosFile(const std::string& path);

}  // namespace screen
