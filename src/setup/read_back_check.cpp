// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/read_back_check.h"

#include <cstdint>
#include <vector>

#include "bios/decompression_budget.h"
#include "bios/logo_modules.h"
#include "bios/module_scanner.h"
#include "files/file_io.h"
#include "logo/file_kind.h"

namespace setup {

bool LogoIsInImage(const std::string& imagePath, const std::string& logoPath) {
    // Flash chips of such boards hold at most a few MB; a logo file a few KB.
    constexpr std::size_t kLogoLimit = 1u << 20;
    std::vector<std::uint8_t> image, logoFile;
    std::uint64_t imageLength = 0, logoLength = 0;
    if (!files::ReadFilePrefix(imagePath, bios::kMaxImageSize, image, imageLength) ||
        !files::ReadFilePrefix(logoPath, kLogoLimit, logoFile, logoLength) || imageLength != image.size() ||
        logoLength != logoFile.size())
        return true;
    const logo::LogoFormat kind = logo::FileKind(logoFile.data(), logoFile.size());
    bool logoOfThatKind = false;
    bios::DecompressionBudget budget;
    for (const bios::Module& m : bios::ScanModules(image)) {
        if (!bios::MayHoldLogo(m)) continue;
        const bios::Decompressed d = budget.Take(image, m);
        if (budget.Exhausted()) return true;  // too much to tell
        if (!d.ok() || !bios::DescribeContent(d.bytes).IsLogo()) continue;
        if (d.bytes == logoFile) return true;
        logoOfThatKind = logoOfThatKind || logo::FileKind(d.bytes.data(), d.bytes.size()) == kind;
    }
    return !logoOfThatKind;
}

}  // namespace setup
