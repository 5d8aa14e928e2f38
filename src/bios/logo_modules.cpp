// SPDX-License-Identifier: GPL-3.0-or-later
#include "bios/logo_modules.h"

#include "logo/epa1.h"
#include "logo/epa2.h"
#include "logo/file_kind.h"

namespace bios {

namespace {

constexpr int kFullScreenWidth = 640;

constexpr std::size_t kMaxFileNameLength = 100;
constexpr std::size_t kMaxExtensionLength = 16;  // the dot included

}  // namespace

// Takes the digits from the low end and puts each in front. The loop runs once even for 0, and
// short results are padded: 0x2A gives "2A", then "0002A".
std::string HexOffset(std::size_t v) {
    static const char* digits = "0123456789ABCDEF";
    std::string s;
    do {
        s.insert(s.begin(), digits[v % 16]);
        v /= 16;
    } while (v != 0);
    while (s.size() < 5) s.insert(s.begin(), '0');
    return s;
}

namespace {

std::string Size(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

}  // namespace

// Starts from "not a logo" and changes that only when a decoder really gives a picture. Bytes that
// look like EPA 1.0 but do not decode still go through the EPA 2.0 test.
ModuleContent DescribeContent(const std::vector<std::uint8_t>& bytes) {
    ModuleContent c;
    c.text = "not a logo";
    const logo::LogoFormat kind = logo::FileKind(bytes.data(), bytes.size());
    if (kind == logo::LogoFormat::Epa1 && logo::DecodeEpa1(bytes.data(), bytes.size()).picture) {
        c.kind = Content::Epa1Logo;
        c.width = bytes[0];
        c.height = bytes[1];
        c.colors = 16;
        c.text = "EPA 1.0 logo, " + Size(c.width, c.height) + " cells";
    } else if (const logo::Epa2Decoded d = logo::DecodeEpa2(bytes.data(), bytes.size());
               d.picture && d.width > 0 && d.height > 0) {
        c.kind = d.width >= kFullScreenWidth ? Content::FullScreen : Content::Epa2Logo;
        c.width = d.width;
        c.height = d.height;
        c.colors = d.colors;
        c.text = std::string(c.kind == Content::FullScreen ? "full-screen picture (AWBM), " : "EPA 2.0 logo, ") +
                 Size(c.width, c.height) + " pixels, " + std::to_string(c.colors) + " colours";
    }
    return c;
}

// Two passes, so that an EPA 1.0 logo wins even when an EPA 2.0 one lies before it. A full-screen
// picture alone gives the empty string.
std::string LogoFormat(const std::vector<ModuleContent>& contents) {
    for (const ModuleContent& c : contents)
        if (c.kind == Content::Epa1Logo) return "EPA 1.0";
    for (const ModuleContent& c : contents)
        if (c.kind == Content::Epa2Logo) return "EPA 2.0";
    return "";
}

std::string ModuleFileName(const std::string& stored, std::size_t offset) {
    std::string name =
        stored.substr(stored.find_last_of("\\/:") == std::string::npos ? 0 : stored.find_last_of("\\/:") + 1);
    // Works byte by byte, so a character stored as two bytes becomes two underscores.
    for (char& c : name) {
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                          c == '_' || c == '-' || c == '+';
        if (!keep) c = '_';
    }
    // True for an empty name as well as for one made of dots, such as "..", which would name a
    // folder.
    if (name.find_first_not_of('.') == std::string::npos) return "module-" + HexOffset(offset);
    if (name[0] == '.') name[0] = '_';
    // A name that begins with "-" would read as an option to the next command given it.
    if (name[0] == '-') name.insert(name.begin(), '_');
    if (name.size() > kMaxFileNameLength) {
        // Cut in the middle: the extension says what the file is.
        const std::size_t dot = name.find_last_of('.');
        // The extension is kept only when it is short and does not start the name; otherwise the
        // cut falls at the end.
        const std::size_t ext =
            dot != std::string::npos && dot > 0 && name.size() - dot <= kMaxExtensionLength ? name.size() - dot : 0;
        // With 120 characters ending in ".bin", ext is 4: 20 characters go from position 96,
        // leaving 96 + 4 = 100.
        name.erase(kMaxFileNameLength - ext, name.size() - kMaxFileNameLength);
    }
    return name;
}

}  // namespace bios
