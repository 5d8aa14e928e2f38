// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/flash_commands.h"

#include <optional>

#include "bios/award_layout.h"
#include "bios/module_scanner.h"
#include "cli/cli_support.h"
#include "files/file_io.h"
#include "flash/flashrom.h"

namespace cli {

namespace {

// Why `image` is not a whole Award image: its layout, a module that does not decompress, a
// checksum that fails. Empty when it is one.
std::string ImageFault(const std::vector<std::uint8_t>& image) {
    const bios::AwardLayout layout = bios::ReadAwardLayout(image);
    if (!layout.ok()) return layout.error;
    for (const bios::RowEntry& e : layout.row) {
        const bios::Decompressed d = bios::Decompress(image, e.module);
        if (!d.ok()) return "module \"" + e.module.name + "\": " + d.error;
    }
    if (const std::string failed = bios::FailedChecksums(image, layout, layout.row); !failed.empty())
        return "checksums that fail: " + failed;
    return "";
}

// flashrom's own last lines, indented under the message, where they tell more than it.
void ShowLog(Output& err, const flash::Outcome& outcome) {
    using flash::Failure;
    const Failure f = outcome.failure;
    const std::string& log = outcome.log;
    if (log.empty() || f == Failure::Missing || f == Failure::HelperMissing || f == Failure::Unsteady ||
        f == Failure::WrongSize || f == Failure::Changed)
        return;
    err << "flashrom said:\n";
    for (std::size_t at = 0; at < log.size();) {
        const std::size_t end = log.find('\n', at);
        err << "  " << log.substr(at, end - at) << '\n';
        at = end == std::string::npos ? log.size() : end + 1;
    }
}

struct FlashArgs {
    std::vector<std::string> files;
    std::optional<std::string> output, expect, programmer;
    bool yes = false;
};

// Parses the options of read and write; a usage message and false when they are wrong.
bool Parse(const std::string& command, const std::vector<std::string>& args, FlashArgs& parsed, Output& err,
           int& status) {
    bool options = true;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string value;
        if (options && a == "--") {
            options = false;
        } else if (options && command == "read" && (a == "-o" || TakesValue(a, "--output"))) {
            if (!OptionValue(args, i, "--output", value))
                return status = Usage(err, command + ": " + a + " needs a file name"), false;
            parsed.output = value;
        } else if (options && command == "write" && TakesValue(a, "--expect")) {
            if (!OptionValue(args, i, "--expect", value))
                return status = Usage(err, command + ": --expect needs the image the chip holds"), false;
            parsed.expect = value;
        } else if (options && command == "write" && a == "--yes") {
            parsed.yes = true;
        } else if (options && TakesValue(a, "--programmer")) {
            if (!OptionValue(args, i, "--programmer", value) || value.empty())
                return status = Usage(err, command + ": --programmer needs a flashrom programmer"), false;
            parsed.programmer = value;
        } else if (options && a.size() > 1 && a[0] == '-') {
            return status = Usage(err, command + ": unknown option '" + a + "'"), false;
        } else {
            parsed.files.push_back(a);
        }
    }
    return true;
}

flash::Options OptionsOf(const FlashArgs& parsed) {
    flash::Options options = flash::OptionsFor();
    if (parsed.programmer) options.programmer = *parsed.programmer;
    return options;
}

}  // namespace

int ReadBios(const std::vector<std::string>& args, Output& out, Output& err) {
    FlashArgs parsed;
    int status = kExitFailed;
    if (!Parse("read", args, parsed, err, status)) return status;
    if (!parsed.files.empty()) return Usage(err, "read: unexpected '" + parsed.files[0] + "'");
    if (!parsed.output) return Usage(err, "read: give the file for the image with -o FILE");

    const flash::Options options = OptionsOf(parsed);
    // The chip is read into the output's temporary file: a path that cannot take the image is
    // refused before flashrom runs, which on a real chip takes up to a minute.
    std::optional<flash::Outcome> read;
    const files::WriteError e = files::ReplaceFile(*parsed.output, [&](int fd) {
        read = flash::ReadChip(options);
        return read->Ok() && files::WriteAll(fd, read->image.data(), read->image.size());
    });
    if (read && !read->Ok()) {
        err << kName << ": the BIOS cannot be read: " << flash::FailureText(read->failure) << "; nothing written\n";
        ShowLog(err, *read);
        return kExitFailed;
    }
    if (e != files::WriteError::None) {
        Message(err, *parsed.output, WriteFailure(e, *parsed.output, *parsed.output));
        return kExitFailed;
    }
    out << *parsed.output << ": " << read->image.size() << " bytes read from "
        << (read->chip.empty() ? "the chip" : read->chip) << ", twice, the same\n";
    return kExitOk;
}

int WriteBios(const std::vector<std::string>& args, Output& out, Output& err) {
    FlashArgs parsed;
    int status = kExitFailed;
    if (!Parse("write", args, parsed, err, status)) return status;
    if (parsed.files.size() != 1) return Usage(err, "write: give the one new image");
    if (!parsed.expect) return Usage(err, "write: give the image the chip must still hold with --expect OLD");
    const std::string& newPath = parsed.files[0];
    const auto image = ReadInput(newPath, bios::kMaxImageSize, "a BIOS image", err);
    if (!image) return kExitFailed;
    const auto expected = ReadInput(*parsed.expect, bios::kMaxImageSize, "a BIOS image", err);
    if (!expected) return kExitFailed;
    if (const std::string fault = ImageFault(*image); !fault.empty()) {
        Message(err, newPath, "not a whole Award BIOS image (" + fault + "); nothing written");
        return kExitFailed;
    }
    if (image->size() != expected->size()) {
        Message(err, newPath,
                std::to_string(image->size()) + " bytes, but " + *parsed.expect + " holds " +
                    std::to_string(expected->size()) + "; nothing written");
        return kExitFailed;
    }
    const flash::Options options = OptionsOf(parsed);
    if (!parsed.yes) {
        err << kName << ": write: nothing written. Writing replaces the BIOS of the chip that flashrom reaches with "
            << "programmer '" << options.programmer << "'; if the write fails, the computer may not start again. Keep "
            << *parsed.expect << " as the backup, then add --yes to write.\n";
        return kExitFailed;
    }

    const flash::Outcome wrote = flash::WriteChip(options, *expected, *image);
    if (wrote.Ok()) {
        out << newPath << ": written to " << (wrote.chip.empty() ? "the chip" : wrote.chip)
            << " and read back, the same\n";
        return kExitOk;
    }
    const bool untouched = wrote.failure != flash::Failure::Damaged && wrote.failure != flash::Failure::Failed;
    err << kName << ": " << newPath << ": " << flash::FailureText(wrote.failure)
        << (wrote.failure == flash::Failure::NotWritten ? ""
            : untouched                                 ? "; nothing written"
                                                        : "")
        << '\n';
    ShowLog(err, wrote);
    if (!untouched || wrote.failure == flash::Failure::NotWritten) {
        err << "The way back: write the old image with the same command, "
            << flash::RestoreCommand(options, *parsed.expect)
            << "\nIf the computer no longer starts, its boot block can still take the old image from a floppy (see"
               " the board's manual for its recovery).\n";
    }
    return kExitFailed;
}

}  // namespace cli
