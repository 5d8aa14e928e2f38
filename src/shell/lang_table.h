// SPDX-License-Identifier: GPL-3.0-or-later
// Language tables: one plain-text file per window and language beside the program.
// A table is read as n lines through a buffer of s characters, with the edge rules of a bounded
// line reader: a line longer than s - 1 characters gives its first s - 1 and ends the reading
// (every later line is empty); a line of exactly s - 1 characters is read whole; a carriage
// return just before the line feed is dropped; a missing file gives n empty texts.
// Tables are UTF-8; a "character" is one UTF-8 sequence, and a byte that starts no valid
// sequence counts as one character on its own, so any bytes give some texts and never a crash.
#pragma once

#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

struct ProgramState;

// The bounded reader on any stream (text mode: CR LF counts as LF).
std::vector<std::string> ReadTableLines(std::istream& in, int lines, int bufferSize);

// The same on bytes already in memory.
std::vector<std::string> ReadTableBytes(std::string_view bytes, int lines, int bufferSize);

// program folder + "\lang\" + prefix + langCode + ".lang", in the program's own path form.
std::string TablePath(const std::string& prefix, const std::string& langCode);

// Reads the table of `prefix` for the given language code; never fails.
std::vector<std::string> ReadLanguageTable(const std::string& prefix, const std::string& langCode, int lines,
                                           int bufferSize);
std::vector<std::string> ReadLanguageTable(const ProgramState& state, const std::string& prefix, int lines,
                                           int bufferSize);

// Bytes of the Windows-1251 code page as UTF-8 (0x98, unassigned there, becomes U+FFFD).
std::string Cp1251ToUtf8(std::string_view bytes);

// The text with "%1", "%2", ... replaced by the values, in one pass: a value's own "%2" stays.
std::string Fill(const std::string& text, const std::vector<std::string>& values);

}  // namespace shell
