// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/lang_table.h"

#include <gtest/gtest.h>
#include <QStringDecoder>

#include <fstream>
#include <sstream>

#include "shell/program_state.h"
#include "support/temp_env.h"

using shell::ReadTableBytes;
using Lines = std::vector<std::string>;

namespace {

// Checks how language tables are turned into a fixed number of texts, from raw bytes up to files
// found by language code. Each EdgeCase supplies bytes, a line count and a buffer size, and the
// parameterised test feeds them to both the byte and the stream reader, which must agree. Later
// tests write small tables into a temporary program folder and read them back through the path
// that prefix and code produce. The last one applies the same reader to the shipped message tables
// in the source tree.
struct EdgeCase {
    // Becomes part of the generated test name, so it must be unique and use letters, digits and
    // underscores.
    const char* name;
    std::string bytes;
    // Lines requested. The result has exactly this many entries, with empty strings where the
    // input runs out.
    int lines;
    // One more than the number of characters a line may hold: 60 leaves room for 59.
    int buffer;
    Lines expected;
};

class TableEdges : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(TableEdges, ReadsAsABoundedLineReader) {
    const auto& c = GetParam();
    EXPECT_EQ(ReadTableBytes(c.bytes, c.lines, c.buffer), c.expected);
    // The stream is built from the same bytes, so both entry points are held to one expected
    // result.
    std::istringstream in(c.bytes);
    EXPECT_EQ(shell::ReadTableLines(in, c.lines, c.buffer), c.expected);
}

const std::string k59(59, 'x');
const std::string k60(60, 'y');
// 59 Cyrillic letters, two bytes each: still 59 characters.
std::string Cyrillic(int n) {
    std::string s;
    // The limit counts characters, not bytes: Cyrillic(59) is 118 bytes long and still fits a
    // buffer of 60.
    for (int i = 0; i < n; ++i) s += "\xD0\x96";  // Ж
    return s;
}

// An overlong line ends the useful reading: with buffer 60, "a" then 60 y's gives "a", 59 y's and
// then empty texts, and "next" is never returned. A CR directly before a feed is dropped and does
// not count towards the limit; any other CR stays in the text. The zero byte case passes its
// length, 11, because a plain literal would end at the zero.
INSTANTIATE_TEST_SUITE_P(
    Edges, TableEdges,
    ::testing::Values(EdgeCase{"plain", "one\ntwo\nthree\n", 3, 60, {"one", "two", "three"}},
                      EdgeCase{"fewer_lines_than_asked", "one\ntwo\n", 4, 60, {"one", "two", "", ""}},
                      EdgeCase{"last_line_without_feed", "one\ntwo", 3, 60, {"one", "two", ""}},
                      EdgeCase{"empty_file", "", 2, 60, {"", ""}},
                      EdgeCase{"empty_lines_kept", "\n\nthird\n", 3, 60, {"", "", "third"}},
                      EdgeCase{"lines_beyond_n_not_read", "a\nb\nc\nd\n", 2, 60, {"a", "b"}},
                      EdgeCase{"exactly_s_minus_1_read_whole", k59 + "\nnext\n", 2, 60, {k59, "next"}},
                      EdgeCase{"exactly_s_minus_1_at_end", "a\n" + k59, 3, 60, {"a", k59, ""}},
                      EdgeCase{"longer_line_cut_and_rest_empty",
                               "a\n" + k60 + "\nnext\nmore\n",
                               4,
                               60,
                               {"a", std::string(59, 'y'), "", ""}},
                      EdgeCase{"seventy_chars_in_line_3",
                               "1\n2\n" + std::string(70, 's') + "\n4\n",
                               4,
                               60,
                               {"1", "2", std::string(59, 's'), ""}},
                      EdgeCase{"crlf_drops_cr", "one\r\ntwo\r\n", 2, 60, {"one", "two"}},
                      EdgeCase{"crlf_after_s_minus_1", k59 + "\r\nnext\r\n", 2, 60, {k59, "next"}},
                      EdgeCase{"lone_cr_is_a_character", "a\rb\n", 1, 60, {"a\rb"}},
                      EdgeCase{"cr_at_end_of_file_kept", "a\r", 1, 60, {"a\r"}},
                      EdgeCase{"utf8_counts_characters", Cyrillic(59) + "\nz\n", 2, 60, {Cyrillic(59), "z"}},
                      EdgeCase{"utf8_cut_on_character", Cyrillic(61) + "\nz\n", 2, 60, {Cyrillic(59), ""}},
                      EdgeCase{"zero_byte_ends_text", std::string("ab\0cd\nnext\n", 11), 2, 60, {"ab", "next"}},
                      EdgeCase{"buffer_of_one_reads_only_empty_lines", "\nx\n", 3, 1, {"", "", ""}},
                      EdgeCase{"no_lines_asked", "a\n", 0, 60, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TableReader, InvalidUtf8BytesCountOneEach) {
    // Four stray bytes are four characters; the fifth position is cut.
    const std::string bytes =
        "\xFF\xFE\xC3\x28"
        "abc\nnext\n";
    // A buffer of 6 keeps five characters: the four stray bytes and "a". C3 would open a two-byte
    // sequence, but 28 cannot continue it, so each counts alone.
    const auto texts = ReadTableBytes(bytes, 2, 6);
    // The literal is split because a hex escape takes every hex digit after it, so "\x28a" would
    // be read as one escape.
    EXPECT_EQ(texts[0],
              "\xFF\xFE\xC3\x28"
              "a");
    // "bc" was cut off, so the following text is empty instead of "next".
    EXPECT_EQ(texts[1], "");
}

TEST(LanguageTable, PathIsBuiltFromProgramFolderPrefixAndCode) {
    testsupport::TempProgramFolder folder;
    EXPECT_EQ(shell::TablePath("messages.", "eng"), desktop::ProgramFolder() + "\\lang\\messages.eng.lang");
    // The built path uses backslashes; MapPath must yield forward slashes for the file to be
    // found.
    EXPECT_EQ(desktop::MapPath(shell::TablePath("editor.", "eng")).find("lang/editor.eng.lang") != std::string::npos,
              true);
}

TEST(LanguageTable, ReadsTheFileOfTheLanguage) {
    testsupport::TempProgramFolder folder(false);
    folder.Write("lang/editor.eng.lang", "New\r\nOpen\r\n");
    shell::ProgramState state;
    state.langCode = "eng";
    EXPECT_EQ(shell::ReadLanguageTable(state, "editor.", 3, 60), (Lines{"New", "Open", ""}));
    // Empty langCode: "editor..lang" is missing, every text is empty.
    state.langCode.clear();
    EXPECT_EQ(shell::ReadLanguageTable(state, "editor.", 2, 60), (Lines{"", ""}));
    // A code that is none of the four is used unchanged.
    folder.Write("lang/editor.xx.lang", "odd\n");
    EXPECT_EQ(shell::ReadLanguageTable("editor.", "xx", 1, 60), (Lines{"odd"}));
}

TEST(LanguageTable, FolderOrBinaryGivesOddOrEmptyTextsNeverACrash) {
    testsupport::TempProgramFolder folder(false);
    // A folder stands where the table file is expected, so there is nothing to read and all 20
    // texts come back empty.
    std::filesystem::create_directories(folder.File("lang/editor.eng.lang"));
    EXPECT_EQ(shell::ReadLanguageTable("editor.", "eng", 20, 60), Lines(20));

    std::string binary;
    // 131 is odd, so each run of 256 steps yields every byte value once, zero, CR and feed
    // included. The data is the same on every run.
    for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 131 + 7) & 0xFF);
    folder.Write("lang/config.eng.lang", binary);
    const auto texts = shell::ReadLanguageTable("config.", "eng", 26, 500);
    EXPECT_EQ(texts.size(), 26u);
}

TEST(Cp1251, RussianNextCaptionBytes) {
    EXPECT_EQ(shell::Cp1251ToUtf8("\xC4\x61\xEB\x61\x61\x20\x3E\x3E"), "\u0414a\u043Baa >>");
    // C0 and FF are the ends of the block that maps in order to U+0410 to U+044F; the other four
    // bytes lie outside it and need their own mappings.
    EXPECT_EQ(shell::Cp1251ToUtf8("\xC0\xFF\xA8\xB8\xB9\x88"), "\u0410\u044F\u0401\u0451\u2116\u20AC");
    EXPECT_EQ(shell::Cp1251ToUtf8("plain"), "plain");
}

// The tables that ship: 18 lines of valid UTF-8, every message but 1 written.
TEST(MessagesTables, ShippedTablesHaveTheirLines) {
    for (const char* code : {"eng", "pl", "rus", "bra"}) {
        SCOPED_TRACE(code);
        const std::string file = std::string(QUINTREL_SOURCE_DIR) + "/dist/lang/messages." + code + ".lang";
        std::ifstream in(file, std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 18);
        EXPECT_EQ(bytes.find('\r'), std::string::npos);
        QStringDecoder utf8(QStringDecoder::Utf8);
        // Decoding happens on conversion to QString, so hasError has to be asked afterwards.
        const QString text = utf8(QByteArray::fromStdString(bytes));
        EXPECT_FALSE(utf8.hasError());

        // A line over 799 characters would leave the lines after it empty, which the loop below
        // would notice.
        const auto lines = ReadTableBytes(bytes, 19, 800);
        for (int line = 1; line <= 18; ++line) {
            const bool used = line != 2;
            EXPECT_EQ(!lines[line - 1].empty(), used) << "line " << line;
            // QString counts UTF-16 units, so a character outside the basic plane counts as two
            // here.
            EXPECT_LE(QString::fromStdString(lines[line - 1]).size(), 799);
        }
    }
}

}  // namespace
