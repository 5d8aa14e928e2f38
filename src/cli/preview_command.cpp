// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/preview_command.h"

#include <optional>

#include "bios/module_scanner.h"
#include "cli/cli_support.h"
#include "files/file_io.h"
#include "logo/epa2.h"
#include "pictures/png.h"
#include "screen/board_rules.h"
#include "screen/boot_screen.h"

namespace cli {

namespace {

// The largest logo file read: the largest AWBM picture read anywhere, in 256 colours, and its
// palette.
constexpr std::size_t kMaxLogoFile = logo::kAwbmMaxPixels + 1024;

int PreviewUsage(Output& err, const std::string& text) { return Usage(err, "preview: " + text); }

}  // namespace

// Runs in three stages: the arguments are parsed, the logo is rendered under a set of board rules,
// and the resulting screen is written as a PNG. Each stage returns at its first failure, and the
// output file is touched only by ReplaceFile, after the encoding has succeeded, so a bad logo or
// BIOS image leaves an existing picture alone.
int Preview(const std::vector<std::string>& args, Output& out, Output& err) {
    std::optional<std::string> output, biosImage;
    std::vector<std::string> files;
    bool options = true;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string value;
        // Only the first "--" ends the options; a second one is taken as a file name.
        if (options && a == "--") {
            options = false;
        } else if (options && (a == "-o" || TakesValue(a, "--output"))) {
            if (!OptionValue(args, i, "--output", value)) return PreviewUsage(err, a + " needs a file name");
            output = value;
        } else if (options && TakesValue(a, "--bios")) {
            if (!OptionValue(args, i, "--bios", value)) return PreviewUsage(err, a + " needs a BIOS image");
            // A repeated option overwrites the earlier value, so the last one counts.
            biosImage = value;
        } else if (options && a.size() > 1 && a[0] == '-') {
            return PreviewUsage(err, "unknown option '" + a + "'");
        } else {
            files.push_back(a);
        }
    }
    // Checked after the whole line is parsed, so options may stand before or after the logo.
    if (files.size() != 1) return PreviewUsage(err, "give exactly one LOGO");
    if (!output) return PreviewUsage(err, "give the picture to write with -o SCREEN.png");

    const auto logoBytes = ReadInput(files[0], kMaxLogoFile, "a logo", err);
    if (!logoBytes) return kExitFailed;
    // Without --bios the common rules apply; a given image replaces them below.
    screen::BoardRules rules = screen::CommonRules();
    if (biosImage) {
        const auto image = ReadInput(*biosImage, bios::kMaxImageSize, "a BIOS image", err);
        if (!image) return kExitFailed;
        // An image without a single module is refused here, so a wrong file given to --bios does
        // not quietly lead to a preview under rules that have nothing to do with it.
        if (bios::ScanModules(*image).empty()) {
            Message(err, *biosImage, "no LZH modules found: not an Award BIOS image");
            return kExitFailed;
        }
        rules = screen::RulesForBios(*image);
    }
    const screen::Rendered rendered = screen::RenderLogoFile(logoBytes->data(), logoBytes->size(), rules);
    if (!rendered.screen) {
        // The renderer may give no screen and no reason; the message then falls back to a general
        // one.
        Message(err, files[0], rendered.error.empty() ? "not a logo" : rendered.error);
        return kExitFailed;
    }
    const std::vector<std::uint8_t> png = pictures::EncodePng(rendered.screen->picture);
    // An empty result is the encoder's failure sign, and must be caught before the write or an
    // empty file would replace the output.
    if (png.empty()) {
        Message(err, *output, pictures::EncodePngFailure());
        return kExitFailed;
    }
    if (const files::WriteError e = files::ReplaceFile(*output, png); e != files::WriteError::None) {
        Message(err, *output, WriteFailure(e, *output, *output));
        return kExitFailed;
    }
    const screen::BootScreen& s = *rendered.screen;
    // The numbers come from the rendered screen, not from the logo file, so they show where and
    // how large the board rules put the logo.
    out << *output << ": " << s.picture.width << "x" << s.picture.height << ", logo at " << s.logo.x << "," << s.logo.y
        << " (" << s.logo.width << "x" << s.logo.height << "), rules: " << rules.board << '\n';
    return kExitOk;
}

}  // namespace cli
