// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/bios_commands.h"

#include <filesystem>
#include <map>
#include <system_error>

#include "bios/decompression_budget.h"
#include "bios/logo_modules.h"
#include "bios/module_scanner.h"
#include "cli/cli_support.h"
#include "files/file_io.h"

namespace cli {

namespace {

namespace fs = std::filesystem;

using bios::kMaxImageSize;

// A stored name as it may be printed: control and non-ASCII bytes become "?".
std::string Printable(const std::string& name) {
    std::string s = name;
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) c = '?';
    return s;
}

std::string Hex(std::size_t v) { return "0x" + bios::HexOffset(v); }

struct Image {
    std::vector<std::uint8_t> bytes;
    std::vector<bios::Module> modules;
    bool moreModules = false;  // modules past the kMaxModules listed
    std::string error;
};

Image ReadImage(const std::string& path) {
    Image image;
    std::uint64_t length = 0;
    if (const files::ReadError e = files::ReadRegularFile(path, kMaxImageSize, image.bytes, length);
        e != files::ReadError::None) {
        image.error = e == files::ReadError::Missing || e == files::ReadError::IsFolder
                          ? files::ReadErrorText(e)
                          : std::string("cannot be read: ") + files::ReadErrorText(e);
        return image;
    }
    if (length > image.bytes.size()) {
        image.error = "larger than " + std::to_string(kMaxImageSize >> 20) + " MB: not a BIOS image";
        return image;
    }
    image.modules = bios::ScanModules(image.bytes.data(), image.bytes.size(), image.moreModules);
    if (image.modules.empty()) image.error = "no LZH modules found: not an Award BIOS image";
    return image;
}

// Said once for an image with more modules than are read.
std::string MoreModulesText() {
    return "only the first " + std::to_string(bios::kMaxModules) +
           " modules were read: the image holds more (no real BIOS image does)";
}

struct Unpacked {
    bios::Decompressed data;
    bios::ModuleContent content;
    bool looked = false;  // decompressed, or tried
};

// A module too large for a logo is not decompressed unless `all` asks for every module.
Unpacked Unpack(const Image& image, const bios::Module& m, bios::DecompressionBudget& budget, bool all) {
    Unpacked u;
    if (!all && !bios::MayHoldLogo(m)) {
        u.content.text = "not a logo (larger than any logo)";
        return u;
    }
    u.looked = true;
    u.data = budget.Take(image.bytes, m);
    if (u.data.ok()) u.content = bios::DescribeContent(u.data.bytes);
    return u;
}

std::string ModuleFailure(const bios::Module& m, const std::string& why) {
    return "module \"" + Printable(m.name) + "\" at " + Hex(m.offset) + ": " + why;
}

// The folders that making `dir` would make, deepest first.
std::vector<fs::path> MissingFolders(const fs::path& dir) {
    std::vector<fs::path> missing;
    std::error_code ec;
    for (fs::path p = fs::absolute(dir, ec).lexically_normal(); !p.empty() && p != p.parent_path();
         p = p.parent_path()) {
        if (fs::exists(fs::symlink_status(p, ec))) break;
        missing.push_back(p);
    }
    return missing;
}

}  // namespace

std::optional<int> BiosInfo(const std::string& path, Output& out, Output& err) {
    const Image image = ReadImage(path);
    if (image.modules.empty()) return std::nullopt;
    out << "Type : BIOS image\n"
        << "Size : " << image.bytes.size() << " bytes\n"
        << "Modules : " << image.modules.size() << (image.moreModules ? " (and more, not read)" : "") << '\n';
    std::vector<bios::ModuleContent> contents;
    int status = kExitOk;
    bios::DecompressionBudget budget;
    bool budgetTold = false;
    for (const bios::Module& m : image.modules) {
        const Unpacked u = Unpack(image, m, budget, false);
        const bool failed = u.looked && !u.data.ok();
        out << Hex(m.offset) << "  level " << m.headerLevel << "  " << m.method << "  " << m.compressedSize << " -> "
            << m.originalSize << " bytes  " << Printable(m.name) << "  "
            << (failed ? (budget.Exhausted() ? u.data.error : "unreadable: " + u.data.error) : u.content.text) << '\n';
        if (failed && !(budget.Exhausted() && budgetTold)) {
            Message(err, path,
                    budget.Exhausted()
                        ? bios::DecompressionBudget::ExhaustedText() + ": the modules after it are not read"
                        : ModuleFailure(m, u.data.error));
            budgetTold = budget.Exhausted();
        }
        if (failed) status = kExitFailed;
        contents.push_back(u.content);
    }
    if (image.moreModules) {
        Message(err, path, MoreModulesText());
        status = kExitFailed;
    }
    const std::string format = bios::LogoFormat(contents);
    out << "Logo format : " << (format.empty() ? "none found" : format) << '\n';
    return status;
}

