// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/converter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <system_error>

#include "bios/logo_replacer.h"
#include "cli/bios_commands.h"
#include "cli/cli_support.h"
#include "cli/flash_commands.h"
#include "cli/picture_module_loader.h"
#include "cli/preview_command.h"
#include "cli/replace_command.h"
#include "cli/room_fitting.h"
#include "cli/thumbnail_command.h"
#include "files/file_io.h"
#include "fit/fit.h"
#include "fit/own_palette.h"
#include "fit/quantize.h"
#include "logo/awbm256.h"
#include "logo/colors.h"
#include "logo/epa1.h"
#include "logo/epa2.h"
#include "logo/file_kind.h"
#include "pictures/bmp.h"
#include "pictures/logo_loader.h"
#include "pictures/png.h"
#include "version.h"

namespace cli {

namespace {

namespace fs = std::filesystem;

constexpr const char* kHelp =
    "Usage:\n"
    "  quintrel-logo kind FILE...\n"
    "      Print the kind of each file, one line each: the kind number, a blank, the path.\n"
    "      0 BMP, 1 EPA 1.0, 2 EPA 2.0 (LAY), 9 none of these.\n"
    "  quintrel-logo info FILE\n"
    "      Print the file's kind and the properties that the editor shows for it.\n"
    "      For a BIOS image: its LZH modules (offset, header level, method, packed and\n"
    "      original size, stored name, what it holds) and the logo format it uses.\n"
    "  quintrel-logo extract BIOS.BIN -o DIR [--all]\n"
    "      Write every logo module of the BIOS image into the folder DIR (made if\n"
    "      missing), as decompressed, under its stored name made safe as a file name;\n"
    "      one line per module written: file name, what it holds, size. --all writes\n"
    "      every module. Nothing is written outside DIR; a link in DIR is not replaced.\n"
    "  quintrel-logo replace [--fit-room] BIOS.BIN LOGO -o NEW.BIN\n"
    "      Put LOGO into a copy of the Award BIOS image BIOS.BIN, written as NEW.BIN:\n"
    "      the logo module's content replaced and compressed again, the modules after\n"
    "      it in its row moved, the free space padded and every checksum that held made\n"
    "      good. Award 4.50PG to 4.60PG, 6.00PG, Phoenix-Award 6.00PG and Medallion 6.0\n"
    "      images of 128, 256 and 512 KB. LOGO must be of the format the image's logo\n"
    "      module holds (EPA 1.0 or EPA 2.0). The new image is checked (every module\n"
    "      decompressed again) before it is written; BIOS.BIN and LOGO are never\n"
    "      changed. A logo too large for the image's free space is refused, saying how\n"
    "      many bytes smaller it must become; --fit-room then fits its picture again\n"
    "      (without dithering, then in ever larger flat areas) until it fits.\n"
    "  quintrel-logo read -o FILE [--programmer P]\n"
    "      Read the BIOS chip with flashrom, twice, and write the image to FILE when\n"
    "      both reads agree. P is a flashrom programmer (default internal: this\n"
    "      computer's own chip, through pkexec when not run as root).\n"
    "  quintrel-logo write NEW --expect OLD --yes [--programmer P]\n"
    "      Write the image NEW to the BIOS chip with flashrom, and read it back. NEW\n"
    "      must be a whole Award image of OLD's size; the chip is read again first and\n"
    "      must still hold OLD (the image NEW was made from, kept as the backup) and\n"
    "      be of NEW's size. Without --yes nothing is written. On a failed write,\n"
    "      flashrom's last lines and the way back (writing OLD) are shown.\n"
    "  quintrel-logo convert [--to FORMAT] [--dither MODE | --exact] IN OUT\n"
    "      Convert the picture IN into OUT. Without --to the format comes from OUT's\n"
    "      extension: .bmp, .png, .epa (EPA 1.0) or .lay (EPA 2.0).\n"
    "  quintrel-logo convert --to FORMAT [--dither MODE | --exact] -o DIR IN...\n"
    "      Convert every IN into the folder DIR (made if missing), each named after its\n"
    "      input with the extension of FORMAT (.bmp, .png, .epa, .lay).\n"
    "      --max-module-bytes N (EPA outputs): when the logo would take more than N\n"
    "      bytes LH5-compressed in a BIOS image's logo module, its picture is fitted\n"
    "      again (without dithering, then in ever larger flat areas) until it does.\n"
    "  quintrel-logo thumbnail [-s SIZE] IN OUT\n"
    "      Write a PNG picture of the logo IN to OUT, at most SIZE pixels (default 128)\n"
    "      on its longer side, its pixels scaled without blurring. This is the desktop's\n"
    "      thumbnailer for logo files.\n"
    "  quintrel-logo preview LOGO [--bios IMAGE] -o SCREEN.png\n"
    "      Write a PNG picture of the start-up screen as the board shows LOGO. An\n"
    "      EPA 1.0 logo is in the 720x400 text screen: each 8x14 cell stands in a 9x16\n"
    "      character cell (a column and two rows of its background between cells),\n"
    "      in the VGA text colours. An EPA 2.0 logo is at 480,16 of the 640x480\n"
    "      screen (a larger one cut at the right edge and above the last text row),\n"
    "      and its palette colours the POST text as well; code 6 shows palette\n"
    "      entry 4 and code 15 is white on most boards. A 256-colour file shows as\n"
    "      the boards read it: its bytes as 16-colour planes, in the VGA's colours.\n"
    "      --bios takes the rules of that board where they were measured. The POST\n"
    "      text is an imitation; the logo is drawn as the board draws it.\n"
    "  quintrel-logo --help\n"
    "      Show this text (also -h).\n"
    "  quintrel-logo --version\n"
    "      Show the version.\n"
    "\n"
    "FORMAT is one of bmp, epa1, epa2, png, awbm256 (EPA 2.0 in its 256-colour layout,\n"
    "written .lay). --to=FORMAT, --dither=MODE, --output-dir DIR and --output-dir=DIR are\n"
    "the same as --to FORMAT, --dither MODE and -o DIR; replace's --output NEW.BIN and\n"
    "--output=NEW.BIN are the same as its -o NEW.BIN; thumbnail's --size SIZE and\n"
    "--size=SIZE the same as -s SIZE. After --, every argument is a file name, even one\n"
    "that begins with -.\n"
    "\n"
    "IN may be a logo file (EPA 1.0; EPA 2.0 in 16 or 256 colours, any size, its own\n"
    "palette; or a BMP of at most 136x126 pixels and 4 bits per pixel, which sits at the\n"
    "top left of the logo, the rest black) or any other picture: PNG, JPEG, BMP, GIF (its\n"
    "first frame), WebP, TIFF. A larger picture is scaled down to fit inside 136x126\n"
    "keeping its proportions and centred on black; a smaller one is centred as it is;\n"
    "transparency is laid on black.\n"
    "Every logo is 136x126 pixels. EPA files hold only the 16 colours of the colour codes;\n"
    "EPA 1.0 also holds at most two colours in each 8x14 character cell, one of them one\n"
    "of the eight dark colours. A picture that does not keep to that is fitted: its\n"
    "colours are matched to the 16 as the eye sees them, dithered (MODE best, the default)\n"
    "or not (MODE none: each pixel the nearest colour; for EPA 1.0 each cell the two\n"
    "colours that show it best). The colours are matched as the board shows them: the\n"
    "VGA text colours for EPA 1.0, for EPA 2.0 the palette in which code 6 shows entry\n"
    "4 (so code 6 is never used). A picture the format holds as it is stays unchanged;\n"
    "so does an EPA 2.0 file in other colours or larger than a logo, which is fitted\n"
    "whole for EPA outputs and becomes a BMP (8 bits per pixel), PNG or awbm256 file of\n"
    "its own size and colours.\n"
    "--exact fits nothing: IN must be a logo file or a PNG of at most 136x126 pixels (at\n"
    "the top left, its transparency ignored), and a colour without a code (or an EPA 1.0\n"
    "cell that breaks the rules) is refused. A BMP is written with 4 bits per\n"
    "pixel; a picture of more than 16 colours gets the 16 that show it best (a note says\n"
    "so). A PNG keeps the colours as they are. awbm256 keeps a picture of at most 256\n"
    "colours as it is (at the palette's 6-bit levels) and gives any other the best\n"
    "256-colour palette for it, dithered.\n"
    "--palette own (EPA 2.0 outputs only) gives the picture a palette of its own: eleven\n"
    "entries chosen for it and written into the file; entries 0 (black), 7 (silver,\n"
    "the POST text), 9 (light blue, the emblem) and 15 (white, which the board always\n"
    "shows) stay as they are, since the board loads the palette for its whole screen,\n"
    "and code 6 stays unused (it shows entry 4). --palette standard (the default) keeps\n"
    "the 16 code colours.\n"
    "\n"
    "Exit status: 0 when everything was written; 1 with --exact when a picture cannot be\n"
    "written as EPA (the message names the first pixel without a colour code, or the\n"
    "EPA 1.0 character cell as column, row, counted from 0), or when the logo given to\n"
    "replace is not of the BIOS image's logo format;\n"
    "2 when an input cannot be read, an output cannot be written, or the command is wrong\n"
    "(extract: also when a module cannot be decompressed or no logo module is found;\n"
    "the modules that can be are still written; replace: also for an image layout not\n"
    "understood, a logo that does not fit in the free space or a new image that fails\n"
    "its check; read and write: every refusal and every failure of flashrom, each told\n"
    "in its own words, with nothing written to FILE or to the chip before the write).\n"
    "Otherwise, on any failure nothing is written and existing output files stay as they were: when\n"
    "one output cannot be put in place, those put in place before it get their old files\n"
    "back. Only a kill while the outputs are being put in place can leave some of them\n"
    "new and the rest old (the old contents stay beside them as hidden .tmp files).\n"
    "\n"
    "Outputs: an output that is a link is written through to the file it points to (the\n"
    "link stays); a loop of links is refused, and in a shared sticky folder such as /tmp a\n"
    "link that belongs to neither you nor the folder's owner is not followed. An output\n"
    "that exists and is not a regular file (a folder, a device such as /dev/null, a fifo,\n"
    "a socket) is refused and left as it is. Two outputs that are the same file are\n"
    "refused before anything is written. Each output is first written to a hidden file\n"
    "\".NAME.quintrel-XXXXXX.tmp\" beside it; such files left by a killed run are removed\n"
    "by a later run that writes into that folder once they are ten minutes old.\n"
    "Messages go to standard error.\n";

// What convert can write. Epa2 and Awbm256 share the extension .lay, so a Format gives one
// extension, but .lay alone does not tell which of the two is meant.
enum class Format { Bmp, Epa1, Epa2, Png, Awbm256 };

// Matches lower case only; Convert passes the name through Lower first, so EPA1 works as well as
// epa1. An unknown name gives nothing, which Convert turns into a usage error.
std::optional<Format> FormatByName(const std::string& name) {
    if (name == "bmp") return Format::Bmp;
    if (name == "epa1") return Format::Epa1;
    if (name == "epa2") return Format::Epa2;
    if (name == "png") return Format::Png;
    if (name == "awbm256") return Format::Awbm256;
    return std::nullopt;
}

// The last extension decides, whatever its case: LOGO.EPA gives Epa1. As .lay is taken as Epa2,
// the 256-colour layout can be had only by naming awbm256 with --to.
std::optional<Format> FormatByExtension(const std::string& path) {
    const std::string ext = Lower(fs::path(path).extension().string());
    if (ext == ".bmp") return Format::Bmp;
    if (ext == ".png") return Format::Png;
    if (ext == ".epa") return Format::Epa1;
    if (ext == ".lay") return Format::Epa2;
    return std::nullopt;
}

const char* Extension(Format f) {
    switch (f) {
        case Format::Bmp:
            return ".bmp";
        case Format::Epa1:
            return ".epa";
        case Format::Epa2:
            return ".lay";
        case Format::Awbm256:
            return ".lay";
        case Format::Png:
            return ".png";
    }
    return "";
}

struct Loaded {
    bool ok = false;
    int kind = logo::FormatNumber(logo::LogoFormat::None);
    std::optional<logo::Picture> picture;  // when ok
    // False for an AWBM file in other colours than the codes' or larger than a logo; `full`
    // is then its whole picture.
    bool fitsLogo = true;
    std::optional<logo::RgbImage> full;
    std::vector<std::string> properties;  // what the editor's property panel would show
    std::string error;
    bool unreadable = false;         // not even opened or read: the file tells no kind
    std::vector<std::string> notes;  // the picture reader's words that were no refusal
};

// `fitting`: any picture is taken, scaled and placed for it; without it only logo files.
Loaded Load(const std::string& path, std::optional<fit::FitOptions> fitting = std::nullopt) {
    Loaded out;
    pictures::LoadedLogo loaded =
        pictures::LoadLogoFile(path, {.png = true, .pictures = fitting, .decodePicture = DecodeWithPictureModule});
    out.kind = logo::FormatNumber(loaded.format);
    out.notes = loaded.notes;
    if (!loaded.picture) {
        out.error = loaded.text;
        out.unreadable = loaded.error == pictures::LogoLoadError::Unreadable;
        return out;
    }
    out.ok = true;
    out.picture = std::move(loaded.picture);
    out.fitsLogo = loaded.fitsLogo;
    out.full = std::move(loaded.full);
    const logo::PropertyTexts& p = loaded.properties;
    if (loaded.png) {
        out.properties = {"Type : PNG", p.height, p.width, p.size};
        return out;
    }
    const char* type = loaded.format == logo::LogoFormat::Epa1   ? logo::kTypeEpa1Text
                       : loaded.format == logo::LogoFormat::Epa2 ? logo::kTypeEpa2Text
                                                                 : "Type : BMP";
    out.properties = {type, p.height, p.width, p.size, p.colors};
    return out;
}

// What Encode gives for one picture. The bytes count only when status is kExitOk; otherwise error
// holds the text that Convert prints with the input's name.
struct Encoded {
    int status = kExitOk;
    std::vector<std::uint8_t> bytes;
    std::string error;
};

// The first pixel without a colour code, as a refusal; empty when every pixel has one.
std::string FirstPixelWithoutCode(const logo::Picture& picture, const char* format) {
    // Rows are walked from the top and each row from the left, so the pixel named is the first in
    // reading order, its coordinates counted from 0.
    for (int y = 0; y < logo::kHeight; ++y)
        for (int x = 0; x < logo::kWidth; ++x) {
            const logo::Rgb c = picture.At(x, y);
            if (logo::HasCode(c)) continue;
            // A text such as #1A2B3C has seven characters, so with the closing zero it fills the
            // buffer exactly.
            char colour[8];
            std::snprintf(colour, sizeof colour, "#%02X%02X%02X", logo::Red(c), logo::Green(c), logo::Blue(c));
            return std::string("cannot be written as ") + format + ": pixel x " + std::to_string(x) + ", y " +
                   std::to_string(y) + " has the colour " + colour + ", which has no colour code";
        }
    return {};
}

fit::Target TargetOf(Format format) {
    switch (format) {
        case Format::Epa1:
            return fit::Target::Epa1;
        case Format::Epa2:
            return fit::Target::Epa2;
        case Format::Bmp:
        case Format::Png:
        case Format::Awbm256:
            break;
    }
    return fit::Target::AnyColours;
}

Encoded Encode(const Loaded& loaded, Format format, bool exact) {
    const logo::Picture& picture = *loaded.picture;
    Encoded out;
    if (exact && (format == Format::Epa1 || format == Format::Epa2)) {
        out.error = FirstPixelWithoutCode(picture, format == Format::Epa1 ? "EPA 1.0" : "EPA 2.0");
        if (!out.error.empty()) {
            out.status = kExitRefused;
            return out;
        }
    }
    switch (format) {
        case Format::Epa1: {
            logo::Epa1Encoded e = logo::EncodeEpa1(picture);
            if (e.refusal != logo::Epa1Refusal::None) {
                out.status = kExitRefused;
                out.error = "cannot be written as EPA 1.0: character cell (column " + std::to_string(e.column) +
                            ", row " + std::to_string(e.row) + "), pixels x " +
                            std::to_string(e.column * logo::kCellWidth) + "-" +
                            std::to_string(e.column * logo::kCellWidth + logo::kCellWidth - 1) + ", y " +
                            std::to_string(e.row * logo::kCellHeight) + "-" +
                            std::to_string(e.row * logo::kCellHeight + logo::kCellHeight - 1) + ": " +
                            logo::Epa1RefusalText(e.refusal);
                return out;
            }
            out.bytes = std::move(e.bytes);
            return out;
        }
        case Format::Epa2:
            out.bytes = logo::EncodeEpa2(picture);
            return out;
        case Format::Awbm256:
            out.bytes = fit::EncodeAwbm256(loaded.full ? *loaded.full : logo::ToRgbImage(picture));
            return out;
        case Format::Bmp:
            out.bytes = loaded.full ? pictures::EncodeBmp8(*loaded.full) : pictures::EncodeBmp4(picture);
            return out;
        case Format::Png: {
            out.bytes = loaded.full ? pictures::EncodePng(*loaded.full) : pictures::EncodePng(picture);
            if (out.bytes.empty()) {
                out.status = kExitFailed;
                out.error = pictures::EncodePngFailure();
                return out;
            }
            return out;
        }
    }
    return out;
}

int Kind(const std::vector<std::string>& files, Output& out, Output& err) {
    if (files.empty()) return Usage(err, "kind: no FILE given");
    for (const std::string& file : files) out << logo::FormatNumber(logo::FileKind(file)) << ' ' << file << '\n';
    return kExitOk;
}

int Info(const std::vector<std::string>& files, Output& out, Output& err) {
    if (files.size() != 1) return Usage(err, "info: give exactly one FILE");
    const Loaded loaded = Load(files[0]);
    if (loaded.unreadable) {
        Message(err, files[0], loaded.error);
        return kExitFailed;
    }
    out << "Kind : " << loaded.kind << '\n';
    if (!loaded.ok && loaded.kind == logo::FormatNumber(logo::LogoFormat::None))
        if (const std::optional<int> status = BiosInfo(files[0], out, err)) return *status;
    if (!loaded.ok) {
        Message(err, files[0], loaded.error);
        return kExitFailed;
    }
    for (const std::string& line : loaded.properties) out << line << '\n';
    return kExitOk;
}

// One conversion. The list is complete before the first file is read, and `outputs` in Convert
// uses the same index, so the order of jobs must not change in between.
struct Job {
    std::string in;
    std::string out;
    Format format;
};

// Expects lower case, like FormatByName. Search is also what a run without --dither gets, through
// value_or in Convert.
std::optional<fit::Dither> DitherByName(const std::string& name) {
    if (name == "best") return fit::Dither::Search;
    if (name == "none") return fit::Dither::None;
    return std::nullopt;
}

int Convert(const std::vector<std::string>& args, Output& err) {
    std::optional<Format> to;
    std::optional<std::string> dir;
    std::vector<std::string> files;
    std::optional<fit::Dither> dither;
    std::optional<std::size_t> maxModuleBytes;
    bool exact = false;
    bool ownPalette = false;
    bool options = true;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (options && a == "--") {
            options = false;
        } else if (options && TakesValue(a, "--palette")) {
            std::string name;
            if (!OptionValue(args, i, "--palette", name)) return Usage(err, "convert: --palette needs own or standard");
            if (Lower(name) != "own" && Lower(name) != "standard")
                return Usage(err, "convert: unknown palette '" + name + "' (own or standard)");
            ownPalette = Lower(name) == "own";
        } else if (options && TakesValue(a, "--to")) {
            std::string name;
            if (!OptionValue(args, i, "--to", name)) return Usage(err, "convert: --to needs a FORMAT");
            to = FormatByName(Lower(name));
            if (!to) return Usage(err, "convert: unknown FORMAT '" + name + "' (bmp, epa1, epa2, png or awbm256)");
        } else if (options && TakesValue(a, "--dither")) {
            std::string name;
            if (!OptionValue(args, i, "--dither", name)) return Usage(err, "convert: --dither needs a MODE");
            dither = DitherByName(Lower(name));
            if (!dither) return Usage(err, "convert: unknown MODE '" + name + "' (best or none)");
        } else if (options && a == "--exact") {
            exact = true;
        } else if (options && TakesValue(a, "--max-module-bytes")) {
            std::string value;
            if (!OptionValue(args, i, "--max-module-bytes", value))
                return Usage(err, "convert: --max-module-bytes needs a number of bytes");
            if (value.empty() || value.size() > 9 || value.find_first_not_of("0123456789") != std::string::npos)
                return Usage(err, "convert: --max-module-bytes takes a number of bytes, not '" + value + "'");
            maxModuleBytes = std::stoul(value);
        } else if (options && (a == "-o" || TakesValue(a, "--output-dir"))) {
            std::string folder;
            if (!OptionValue(args, i, "--output-dir", folder)) return Usage(err, "convert: " + a + " needs a folder");
            dir = folder;
        } else if (options && a.size() > 1 && a[0] == '-') {
            return Usage(err, "convert: unknown option '" + a + "'");
        } else {
            files.push_back(a);
        }
    }

