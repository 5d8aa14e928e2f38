// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/bios_commands.h"

#include <filesystem>
#include <map>
#include <ostream>
#include <system_error>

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
    std::string error;
};

Image ReadImage(const std::string& path) {
    Image image;
    std::uint64_t length = 0;
    std::error_code ec;
    if (!files::ReadFilePrefix(path, kMaxImageSize, image.bytes, length)) {
        image.error = !fs::exists(path, ec)        ? "no such file"
                      : fs::is_directory(path, ec) ? "is a folder"
                                                   : "cannot be read";
        return image;
    }
    if (length > image.bytes.size()) {
        image.error = "larger than " + std::to_string(kMaxImageSize >> 20) + " MB: not a BIOS image";
        return image;
    }
    image.modules = bios::ScanModules(image.bytes);
    if (image.modules.empty()) image.error = "no LZH modules found: not an Award BIOS image";
    return image;
}

struct Unpacked {
    bios::Decompressed data;
    bios::ModuleContent content;
};

Unpacked Unpack(const Image& image, const bios::Module& m) {
    Unpacked u;
    u.data = bios::Decompress(image.bytes, m);
    if (u.data.ok()) u.content = bios::DescribeContent(u.data.bytes);
    return u;
}

std::string ModuleFailure(const bios::Module& m, const std::string& why) {
    return "module \"" + Printable(m.name) + "\" at " + Hex(m.offset) + ": " + why;
}

}  // namespace

std::optional<int> BiosInfo(const std::string& path, std::ostream& out, std::ostream& err) {
    const Image image = ReadImage(path);
    if (image.modules.empty()) return std::nullopt;
    out << "Type : BIOS image\n"
        << "Size : " << image.bytes.size() << " bytes\n"
        << "Modules : " << image.modules.size() << '\n';
    std::vector<bios::ModuleContent> contents;
    int status = kExitOk;
    for (const bios::Module& m : image.modules) {
        const Unpacked u = Unpack(image, m);
        out << Hex(m.offset) << "  level " << m.headerLevel << "  " << m.method << "  " << m.compressedSize << " -> "
            << m.originalSize << " bytes  " << Printable(m.name) << "  "
            << (u.data.ok() ? u.content.text : "unreadable: " + u.data.error) << '\n';
        if (!u.data.ok()) {
            Message(err, path, ModuleFailure(m, u.data.error));
            status = kExitFailed;
        }
        contents.push_back(u.content);
    }
    const std::string format = bios::LogoFormat(contents);
    out << "Logo format : " << (format.empty() ? "none found" : format) << '\n';
    return status;
}

int Extract(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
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

    struct Output {
        std::string file;
        std::string line;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Output> outputs;
    std::map<std::string, int> taken;  // file names in lower case: two modules never share one
    int status = kExitOk;
    for (const bios::Module& m : image.modules) {
        Unpacked u = Unpack(image, m);
        if (!u.data.ok()) {
            Message(err, path, ModuleFailure(m, u.data.error));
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
        std::string line = file + "  " + u.content.text + "  " + std::to_string(u.data.bytes.size()) + " bytes";
        if (file != m.name) line += "  (stored as \"" + Printable(m.name) + "\")";
        outputs.push_back({file, line, std::move(u.data.bytes)});
    }
    if (outputs.empty()) {
        if (status == kExitOk) Message(err, path, "no logo module found (--all writes every module)");
        return kExitFailed;
    }

    if (!MakeOutputFolder(*dir, err)) return kExitFailed;
    std::error_code ec;
    // All files are written together or none. A link in DIR is never followed: it could lead
    // out of the folder.
    files::FileBatch batch;
    for (const Output& o : outputs) {
        const std::string target = (fs::path(*dir) / o.file).string();
        const fs::file_status st = fs::symlink_status(target, ec);
        if (fs::exists(st) && !fs::is_regular_file(st)) {
            Message(err, target, "cannot be written: something other than a file is in the way");
            return kExitFailed;
        }
        if (const files::WriteError e = batch.Add(target, o.bytes.data(), o.bytes.size());
            e != files::WriteError::None) {
            Message(err, target, std::string("cannot be written: ") + files::WriteErrorText(e));
            return kExitFailed;
        }
    }
    if (const files::WriteError e = batch.Commit(); e != files::WriteError::None) {
        Message(err, batch.FailedPath(), std::string("cannot be written: ") + files::WriteErrorText(e));
        return kExitFailed;
    }
    for (const Output& o : outputs) out << o.line << '\n';
    return status;
}

}  // namespace cli
