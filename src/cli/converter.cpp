#include "cli/converter.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <system_error>

#include "cli/bios_commands.h"
#include "cli/replace_command.h"
#include "logo/colors.h"
#include "logo/epa1.h"
#include "logo/epa2.h"
#include "logo/file_io.h"
#include "logo/file_kind.h"
#include "platform/bmp.h"
#include "platform/picture_image.h"

namespace cli {

namespace {

namespace fs = std::filesystem;

constexpr const char* kName = "quintrel-logo";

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
    "  quintrel-logo replace BIOS.BIN LOGO -o NEW.BIN\n"
    "      Put LOGO into a copy of the Award BIOS image BIOS.BIN, written as NEW.BIN:\n"
    "      the logo module's content replaced and compressed again, the modules after\n"
    "      it moved, the free space padded and every checksum made good. LOGO must be\n"
    "      of the format the image's logo module holds (EPA 1.0 or EPA 2.0). The new\n"
    "      image is checked (every module decompressed again) before it is written;\n"
    "      BIOS.BIN itself is never changed.\n"
    "  quintrel-logo convert [--to FORMAT] IN OUT\n"
    "      Convert the logo IN into OUT. Without --to the format comes from OUT's\n"
    "      extension: .bmp, .png, .epa (EPA 1.0) or .lay (EPA 2.0).\n"
    "  quintrel-logo convert --to FORMAT -o DIR IN...\n"
    "      Convert every IN into the folder DIR (made if missing), each named after its\n"
    "      input with the extension of FORMAT (.bmp, .png, .epa, .lay).\n"
    "  quintrel-logo --help\n"
    "      Show this text (also -h).\n"
    "\n"
    "FORMAT is one of bmp, epa1, epa2, png. --to=FORMAT, --output-dir DIR and\n"
    "--output-dir=DIR are the same as --to FORMAT and -o DIR; after --, every\n"
    "argument is a file name, even one that begins with -.\n"
    "IN may be a BMP (at most 136x126 pixels and 4 bits per pixel), an EPA 1.0 file,\n"
    "an EPA 2.0 file or a PNG (at most 136x126 pixels). Every logo is 136x126 pixels: a\n"
    "smaller picture sits at the top left with the rest black. EPA files keep only the\n"
    "16 colours of the colour codes (any other colour becomes black); EPA 1.0 also holds\n"
    "at most two colours in each 8x14 character cell, and one of them must be one of the\n"
    "eight dark colours. A BMP is written with 4 bits per pixel.\n"
    "\n"
    "Exit status: 0 when everything was written; 1 when a picture cannot be written as\n"
    "EPA 1.0 (the message names the character cell as column, row, counted from 0),\n"
    "or when the logo given to replace is not of the BIOS image's logo format;\n"
    "2 when an input cannot be read, an output cannot be written, or the command is wrong\n"
    "(extract: also when a module cannot be decompressed or no logo module is found;\n"
    "the modules that can be are still written; replace: also for an image layout not\n"
    "understood, a logo that does not fit in the free space or a new image that fails\n"
    "its check).\n"
    "Otherwise, on any failure nothing is written and existing output files stay as they were.\n"
    "Messages go to standard error.\n";

enum class Format { Bmp, Epa1, Epa2, Png };

std::optional<Format> FormatByName(const std::string& name) {
    if (name == "bmp") return Format::Bmp;
    if (name == "epa1") return Format::Epa1;
    if (name == "epa2") return Format::Epa2;
    if (name == "png") return Format::Png;
    return std::nullopt;
}

std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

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
    case Format::Bmp: return ".bmp";
    case Format::Epa1: return ".epa";
    case Format::Epa2: return ".lay";
    case Format::Png: return ".png";
    }
    return "";
}

QString NativePath(const std::string& path) { return QFile::decodeName(path.c_str()); }

bool IsPng(const std::uint8_t* data, std::size_t size) {
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return size >= 8 && std::memcmp(data, kSignature, 8) == 0;
}

// A sink that keeps the property texts; nothing is shown.
class CollectingSink : public logo::SilentSink {
public:
    std::string height, width, size, colors;
    void SetProperty(logo::Property which, const std::string& text) override {
        switch (which) {
        case logo::Property::Height: height = text; break;
        case logo::Property::Width: width = text; break;
        case logo::Property::Size: size = text; break;
        case logo::Property::Colors: colors = text; break;
        }
    }
};