int Extract(const std::vector<std::string>& args, Output& out, Output& err) {
    std::optional<std::string> dir;
    std::vector<std::string> files;
    bool all = false;
    bool options = true;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (options && a == "--") {
            options = false;
        } else if (options && a == "--all") {
            all = true;
        } else if (options && (a == "-o" || TakesValue(a, "--output-dir"))) {
            std::string folder;
            if (!OptionValue(args, i, "--output-dir", folder)) return Usage(err, "extract: " + a + " needs a folder");
            dir = folder;
        } else if (options && a.size() > 1 && a[0] == '-') {
            return Usage(err, "extract: unknown option '" + a + "'");
        } else {
            files.push_back(a);
        }
    }
    if (files.size() != 1) return Usage(err, "extract: give exactly one BIOS image");
    if (!dir) return Usage(err, "extract: give the folder with -o DIR");
    const std::string& path = files[0];
    const Image image = ReadImage(path);
    if (!image.error.empty()) {
        Message(err, path, image.error);
        return kExitFailed;
    }

    int status = kExitOk;
    if (image.moreModules) {
        Message(err, path, MoreModulesText());
        status = kExitFailed;
    }
    const std::vector<fs::path> made = MissingFolders(*dir);
    // A folder made here and left empty goes again.
    auto removeMade = [&made] {
        std::error_code ec;
        for (const fs::path& p : made)
            if (!fs::remove(p, ec)) break;
    };
    bool folderReady = false;
    std::error_code ec;
    // All files are written together or none; each is decompressed and written to its
    // temporary file in turn, so no more than one module is held at a time. A link in DIR is
    // never followed: it could lead out of the folder.
    std::optional<files::FileBatch> batch(std::in_place);
    auto fail = [&] {
        batch.reset();  // its temporary files first, then the folders made for them
        removeMade();
        return kExitFailed;
    };
    std::vector<std::string> lines;
    std::map<std::string, int> taken;  // file names in lower case: two modules never share one
    bios::DecompressionBudget budget;
    bool budgetTold = false;
    for (const bios::Module& m : image.modules) {
        if (!all && !bios::MayHoldLogo(m)) continue;
        Unpacked u = Unpack(image, m, budget, all);
        if (!u.data.ok()) {
            if (!(budget.Exhausted() && budgetTold))
                Message(err, path,
                        budget.Exhausted()
                            ? bios::DecompressionBudget::ExhaustedText() + ": the modules after it are not read"
                            : ModuleFailure(m, u.data.error));
            budgetTold = budget.Exhausted();
            status = kExitFailed;
            continue;
        }
        if (!all && !u.content.IsLogo()) continue;
        std::string file = bios::ModuleFileName(m.name, m.offset);
        for (int n = 2; taken.count(Lower(file)) != 0; ++n) {
            const fs::path p(bios::ModuleFileName(m.name, m.offset));
            file = p.stem().string() + "-" + std::to_string(n) + p.extension().string();
        }
        taken[Lower(file)] = 1;
        if (!folderReady) {
            if (!MakeOutputFolder(*dir, err)) return fail();
            folderReady = true;
        }
        const std::string target = (fs::path(*dir) / file).string();
        const fs::file_status st = fs::symlink_status(target, ec);
        if (fs::exists(st) && !fs::is_regular_file(st)) {
            Message(err, target, "cannot be written: something other than a file is in the way");
            return fail();
        }
        if (fs::equivalent(target, path, ec)) {
            Message(err, target, "cannot be written: it is the BIOS image that is read; give another folder");
            return fail();
        }
        if (const files::WriteError e = batch->Add(target, u.data.bytes.data(), u.data.bytes.size());
            e != files::WriteError::None) {
            Message(err, target, WriteFailure(e, target, batch->FailedPath()));
            return fail();
        }
        std::string line = file + "  " + u.content.text + "  " + std::to_string(u.data.bytes.size()) + " bytes";
        if (file != m.name) line += "  (stored as \"" + Printable(m.name) + "\")";
        lines.push_back(std::move(line));
    }
    if (lines.empty()) {
        if (status == kExitOk) Message(err, path, "no logo module found (--all writes every module)");
        return fail();
    }
    if (const files::WriteError e = batch->Commit(); e != files::WriteError::None) {
        Message(err, batch->FailedPath(), WriteFailure(e, batch->FailedPath(), batch->FailedPath()));
        return fail();
    }
    for (const std::string& line : lines) out << line << '\n';
    return status;
}

}  // namespace cli