    if (exact && dither) return Usage(err, "convert: --exact fits nothing, so it takes no --dither");
    if (exact && maxModuleBytes) return Usage(err, "convert: --exact fits nothing, so it takes no --max-module-bytes");
    if (exact && ownPalette) return Usage(err, "convert: --exact fits nothing, so it takes no --palette own");
    if (ownPalette && maxModuleBytes)
        return Usage(err, "convert: --palette own and --max-module-bytes cannot be given together");

    std::vector<Job> jobs;
    if (dir) {
        if (!to) return Usage(err, "convert: -o DIR needs --to FORMAT");
        if (files.empty()) return Usage(err, "convert: no IN given");
        std::map<std::string, std::string> taken;
        for (const std::string& in : files) {
            const std::string out = (fs::path(*dir) / fs::path(in).stem()).string() + Extension(*to);
            // Names differ by case on Linux; outputs that are one file all the same are found
            // when they are written.
            auto [it, added] = taken.emplace(out, in);
            if (!added) return Usage(err, "convert: " + it->second + " and " + in + " would both become " + out);
            jobs.push_back({in, out, *to});
        }
    } else {
        if (files.size() != 2) return Usage(err, "convert: give IN and OUT, or --to FORMAT -o DIR IN...");
        std::optional<Format> format = to ? to : FormatByExtension(files[1]);
        if (!format)
            return Usage(err, "convert: cannot tell the format from '" + files[1] +
                                  "'; give --to FORMAT or end OUT in .bmp, .png, .epa or .lay");
        jobs.push_back({files[0], files[1], *format});
    }