struct Loaded {
    bool ok = false;
    int kind = logo::kKindNone;
    logo::Picture picture;
    std::vector<std::string> properties;  // what the editor's property panel would show
    std::string error;
};

// Files up to this size are read in one go; no logo file comes near it.
constexpr std::size_t kWholeFileLimit = 4u << 20;

Loaded LoadPng(QIODevice& device, std::uint64_t length) {
    Loaded out;
    QImageReader reader(&device, "png");
    reader.setDecideFormatFromContent(false);
    reader.setAllocationLimit(16);
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > logo::kWidth || size.height() > logo::kHeight)) {
        out.error = "the PNG is " + std::to_string(size.width()) + "x" + std::to_string(size.height()) +
                    " pixels; a logo is at most 136x126";
        return out;
    }
    QImage image;
    if (!reader.read(&image) || image.isNull() || image.width() > logo::kWidth || image.height() > logo::kHeight) {
        out.error = "not a readable PNG file of at most 136x126 pixels";
        return out;
    }
    out.picture = platform::FromQImage(image);
    out.properties = {"Type : PNG", logo::HeightText(image.height()), logo::WidthText(image.width()),
                      logo::SizeText(static_cast<long long>(length))};
    out.ok = true;
    return out;
}

Loaded Load(const std::string& path) {
    Loaded out;
    std::vector<std::uint8_t> bytes;
    std::uint64_t length = 0;
    if (!logo::ReadFilePrefix(path, kWholeFileLimit, bytes, length)) {
        std::error_code ec;
        if (!fs::exists(path, ec)) out.error = "no such file";
        else if (fs::is_directory(path, ec)) out.error = "is a folder";
        else out.error = "cannot be read";
        return out;
    }
    const bool whole = length == bytes.size();
    out.kind = logo::FileKind(bytes.data(), bytes.size(), length);
    switch (out.kind) {
    case logo::kKindEpa1: {
        logo::Epa1Decoded decoded = logo::DecodeEpa1(bytes.data(), bytes.size());
        if (!decoded.picture) {
            out.error = std::string("not a readable EPA 1.0 file: ") + logo::Epa1ReadErrorText(decoded.error);
            return out;
        }
        out.picture = *decoded.picture;
        out.properties = {logo::kTypeEpa1Text, decoded.properties.height, decoded.properties.width,
                          decoded.properties.size, decoded.properties.colors};
        out.ok = true;
        return out;
    }
    case logo::kKindEpa2: {
        CollectingSink sink;
        std::optional<logo::Picture> picture;
        if (whole) {
            logo::Epa2Decoded decoded = logo::DecodeEpa2(bytes.data(), bytes.size());
            picture = std::move(decoded.picture);
            sink.height = decoded.properties.height;
            sink.width = decoded.properties.width;
            sink.size = decoded.properties.size;
            sink.colors = decoded.properties.colors;
        } else {
            picture = logo::ReadEpa2(path, sink);
        }
        if (!picture) {
            out.error = "not a readable EPA 2.0 file";
            return out;
        }
        out.picture = *picture;
        out.properties = {logo::kTypeEpa2Text, sink.height, sink.width, sink.size, sink.colors};
        out.ok = true;
        return out;
    }
    case logo::kKindBmp: {
        const platform::BmpOpenResult bmp =
            whole ? platform::DecodeBmpLogo(bytes.data(), bytes.size()) : platform::OpenBmpLogo(path);
        const platform::BmpHeader& h = bmp.header;
        switch (bmp.status) {
        case platform::BmpOpenStatus::TooLarge:
            out.error = "the BMP is " + std::to_string(h.width) + "x" + std::to_string(h.height) +
                        " pixels; a logo is at most 136x126";
            return out;
        case platform::BmpOpenStatus::TooManyBits:
            out.error = "the BMP has " + std::to_string(h.bitsPerPixel) + " bits per pixel; a logo has at most 4";
            return out;
        case platform::BmpOpenStatus::Unreadable:
            out.error = "not a readable BMP file";
            return out;
        case platform::BmpOpenStatus::Loaded: break;
        }
        out.picture = bmp.picture;
        out.properties = {"Type : BMP", logo::HeightText(h.height), logo::WidthText(h.width),
                          logo::SizeText(h.fileSize), "Number of Colors : " + std::to_string(h.ColorCount())};
        out.ok = true;
        return out;
    }
    default: break;
    }

    if (IsPng(bytes.data(), bytes.size())) {
        Loaded png;
        if (whole) {
            QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                                      static_cast<qsizetype>(bytes.size()));
            QBuffer buffer(&data);
            buffer.open(QIODevice::ReadOnly);
            png = LoadPng(buffer, length);
        } else {
            QFile file(NativePath(path));
            if (file.open(QIODevice::ReadOnly)) png = LoadPng(file, length);
            else png.error = "cannot be read";
        }
        png.kind = out.kind;
        return png;
    }
    out.error = "not a BMP, EPA 1.0, EPA 2.0 or PNG file";
    return out;
}

