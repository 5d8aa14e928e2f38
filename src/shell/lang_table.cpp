// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/lang_table.h"

#include "files/file_io.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "desktop/paths.h"
#include "shell/program_state.h"

namespace shell {
namespace {

// Length of the UTF-8 sequence starting at p (1 for a byte that starts no valid sequence).
size_t SequenceLength(std::string_view s, size_t p) {
    const auto b = static_cast<unsigned char>(s[p]);
    size_t len = 1;
    if (b >= 0xC2 && b <= 0xDF)
        len = 2;
    else if (b >= 0xE0 && b <= 0xEF)
        len = 3;
    else if (b >= 0xF0 && b <= 0xF4)
        len = 4;
    if (p + len > s.size()) return 1;
    for (size_t i = 1; i < len; ++i) {
        const auto c = static_cast<unsigned char>(s[p + i]);
        if (c < 0x80 || c > 0xBF) return 1;
    }
    return len;
}

// Reads one line the way a bounded getline does. Returns false when the stream has failed
// (nothing extracted, or the buffer filled before the line feed): every later read then fails.
bool ReadOneLine(std::string_view data, size_t& pos, size_t limit, std::string& text) {
    text.clear();
    size_t chars = 0;
    bool extracted = false;
    while (chars < limit) {
        if (pos >= data.size()) return extracted;  // end of file
        if (data[pos] == '\n') {
            ++pos;
            return true;
        }  // line feed: consumed, not stored
        if (data[pos] == '\r' && pos + 1 < data.size() && data[pos + 1] == '\n') {
            pos += 2;  // text mode: CR LF is a line feed
            return true;
        }
        const size_t len = SequenceLength(data, pos);
        text.append(data.substr(pos, len));
        pos += len;
        ++chars;
        extracted = true;
    }
    // The buffer is full: a line feed right here still ends the line normally.
    if (pos >= data.size()) return extracted;
    if (data[pos] == '\n') {
        ++pos;
        return true;
    }
    if (data[pos] == '\r' && pos + 1 < data.size() && data[pos + 1] == '\n') {
        pos += 2;
        return true;
    }
    return false;
}

}  // namespace

std::vector<std::string> ReadTableBytes(std::string_view bytes, int lines, int bufferSize) {
    std::vector<std::string> texts(static_cast<size_t>(std::max(lines, 0)));
    if (bufferSize < 1) return texts;  // a reader with no room fails at once
    const auto limit = static_cast<size_t>(bufferSize - 1);
    size_t pos = 0;
    for (auto& text : texts) {
        const bool ok = ReadOneLine(bytes, pos, limit, text);
        // The buffer is a C string: a zero byte ends its text.
        text.erase(std::min(text.find('\0'), text.size()));
        if (!ok) break;  // the stream has failed: every later text stays empty
    }
    return texts;
}

std::vector<std::string> ReadTableLines(std::istream& in, int lines, int bufferSize) {
    // Never more is needed than n lines of s - 1 four-byte characters and a CR LF each.
    std::string data;
    if (lines > 0 && bufferSize > 0) {
        const auto need = static_cast<size_t>(lines) * (static_cast<size_t>(bufferSize - 1) * 4 + 2) + 2;
        char chunk[4096];
        while (in && data.size() < need) {
            in.read(chunk, static_cast<std::streamsize>(std::min(sizeof chunk, need - data.size())));
            data.append(chunk, static_cast<size_t>(in.gcount()));
            if (in.gcount() == 0) break;
        }
    }
    return ReadTableBytes(data, lines, bufferSize);
}

std::string TablePath(const std::string& prefix, const std::string& langCode) {
    return desktop::ProgramFolder() + "\\lang\\" + prefix + langCode + ".lang";
}

std::vector<std::string> ReadLanguageTable(const std::string& prefix, const std::string& langCode, int lines,
                                           int bufferSize) {
    const std::string path = desktop::MapPath(TablePath(prefix, langCode));
    // Only a plain file is read: a folder gives nothing, and a fifo must not block the start.
    if (lines <= 0 || bufferSize <= 0) return ReadTableBytes({}, lines, bufferSize);
    // Never more is needed than n lines of s - 1 four-byte characters and a CR LF each.
    const auto need = static_cast<size_t>(lines) * (static_cast<size_t>(bufferSize - 1) * 4 + 2) + 2;
    std::vector<std::uint8_t> bytes;
    std::uint64_t length = 0;
    files::ReadRegularFile(path, need, bytes, length);
    return ReadTableBytes(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), lines,
                          bufferSize);
}

std::vector<std::string> ReadLanguageTable(const ProgramState& state, const std::string& prefix, int lines,
                                           int bufferSize) {
    return ReadLanguageTable(prefix, state.langCode, lines, bufferSize);
}

std::string Cp1251ToUtf8(std::string_view bytes) {
    static const char16_t high[64] = {
        0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
        0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0xFFFD, 0x2122,
        0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
        0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
        0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    };
    std::string out;
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        unsigned cp = b;
        if (b >= 0xC0)
            cp = 0x0410 + (b - 0xC0);
        else if (b >= 0x80)
            cp = high[b - 0x80];
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

std::string Fill(const std::string& text, const std::vector<std::string>& values) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            const auto n = static_cast<std::size_t>(text[i + 1] - '1');
            if (n < values.size()) {
                out += values[n];
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

}  // namespace shell
