// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/replace_command.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "bios/logo_replacer.h"
#include "bios/module_scanner.h"
#include "cli/cli_support.h"
#include "cli/room_fitting.h"
#include "files/file_io.h"
#include "screen/board_rules.h"
#include "screen/boot_screen.h"

namespace cli {

namespace {

namespace fs = std::filesystem;

// Larger than any BIOS image or logo this works on: a file beyond it is refused unread.
constexpr std::size_t kReadLimit = bios::kMaxImageSize;

}  // namespace

// Reads both inputs whole, lets bios::ReplaceLogo build the new image in memory, and writes it
// only when the status is Done. With --fit-room, a logo that is too large is simplified and the
// replacement is run a second time on the untouched image. Every refusal comes before ReplaceFile,
// so those paths write nothing.
int Replace(const std::vector<std::string>& args, Output& out, Output& err) {
    std::optional<std::string> output;
    std::vector<std::string> files;
    bool fitRoom = false;
    bool options = true;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (options && a == "--") {
            options = false;
        } else if (options && (a == "-o" || TakesValue(a, "--output"))) {
            std::string name;
            if (!OptionValue(args, i, "--output", name)) return Usage(err, "replace: " + a + " needs a file name");
            output = name;
        } else if (options && a == "--fit-room") {
            fitRoom = true;
        } else if (options && a.size() > 1 && a[0] == '-') {
            // A lone "-" is one character long and so falls through to the file names, as does
            // everything after "--".
            return Usage(err, "replace: unknown option '" + a + "'");
        } else {
            files.push_back(a);
        }
    }
    // The order matters: the first name is the BIOS image, the second the logo.
    if (files.size() != 2) return Usage(err, "replace: give the BIOS image and the logo");
    if (!output) return Usage(err, "replace: give the new image's name with -o NEW.BIN");
    const std::string& imagePath = files[0];
    const std::string& logoPath = files[1];
    // With an error_code, equivalent returns false instead of throwing when a path does not exist,
    // so an output still to be created passes both checks.
    std::error_code ec;
    // Through links too: an output that is either input would be lost as it is written.
    if (fs::equivalent(imagePath, *output, ec))
        return Usage(err, "replace: the new image must not replace the BIOS image it is made from");
    if (fs::equivalent(logoPath, *output, ec))
        return Usage(err, "replace: the new image must not replace the logo it is made with");

    const auto image = ReadInput(imagePath, kReadLimit, "a BIOS image", err);
    if (!image) return kExitFailed;
    const auto logo = ReadInput(logoPath, kReadLimit, "a logo", err);
    if (!logo) return kExitFailed;

    bios::Replaced r = bios::ReplaceLogo(*image, *logo);
    std::string fitted;
    // Only a lack of room starts the second fitting; a logo of the wrong format goes straight to
    // the status checks below.
    if (r.doesNotFit && fitRoom) {
        logo::Picture picture;
        fit::Target target = fit::Target::Epa1;
        // The logo is decoded back to a picture because fitting starts from pixels. LogoPicture
        // also sets target, so the new file keeps the format of the given one, and the room and
        // method reported by the first attempt are the limits to meet.
        const fit::RoomFit f = LogoPicture(*logo, picture, target)
                                   ? FitLogoForRoom(picture, target, r.roomBytes, r.method)
                                   : fit::RoomFit{};
        if (!f.fits) {
            Message(err, imagePath, r.message + "; even fitted again in one colour it does not fit; nothing written");
            return kExitFailed;
        }
        // Overwrites the first result completely, so the checks and the report below speak of the
        // fitted logo.
        r = bios::ReplaceLogo(*image, f.file);
        fitted = ", the logo fitted again for the room " + RoomFitStepText(f.step);
    }
    // Tested before the general failure, because this one has its own exit code and is reported
    // against the logo and not the image.
    if (r.status == bios::ReplaceStatus::WrongFormat) {
        Message(err, logoPath, r.message);
        return kExitRefused;
    }
    if (r.status != bios::ReplaceStatus::Done) {
        Message(err, imagePath, r.message + "; nothing written");
        return kExitFailed;
    }
    if (const files::WriteError e = files::ReplaceFile(*output, r.image); e != files::WriteError::None) {
        Message(err, *output, WriteFailure(e, *output, *output));
        return kExitFailed;
    }
    out << *output << ": logo module \"" << r.moduleName << "\" (" << r.format << ") replaced" << fitted << ", "
        << r.packedSize << " bytes compressed, " << r.freeBytes << " bytes of free space left\n";
    // Written all the same: the board shows something, and one not measured may show more. A
    // logo fitted again for the room has the writer's size and layout.
    if (fitted.empty())
        if (const std::string note = screen::ShownOtherwise(logo->data(), logo->size(), screen::RulesForBios(*image));
            !note.empty())
            Message(err, logoPath, "warning: " + note);
    return kExitOk;
}

}  // namespace cli