// A picture in the 16 code colours becomes a palette image (small and quick to compress),
// any other an RGB one.
QImage PngImage(const logo::Picture& picture) {
    logo::CodeRaster codes;
    if (!logo::ToCodes(picture, codes)) return platform::ToQImage(picture);
    QImage image(logo::kWidth, logo::kHeight, QImage::Format_Indexed8);
    QList<QRgb> table;
    for (logo::Rgb c : logo::kCodeColors) table.push_back(platform::QRgbFromRgb(c));
    image.setColorTable(table);
    for (int y = 0; y < logo::kHeight; ++y)
        std::memcpy(image.scanLine(y), codes.data() + static_cast<std::size_t>(y) * logo::kWidth, logo::kWidth);
    return image;
}

struct Encoded {
    int status = kExitOk;
    std::vector<std::uint8_t> bytes;
    std::string error;
};

Encoded Encode(const logo::Picture& picture, Format format) {
    Encoded out;
    switch (format) {
    case Format::Epa1: {
        logo::Epa1Encoded e = logo::EncodeEpa1(picture);
        if (e.refusal != logo::Epa1Refusal::None) {
            out.status = kExitRefused;
            out.error = "cannot be written as EPA 1.0: character cell (column " + std::to_string(e.column) +
                        ", row " + std::to_string(e.row) + "), pixels x " + std::to_string(e.column * logo::kCellWidth) +
                        "-" + std::to_string(e.column * logo::kCellWidth + logo::kCellWidth - 1) + ", y " +
                        std::to_string(e.row * logo::kCellHeight) + "-" +
                        std::to_string(e.row * logo::kCellHeight + logo::kCellHeight - 1) + ": " +
                        logo::Epa1RefusalText(e.refusal);
            return out;
        }
        out.bytes = std::move(e.bytes);
        return out;
    }
    case Format::Epa2: out.bytes = logo::EncodeEpa2(picture); return out;
    case Format::Bmp: out.bytes = platform::EncodeBmp4(picture); return out;
    case Format::Png: {
        QByteArray data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        if (!PngImage(picture).save(&buffer, "png")) {
            out.status = kExitFailed;
            out.error = "the PNG could not be made";
            return out;
        }
        out.bytes.assign(reinterpret_cast<const std::uint8_t*>(data.constData()),
                         reinterpret_cast<const std::uint8_t*>(data.constData()) + data.size());
        return out;
    }
    }
    return out;
}

void Message(std::ostream& err, const std::string& path, const std::string& text) {
    err << kName << ": " << path << ": " << text << '\n';
}

// Why an output file could not be written, as far as can be told afterwards.
std::string WriteFailure(const std::string& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) return "cannot be written: a folder of that name is in the way";
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty() && !fs::is_directory(parent, ec)) return "cannot be written: there is no folder " + parent.string();
    return "cannot be written (no permission, or the disk is full)";
}

int Usage(std::ostream& err, const std::string& text) {
    err << kName << ": " << text << "\nTry '" << kName << " --help'.\n";
    return kExitFailed;
}

int Kind(const std::vector<std::string>& files, std::ostream& out, std::ostream& err) {
    if (files.empty()) return Usage(err, "kind: no FILE given");
    for (const std::string& file : files) out << logo::FileKind(file) << ' ' << file << '\n';
    return kExitOk;
}