    if (ownPalette)
        for (const Job& job : jobs)
            if (job.format != Format::Epa2)
                return Usage(err, "convert: --palette own is for EPA 2.0 outputs (.lay), not " + job.out);

    // Everything is read and converted before anything is written.
    int status = kExitOk;
    std::vector<std::vector<std::uint8_t>> outputs(jobs.size());
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        const fit::FitOptions fitting{TargetOf(jobs[i].format), dither.value_or(fit::Dither::Search)};
        if (ownPalette) {
            // Placed on the logo in its own colours, then given a palette of its own.
            const fit::FitOptions placing{fit::Target::AnyColours, fitting.dither};
            Loaded loaded = Load(jobs[i].in, placing);
            if (!loaded.ok) {
                Message(err, jobs[i].in, loaded.error);
                status = kExitFailed;
                continue;
            }
            const logo::Picture placed = loaded.full ? fit::FitPicture(*loaded.full, placing).picture : *loaded.picture;
            outputs[i] = fit::EncodeOwnPalette(fit::FitOwnPalette(placed, fitting.dither));
            continue;
        }
        Loaded loaded = exact ? Load(jobs[i].in) : Load(jobs[i].in, fitting);
        for (const std::string& note : loaded.notes) Message(err, jobs[i].in, "note: the picture reader says: " + note);
        if (!loaded.ok) {
            Message(err, jobs[i].in, loaded.error);
            status = kExitFailed;
            continue;
        }
        // A logo file that the output format does not hold as it stands is fitted too; an
        // AWBM picture in other colours or larger than a logo whole.
        const bool epa = jobs[i].format == Format::Epa1 || jobs[i].format == Format::Epa2;
        if (!exact && epa && !loaded.fitsLogo)
            loaded.picture = loaded.full ? fit::FitPicture(*loaded.full, fitting).picture
                                         : fit::FitPicture(*loaded.picture, fitting).picture;
        else if (!exact && !fit::HoldsExactly(*loaded.picture, fitting.target))
            loaded.picture = fit::FitPicture(*loaded.picture, fitting).picture;
        if (jobs[i].format == Format::Bmp && !loaded.full && pictures::BmpReducesColors(*loaded.picture))
            Message(err, jobs[i].in, "note: more than 16 colours; the BMP holds the 16 that show the picture best");
        if (maxModuleBytes && !epa) {
            Message(err, jobs[i].out, "--max-module-bytes is for EPA 1.0 and EPA 2.0 (.epa, .lay) outputs");
            status = kExitFailed;
            continue;
        }
        Encoded encoded = Encode(loaded, jobs[i].format, exact);
        if (encoded.status != kExitOk) {
            Message(err, jobs[i].in, encoded.error);
            status = std::max(status, encoded.status);
            continue;
        }
        if (maxModuleBytes && bios::PackedLogoSize("-lh5-", encoded.bytes) > *maxModuleBytes) {
            // Fitted again from the picture as it was before its colours were matched.
            const Loaded source = Load(jobs[i].in, fit::FitOptions{fit::Target::AnyColours, fit::Dither::None});
            const fit::RoomFit f =
                FitLogoForRoom(source.ok ? *source.picture : *loaded.picture, fitting.target, *maxModuleBytes);
            if (!f.fits) {
                Message(err, jobs[i].in,
                        "cannot be made small enough: even in one colour its module takes " + std::to_string(f.packed) +
                            " bytes compressed, more than " + std::to_string(*maxModuleBytes));
                status = kExitFailed;
                continue;
            }
            Message(err, jobs[i].in,
                    "note: fitted again " + RoomFitStepText(f.step) + " to take " + std::to_string(f.packed) +
                        " bytes compressed (at most " + std::to_string(*maxModuleBytes) + ")");
            encoded.bytes = f.file;
        }
        outputs[i] = std::move(encoded.bytes);
    }
    if (status != kExitOk) return status;

