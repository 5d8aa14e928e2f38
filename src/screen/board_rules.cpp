// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen/board_rules.h"

#include <algorithm>
#include <string_view>

#include "bios/decompression_budget.h"
#include "bios/module_scanner.h"
#include "files/file_io.h"

namespace screen {

namespace {

struct KnownBoard {
    std::string_view idText;  // part of the BIOS identification line the POST shows last
    std::string_view name;
    int textColumn;
    int textRow;
    int highCells;
    int awbmEntry6 = 4;  // the palette entry code 6 shows
    bool awbmWhite15 = true;
};

// The boards booted for docs/boot-screen.md whose rules differ from the common ones in
// something the picture shows.
constexpr KnownBoard kKnownBoards[] = {
    {"i430VX,UMC8669-2A59GH2BC", "i430VX board 2A59GH2B, Award 4.51PG", 60, 1, 128},
    {"i430FX-2A59CM4HC", "i430FX board 2A59CM4H, Award 4.51PG", 60, 1, 123},
    {"i440FX-<C-P6ND>C", "i440FX board P6ND, Award 4.51PG", 60, 0, 128},
    {"i430TX-ALI513-2A59II3AC", "i430TX board 2A59II3A, Award 4.51PG", 60, 1, 128},
    {"W977EF-7020BXIIC", "i440BX board 7020BXII, Award 6.00PG", 63, 1, 128},
    {"i440BX-SMC602-6A69KM3JC", "i440BX board 6A69KM3J, Award 6.00PG", 60, 1, 128, 4, false},
    {"i440BX-W977-GA686BX0C", "i440BX board GA686BX, Award 4.51PG", 60, 1, 128, 6, true},
};

bool Holds(const std::vector<std::uint8_t>& bytes, std::string_view text) {
    return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
}

}  // namespace

BoardRules CommonRules() { return BoardRules{.board = "common"}; }

BoardRules RulesForBios(const std::vector<std::uint8_t>& image) {
    BoardRules rules = CommonRules();
    // Bounded as every reader of outside images is: a bomb of modules stops the search.
    bios::DecompressionBudget budget;
    for (const bios::Module& module : bios::ScanModules(image)) {
        const bios::Decompressed d = budget.Take(image, module);
        if (budget.Exhausted()) break;
        if (!d.ok()) continue;
        for (const KnownBoard& known : kKnownBoards) {
            if (!Holds(d.bytes, known.idText)) continue;
            rules.board = std::string(known.name);
            rules.textColumn = known.textColumn;
            rules.textRow = known.textRow;
            rules.highCells = known.highCells;
            rules.awbmEntry[6] = known.awbmEntry6;
            rules.awbmWhite[15] = known.awbmWhite15;
            return rules;
        }
    }
    return rules;
}

BoardRules RulesForBiosFile(const std::string& path) {
    std::vector<std::uint8_t> image;
    std::uint64_t length = 0;
    if (!files::ReadFilePrefix(path, bios::kMaxImageSize, image, length) || length != image.size() || image.empty())
        return CommonRules();
    return RulesForBios(image);
}

}  // namespace screen