int Info(const std::vector<std::string>& files, std::ostream& out, std::ostream& err) {
    if (files.size() != 1) return Usage(err, "info: give exactly one FILE");
    const Loaded loaded = Load(files[0]);
    out << "Kind : " << loaded.kind << '\n';
    if (!loaded.ok && loaded.kind == logo::kKindNone)
        if (const std::optional<int> status = BiosInfo(files[0], out, err)) return *status;
    if (!loaded.ok) {
        Message(err, files[0], loaded.error);
        return kExitFailed;
    }
    for (const std::string& line : loaded.properties) out << line << '\n';
    return kExitOk;
}

struct Job {
    std::string in;
    std::string out;
    Format format;
};

int Convert(const std::vector<std::string>& args, std::ostream& err) {
    std::optional<Format> to;
    std::optional<std::string> dir;
    std::vector<std::string> files;
    bool options = true;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (options && a == "--") {
            options = false;
        } else if (options && (a == "--to" || a.rfind("--to=", 0) == 0)) {
            std::string name;
            if (a == "--to") {
                if (i + 1 >= args.size()) return Usage(err, "convert: --to needs a FORMAT");
                name = args[++i];
            } else {
                name = a.substr(5);
            }
            to = FormatByName(Lower(name));
            if (!to) return Usage(err, "convert: unknown FORMAT '" + name + "' (bmp, epa1, epa2 or png)");
        } else if (options && (a == "-o" || a.rfind("--output-dir=", 0) == 0 || a == "--output-dir")) {
            if (a.rfind("--output-dir=", 0) == 0) {
                dir = a.substr(13);
            } else {
                if (i + 1 >= args.size()) return Usage(err, "convert: " + a + " needs a folder");
                dir = args[++i];
            }
        } else if (options && a.size() > 1 && a[0] == '-') {
            return Usage(err, "convert: unknown option '" + a + "'");
        } else {
            files.push_back(a);
        }
    }

    std::vector<Job> jobs;
    if (dir) {
        if (!to) return Usage(err, "convert: -o DIR needs --to FORMAT");
        if (files.empty()) return Usage(err, "convert: no IN given");
        std::map<std::string, std::string> taken;
        for (const std::string& in : files) {
            const std::string out = (fs::path(*dir) / fs::path(in).stem()).string() + Extension(*to);
            auto [it, added] = taken.emplace(Lower(out), in);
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

    // Everything is read and converted before anything is written.
    int status = kExitOk;
    std::vector<std::vector<std::uint8_t>> outputs(jobs.size());
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        const Loaded loaded = Load(jobs[i].in);
        if (!loaded.ok) {
            Message(err, jobs[i].in, loaded.error);
            status = kExitFailed;
            continue;
        }
        Encoded encoded = Encode(loaded.picture, jobs[i].format);
        if (encoded.status != kExitOk) {
            Message(err, jobs[i].in, encoded.error);
            status = std::max(status, encoded.status);
            continue;
        }
        outputs[i] = std::move(encoded.bytes);
    }
    if (status != kExitOk) return status;

    if (dir) {
        std::error_code ec;
        fs::create_directories(*dir, ec);
        if (!fs::is_directory(*dir, ec)) {
            Message(err, *dir, "the folder cannot be made");
            return kExitFailed;
        }
    }
    // Every output goes to a temporary file first; only when all of them are there are they
    // renamed over their targets.
    std::vector<logo::PendingFile> pending(jobs.size());
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        if (!logo::WriteTemporaryBeside(jobs[i].out, outputs[i].data(), outputs[i].size(), pending[i])) {
            Message(err, jobs[i].out, WriteFailure(jobs[i].out));
            for (std::size_t k = 0; k < i; ++k) logo::RemoveTemporary(pending[k]);
            return kExitFailed;
        }
    }
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        if (!logo::ReplaceWithTemporary(pending[i])) {
            Message(err, jobs[i].out, WriteFailure(jobs[i].out));
            for (std::size_t k = i + 1; k < jobs.size(); ++k) logo::RemoveTemporary(pending[k]);
            return kExitFailed;
        }
    }
    return kExitOk;
}

}  // namespace

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) return Usage(err, "no command given");
    const std::string& command = args[0];
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (command == "--help" || command == "-h" || command == "help") {
        out << kHelp;
        return kExitOk;
    }
    if (command == "kind") return Kind(rest, out, err);
    if (command == "info") return Info(rest, out, err);
    if (command == "extract") return Extract(rest, out, err);
    if (command == "replace") return Replace(rest, out, err);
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
