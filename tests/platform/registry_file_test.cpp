/*
 * Checks how registry text is read, written back and refused. `Parse` turns a text into a store of
 * keys under their root keys, or reports that it cannot; `Format` turns a store into one canonical
 * text, which has to survive being parsed and formatted again. `Storable` and `StorableKeyName`
 * are tried on single strings, with key names held to stricter rules than values. The tests share
 * no state and touch no files.
 */
#include "platform/registry_file.h"

#include <gtest/gtest.h>

using namespace platform::regfile;

namespace {

TEST(RegistryText, HandWrittenFileReadsIntoTheCanonicalForm) {
    // Mixes what a hand edit may leave: a byte order mark, both kinds of line end, loose spaces, a
    // key given twice in different case, and no line end at the close.
    const std::string text =
        "\xEF\xBB\xBFREGEDIT4\r\n"
        "; a comment\r\n"
        "\r\n"
        "[HKEY_LOCAL_MACHINE\\Software\\QTR]\r\n"
        "\"bios\" = \"Award\"\r\n"
        "  \"path\"=\"C:\\\\Program Files\\\\\\\"QTR\\\"\"   \r\n"
        "[hkey_local_machine\\SOFTWARE\\qtr]\n"
        "\"BIOS\"=\"Phoenix\"\n"
        "\"multi\"=\"one\\ntwo\\r\"\n"
        "[HKEY_CLASSES_ROOT\\.EPA]\n"
        "@=\"Epa logo file\"\n"
        "\"\"=\"default again\"\n"
        "[HKEY_CLASSES_ROOT\\Empty Key]\n"
        "[HKEY_CLASSES_ROOT]\n"
        "\"tab\"=\"a\tb\"";
    const ParseResult parsed = Parse(text);
    ASSERT_TRUE(parsed.ok) << parsed.error;
    const Key* qtr = parsed.store.localMachine.Child("software")->Child("QTR");
    ASSERT_NE(qtr, nullptr);
    // The second section's other spelling leads to the same key, so "Phoenix" replaces "Award".
    // Lookups ignore case as well.
    EXPECT_EQ(qtr->FindValue("Bios")->data, "Phoenix");
    EXPECT_EQ(qtr->FindValue("path")->data, "C:\\Program Files\\\"QTR\"");
    EXPECT_EQ(qtr->FindValue("multi")->data, "one\ntwo\r");
    // Names keep the spelling they were first seen with, hence `bios` and not `BIOS`. `Software`
    // gets a section of its own though the text never names it alone, and a parent comes before
    // its children even when it was read after them. `@` and an empty name are the same default
    // value, so the later text wins.
    EXPECT_EQ(Format(parsed.store),
              "REGEDIT4\n\n"
              "[HKEY_LOCAL_MACHINE\\Software]\n\n"
              "[HKEY_LOCAL_MACHINE\\Software\\QTR]\n"
              "\"bios\"=\"Phoenix\"\n"
              "\"path\"=\"C:\\\\Program Files\\\\\\\"QTR\\\"\"\n"
              "\"multi\"=\"one\\ntwo\\r\"\n\n"
              "[HKEY_CLASSES_ROOT]\n\"tab\"=\"a\tb\"\n\n"
              "[HKEY_CLASSES_ROOT\\.EPA]\n@=\"default again\"\n\n"
              "[HKEY_CLASSES_ROOT\\Empty Key]\n\n");
    // Formatting must settle at once: a second round may not change a single byte.
    const ParseResult again = Parse(Format(parsed.store));
    ASSERT_TRUE(again.ok);
    EXPECT_EQ(Format(again.store), Format(parsed.store));
}

TEST(RegistryText, EmptyTextsAreEmptyStores) {
    for (const char* text : {"", "\n\n  \r\n", "REGEDIT4", "REGEDIT4\n"}) {
        const ParseResult parsed = Parse(text);
        EXPECT_TRUE(parsed.ok) << text;
        EXPECT_TRUE(parsed.store.localMachine.children.empty());
    }
}

TEST(RegistryText, UnparseableTexts) {
    // Apart from the header cases, each text starts with a good header, so that it is the line
    // after it that fails. The bytes ED A0 80 have the shape of UTF-8 but encode a surrogate,
    // which UTF-8 does not allow.
    const char* const cases[] = {
        "REGEDIT",
        "regedit5\n",
        "[HKEY_LOCAL_MACHINE\\Software]\n",                       // no header
        "REGEDIT4\n\"a\"=\"b\"\n",                               // value before a key
        "REGEDIT4\n[HKEY_LOCAL_MACHINE\\Software\n",             // key cut off
        "REGEDIT4\n[HKEY_USERS\\x]\n",                           // unknown root
        "REGEDIT4\n[HKLM\\x]\n",
        "REGEDIT4\n[]\n",
        "REGEDIT4\n[HKEY_LOCAL_MACHINE\\\\x]\n",                 // empty key name
        "REGEDIT4\n[HKEY_LOCAL_MACHINE\\x\\]\n",
        "REGEDIT4\n[-HKEY_LOCAL_MACHINE\\x]\n",
        "REGEDIT4\n[HKEY_LOCAL_MACHINE\\x]\n\"a\"=\"b",          // value cut off
        "REGEDIT4\n[HKEY_LOCAL_MACHINE\\x]\n\"a\"=\"b\\",
        "REGEDIT4\n[HKEY_LOCAL_MACHINE\\x]\n\"a",
        "REGEDIT4\n[HKEY_LOCAL_MACHINE\\x]\n\"a\"",
        "REGEDIT4\n[HKEY_LOCAL_MACHINE\\x]\n\"a\"=",
        "REGEDIT4\n[HKEY_LOCAL_MACHINE\\x]\n\"a\"=\"b\"c\n",     // text after the value
        "REGEDIT4\n[HKEY_LOCAL_MACHINE\\x]\n\"a\"=\"\\q\"\n",    // unknown escape
        "REGEDIT4\n[HKEY_LOCAL_MACHINE\\x]\n\"a\"=dword:00000001\n",
        "REGEDIT4\n[HKEY_LOCAL_MACHINE\\x]\n\"a\"=hex:01,02\n",
        "REGEDIT4\n[HKEY_LOCAL_MACHINE\\x]\n\"a\"=-\n",
        "REGEDIT4\n[HKEY_LOCAL_MACHINE\\x]\nfree text\n",
        "REGEDIT4\n[HKEY_LOCAL_MACHINE\\x]\n\"a\"=\"b\"\r\r\n",  // stray carriage return
        "REGEDIT4\n[HKEY_LOCAL_MACHINE\\x]\n\"a\"=\"\x80\"\n",   // not UTF-8
        "REGEDIT4\n[HKEY_LOCAL_MACHINE\\x]\n\"a\"=\"\xed\xa0\x80\"\n",
        "REGEDIT4\n[HKEY_LOCAL_MACHINE\\x]\n\"a\"=\"\x7f\"\n",
    };
    for (const char* text : cases) EXPECT_FALSE(Parse(text).ok) << text;
    // The length is given because a plain C string would end at the zero byte and leave a valid
    // header: 8 letters, the line end and the zero make 10.
    EXPECT_FALSE(Parse(std::string("REGEDIT4\n\0", 10)).ok);
    // The counterpart to the refused bytes: well-formed UTF-8 of two and of four bytes is
    // accepted.
    EXPECT_TRUE(Parse("REGEDIT4\n[HKEY_LOCAL_MACHINE\\x]\n\"a\"=\"\xc5\x84\xf0\x9f\x98\x80\"\n").ok);
}

TEST(RegistryText, StorableTexts) {
    // Quotes, backslashes and line ends are fine in a value, as the text form has escapes for
    // them.
    EXPECT_TRUE(Storable("C:\\a \"b\"\nline\ttab \xc4\x85"));
    EXPECT_FALSE(Storable(std::string("a\0b", 3)));
    EXPECT_FALSE(Storable("\x1b[0m"));
    EXPECT_FALSE(Storable("\xff"));
    EXPECT_TRUE(StorableKeyName("Epa logo file"));
    EXPECT_FALSE(StorableKeyName(""));
    // A backslash separates the levels of a key's path, so a name holding one would read back as
    // two keys.
    EXPECT_FALSE(StorableKeyName("a\\b"));
    EXPECT_FALSE(StorableKeyName("a\nb"));
}

}  // namespace