    if (dir && !MakeOutputFolder(*dir, err)) return kExitFailed;
    // Every output goes to a temporary file first; only when all of them are there are they
    // renamed over their targets, and a failed rename puts the earlier targets back.
    files::FileBatch batch;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        const files::WriteError error = batch.Add(jobs[i].out, outputs[i].data(), outputs[i].size());
        if (error != files::WriteError::None) {
            Message(err, jobs[i].out, WriteFailure(error, jobs[i].out, batch.FailedPath()));
            return kExitFailed;
        }
    }
    if (const files::WriteError error = batch.Commit(); error != files::WriteError::None) {
        Message(err, batch.FailedPath(), WriteFailure(error, batch.FailedPath(), batch.FailedPath()));
        return kExitFailed;
    }
    return kExitOk;
}

}  // namespace

int Run(const std::vector<std::string>& args, Output& out, Output& err) {
    if (args.empty()) return Usage(err, "no command given");
    const std::string& command = args[0];
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (command == "--help" || command == "-h" || command == "help") {
        out << kHelp;
        return kExitOk;
    }
    if (command == "--version") {
        out << "quintrel-logo " << quintrel::kVersion << "\n";
        return kExitOk;
    }
    if (command == "kind") return Kind(rest, out, err);
    if (command == "info") return Info(rest, out, err);
    if (command == "extract") return Extract(rest, out, err);
    if (command == "replace") return Replace(rest, out, err);
    if (command == "read") return ReadBios(rest, out, err);
    if (command == "write") return WriteBios(rest, out, err);
    if (command == "thumbnail") return Thumbnail(rest, out, err);
    if (command == "preview") return Preview(rest, out, err);
    if (command == "convert") {
        // --help among the options (not a file name after --) shows the help.
        for (const std::string& a : rest) {
            if (a == "--") break;
            if (a == "--help" || a == "-h") {
                out << kHelp;
                return kExitOk;
            }
        }
        return Convert(rest, err);
    }
    return Usage(err, "unknown command '" + command + "'");
}

}  // namespace cli
