// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/room_fitting.h"

#include "bios/logo_replacer.h"
#include "logo/epa1.h"
#include "logo/epa2.h"
#include "logo/file_kind.h"

namespace cli {

// Links the general room fitting to the BIOS packer and gives the command line what it needs
// around it. A logo file is first turned back into a picture and a target by LogoPicture,
// FitLogoForRoom then has candidates measured by their packed size, and RoomFitStepText puts the
// chosen step into words.
fit::RoomFit FitLogoForRoom(const logo::Picture& source, fit::Target target, std::size_t room,
                            const std::string& method) {
    return fit::FitForRoom(source, target, room, [&method](const std::vector<std::uint8_t>& file) {
        return bios::PackedLogoSize(method, file);
    });
}

std::string RoomFitStepText(int step) {
    static const char* const areas[] = {"2x2", "3x3", "4x4", "6x7", "8x7", "8x14", "17x14", "17x21", "34x42", "68x63"};
    if (step <= 1) return "without dithering";
    // Steps 2 to 11 map to the ten entries: step 2 gives "2x2", step 7 "8x14", step 11 "68x63".
    // Step 12 and above mean one colour.
    if (step - 2 < static_cast<int>(std::size(areas)))
        return std::string("in flat areas of ") + areas[step - 2] + " pixels";
    return "in one colour";
}

bool LogoPicture(const std::vector<std::uint8_t>& file, logo::Picture& picture, fit::Target& target) {
    const logo::LogoFormat kind = logo::FileKind(file.data(), file.size());
    if (kind == logo::LogoFormat::Epa1) {
        logo::Epa1Decoded d = logo::DecodeEpa1(file.data(), file.size());
        // Both outputs are written only after a successful decode, so on false the caller's values
        // are unchanged.
        if (!d.picture) return false;
        picture = *d.picture;
        target = fit::Target::Epa1;
        return true;
    }
    // Every kind other than EPA 1.0 comes here, and the decoder itself turns away what is not EPA
    // 2.0.
    logo::Epa2Decoded d = logo::DecodeEpa2(file.data(), file.size());
    if (!d.picture) return false;
    picture = *d.picture;
    target = fit::Target::Epa2;
    return true;
}

}  // namespace cli
