// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/bios_room_fit.h"

#include "bios/logo_replacer.h"
#include "bios/module_scanner.h"
#include "desktop/paths.h"
#include "files/file_io.h"
#include "fit/room_fit.h"
#include "logo/epa1.h"
#include "logo/epa2.h"
#include "logo/file_kind.h"
#include "shell/lang_table.h"

namespace library {

namespace {

constexpr int kBiosTableBuffer = 400;

bool ReadWhole(const std::string& path, std::vector<std::uint8_t>& bytes) {
    std::uint64_t length = 0;
    return files::ReadFilePrefix(desktop::MapPath(path), bios::kMaxImageSize, bytes, length) && length == bytes.size();
}

}  // namespace

std::string BiosText(const shell::ProgramState& state, int line, const std::vector<std::string>& fill) {
    const std::vector<std::string> lines = shell::ReadLanguageTable(state, "bios.", kBiosTableLines, kBiosTableBuffer);
    return shell::Fill(line >= 1 && line <= kBiosTableLines ? lines[static_cast<std::size_t>(line - 1)] : "", fill);
}

RoomFitOffer FitLogoForBiosRoom(const std::string& logoFile, const std::string& method, std::size_t room) {
    RoomFitOffer offer;
    std::vector<std::uint8_t> bytes;
    if (!ReadWhole(logoFile, bytes)) return offer;
    std::optional<logo::Picture> picture;
    fit::Target target = fit::Target::Epa2;
    if (logo::FileKind(bytes.data(), bytes.size()) == logo::LogoFormat::Epa1) {
        picture = logo::DecodeEpa1(bytes.data(), bytes.size()).picture;
        target = fit::Target::Epa1;
    } else {
        picture = logo::DecodeEpa2(bytes.data(), bytes.size()).picture;
    }
    if (!picture) return offer;
    const fit::RoomFit f = fit::FitForRoom(*picture, target, room, [&method](const std::vector<std::uint8_t>& file) {
        return bios::PackedLogoSize(method, file);
    });
    offer.fits = f.fits;
    offer.picture = f.picture;
    offer.file = f.file;
    offer.packedBytes = f.packed;
    return offer;
}

}  // namespace library
