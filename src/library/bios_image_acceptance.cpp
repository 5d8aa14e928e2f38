// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/bios_image_acceptance.h"

#include <cstdint>
#include <vector>

#include "bios/logo_replacer.h"
#include "bios/module_scanner.h"
#include "desktop/paths.h"
#include "files/file_io.h"

namespace library {

namespace {

// As large as a BIOS image may be: a file beyond it is not read.
constexpr std::size_t kReadLimit = bios::kMaxImageSize;

bool ReadWhole(const std::string& path, std::vector<std::uint8_t>& bytes) {
    std::uint64_t length = 0;
    return files::ReadFilePrefix(desktop::MapPath(path), kReadLimit, bytes, length) && length == bytes.size();
}

// The new image from the read-out one and the logo, written to `flashImage`.
BiosAcceptanceResult PutInto(const std::vector<std::uint8_t>& image, const std::vector<std::uint8_t>& logo,
                             const std::string& flashImage) {
    BiosAcceptanceResult result;
    const bios::Replaced replaced = bios::ReplaceLogo(image, logo);
    result.detail = replaced.message;
    result.doesNotFit = replaced.doesNotFit;
    result.packedBytes = replaced.packedSize;
    result.roomBytes = replaced.roomBytes;
    result.method = replaced.method;
    if (replaced.status == bios::ReplaceStatus::WrongFormat) {
        result.outcome = BiosAcceptance::WrongFormat;
        return result;
    }
    if (replaced.status != bios::ReplaceStatus::Done) return result;
    result.outcome = files::WriteFileAtomically(desktop::MapPath(flashImage), replaced.image)
                         ? BiosAcceptance::Written
                         : BiosAcceptance::NotWritten;
    return result;
}

}  // namespace

BiosAcceptanceResult PutLogoIntoBiosImage(const std::string& logoFile, const std::string& readOutImage,
                                          const std::string& flashImage) {
    BiosAcceptanceResult result;
    std::vector<std::uint8_t> image, logo;
    if (!ReadWhole(readOutImage, image) || image.empty()) {
        result.outcome = BiosAcceptance::NoReadOutImage;
        return result;
    }
    if (!ReadWhole(logoFile, logo)) {
        result.detail = "the logo file cannot be read";
        return result;
    }
    return PutInto(image, logo, flashImage);
}

BiosAcceptanceResult PutLogoBytesIntoBiosImage(const std::vector<std::uint8_t>& logo, const std::string& readOutImage,
                                               const std::string& flashImage) {
    std::vector<std::uint8_t> image;
    if (!ReadWhole(readOutImage, image) || image.empty()) {
        BiosAcceptanceResult result;
        result.outcome = BiosAcceptance::NoReadOutImage;
        return result;
    }
    return PutInto(image, logo, flashImage);
}

}  // namespace library
