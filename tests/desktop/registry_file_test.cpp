// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/registry_file.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

using namespace desktop::regfile;

namespace {

// Exercises the parser, the writer and the key tree behind the registry's text format. Parse turns
// text into a Store with a tree of Key objects for each root, or refuses the whole text with an
// error. Format writes a Store in one canonical form, so parsing that form and formatting it again
// must give the same text. Names match without regard to case, while order and first spelling are
// kept. The size tests take depth and width to extremes.
TEST(RegistryText, HandWrittenFileReadsIntoTheCanonicalForm) {
    // Accepted on input but not kept are the byte order mark, CRLF, comments, blanks around names
    // and values, and a missing last newline. The second key line reopens QTR in other case, so
    // BIOS replaces the data of bios in place. @ and an empty quoted name both mean the default
    // value.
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
    EXPECT_EQ(qtr->FindValue("Bios")->data, "Phoenix");
    EXPECT_EQ(qtr->FindValue("path")->data, "C:\\Program Files\\\"QTR\"");
    EXPECT_EQ(qtr->FindValue("multi")->data, "one\ntwo\r");
    // A key gets its own header if it holds values or has no sub-keys, so Software has none and
    // Empty Key does. The root's own value comes before its sub-keys although the text had it
    // last.
    EXPECT_EQ(Format(parsed.store),
              "REGEDIT4\n\n"
              "[HKEY_LOCAL_MACHINE\\Software\\QTR]\n"
              "\"bios\"=\"Phoenix\"\n"
              "\"path\"=\"C:\\\\Program Files\\\\\\\"QTR\\\"\"\n"
              "\"multi\"=\"one\\ntwo\\r\"\n\n"
              "[HKEY_CLASSES_ROOT]\n\"tab\"=\"a\tb\"\n\n"
              "[HKEY_CLASSES_ROOT\\.EPA]\n@=\"default again\"\n\n"
              "[HKEY_CLASSES_ROOT\\Empty Key]\n\n");
    const ParseResult again = Parse(Format(parsed.store));
    ASSERT_TRUE(again.ok);
    EXPECT_EQ(Format(again.store), Format(parsed.store));
}

TEST(RegistryText, EmptyTextsAreEmptyStores) {
    // Blank text needs no header, and the header needs no newline.
    for (const char* text : {"", "\n\n  \r\n", "REGEDIT4", "REGEDIT4\n"}) {
        const ParseResult parsed = Parse(text);
        EXPECT_TRUE(parsed.ok) << text;
        EXPECT_TRUE(parsed.store.localMachine.Children().empty());
    }
}

TEST(RegistryText, UnparseableTexts) {
    // One bad line refuses the whole text, whatever came before it. Among the bytes refused inside
    // a value are a lone 0x80, a surrogate written as UTF-8 and the control character 0x7f.
    const char* const cases[] = {
        "REGEDIT",
        "regedit5\n",
        "[HKEY_LOCAL_MACHINE\\Software]\n",           // no header
        "REGEDIT4\n\"a\"=\"b\"\n",                    // value before a key
        "REGEDIT4\n[HKEY_LOCAL_MACHINE\\Software\n",  // key cut off
        "REGEDIT4\n[HKEY_USERS\\x]\n",                // unknown root
        "REGEDIT4\n[HKLM\\x]\n",
        "REGEDIT4\n[]\n",
        "REGEDIT4\n[HKEY_LOCAL_MACHINE\\\\x]\n",  // empty key name
        "REGEDIT4\n[HKEY_LOCAL_MACHINE\\x\\]\n",
        "REGEDIT4\n[-HKEY_LOCAL_MACHINE\\x]\n",
        "REGEDIT4\n[HKEY_LOCAL_MACHINE\\x]\n\"a\"=\"b",  // value cut off
        "REGEDIT4\n[HKEY_LOCAL_MACHINE\\x]\n\"a\"=\"b\\",
        "REGEDIT4\n[HKEY_LOCAL_MACHINE\\x]\n\"a",
        "REGEDIT4\n[HKEY_LOCAL_MACHINE\\x]\n\"a\"",
        "REGEDIT4\n[HKEY_LOCAL_MACHINE\\x]\n\"a\"=",
        "REGEDIT4\n[HKEY_LOCAL_MACHINE\\x]\n\"a\"=\"b\"c\n",   // text after the value
        "REGEDIT4\n[HKEY_LOCAL_MACHINE\\x]\n\"a\"=\"\\q\"\n",  // unknown escape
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
    // The explicit length keeps the NUL; a plain literal would end before it and leave a valid
    // header line.
    EXPECT_FALSE(Parse(std::string("REGEDIT4\n\0", 10)).ok);
    // Well-formed UTF-8 of two and four bytes passes, so the refusals above are not about
    // non-ASCII text as such.
    EXPECT_TRUE(Parse("REGEDIT4\n[HKEY_LOCAL_MACHINE\\x]\n\"a\"=\"\xc5\x84\xf0\x9f\x98\x80\"\n").ok);
}

TEST(RegistryText, StorableTexts) {
    EXPECT_TRUE(Storable("C:\\a \"b\"\nline\ttab \xc4\x85"));
    EXPECT_FALSE(Storable(std::string("a\0b", 3)));
    EXPECT_FALSE(Storable("\x1b[0m"));
    EXPECT_FALSE(Storable("\xff"));
    // Key names are held to a stricter rule than values: a backslash would split the name into two
    // levels, and a newline would break the header line.
    EXPECT_TRUE(StorableKeyName("Epa logo file"));
    EXPECT_FALSE(StorableKeyName(""));
    EXPECT_FALSE(StorableKeyName("a\\b"));
    EXPECT_FALSE(StorableKeyName("a\nb"));
}

std::string Repeat(const std::string& part, std::size_t times) {
    std::string text;
    text.reserve(part.size() * times);
    for (std::size_t i = 0; i < times; ++i) text += part;
    return text;
}

TEST(RegistryText, DeepKeysAreBoundedAndWrittenOnce) {
    // The root is not counted, so kMaxKeyDepth names below it are still accepted and one more is
    // refused.
    const std::string path = "[HKEY_LOCAL_MACHINE" + Repeat("\\Level", kMaxKeyDepth) + "]\n";
    const ParseResult deepest = Parse("REGEDIT4\n" + path + "\"v\"=\"1\"\n");
    ASSERT_TRUE(deepest.ok) << deepest.error;
    // Only the key with the value has a header: the keys above it come back from its path.
    EXPECT_EQ(Format(deepest.store), "REGEDIT4\n\n" + path + "\"v\"=\"1\"\n\n");
    const Key* key = &deepest.store.localMachine;
    // The check of key ends the walk at a missing level and leaves it to the assertion below to
    // report it.
    for (std::size_t i = 0; i < kMaxKeyDepth && key; ++i) key = key->Child("LEVEL");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->FindValue("V")->data, "1");

    for (const std::size_t depth : {kMaxKeyDepth + 1, std::size_t{1000000}}) {
        const ParseResult refused = Parse("REGEDIT4\n[HKEY_CLASSES_ROOT" + Repeat("\\k", depth) + "]\n");
        EXPECT_FALSE(refused.ok);
        EXPECT_EQ(refused.error, "line 2: key nested deeper than 512 levels");
    }
}

TEST(RegistryText, ATreeOfAnyDepthCopiesWritesAndDestroysWithoutRecursion) {
    // Deep enough to overflow the stack of any recursive copy, writer or destructor.
    constexpr std::size_t kDepth = 200000;
    // The tree is built with MakeChild because the parser would stop at its own depth limit.
    Store store;
    Key* key = &store.classesRoot;
    for (std::size_t i = 0; i < kDepth; ++i) key = &key->MakeChild("k");
    key->SetValue("", "bottom");
    Store copy = store;
    const std::string text = Format(copy);
    EXPECT_EQ(text, "REGEDIT4\n\n[HKEY_CLASSES_ROOT" + Repeat("\\k", kDepth) + "]\n@=\"bottom\"\n\n");
    // Assigning a fresh key destroys the deep tree of the copy; the move after it does the same to
    // the tree in store.
    copy.classesRoot = Key("HKEY_CLASSES_ROOT");
    store = std::move(copy);
    EXPECT_TRUE(store.classesRoot.Children().empty());
}

TEST(RegistryText, WideKeysKeepTheirOrderAndFindEveryName) {
    constexpr int kCount = 50000;
    std::string text = "REGEDIT4\n[HKEY_LOCAL_MACHINE\\Wide]\n";
    // Searching a plain list for each new name would take about 50000 * 50000 / 2, or 1.25
    // billion, comparisons for the values alone.
    for (int i = 0; i < kCount; ++i) text += "\"Value" + std::to_string(i) + "\"=\"" + std::to_string(i) + "\"\n";
    for (int i = 0; i < kCount; ++i) text += "[HKEY_LOCAL_MACHINE\\Wide\\Key" + std::to_string(i) + "]\n";
    // Reopens the key in other case: Value7 gets new data but keeps its name and place.
    text += "[HKEY_LOCAL_MACHINE\\wide]\n\"VALUE7\"=\"seven\"\n";
    const ParseResult parsed = Parse(text);
    ASSERT_TRUE(parsed.ok) << parsed.error;
    // A copy, so the removals below leave parsed.store whole for the last round trip.
    Key wide = *parsed.store.localMachine.Child("WIDE");
    ASSERT_EQ(wide.Values().size(), static_cast<std::size_t>(kCount));
    ASSERT_EQ(wide.Children().size(), static_cast<std::size_t>(kCount));
    EXPECT_EQ(wide.Values()[7].name, "Value7");
    EXPECT_EQ(wide.Values()[7].data, "seven");
    for (int i = 0; i < kCount; i += 997) {
        EXPECT_EQ(wide.FindValue("vALUE" + std::to_string(i))->name, "Value" + std::to_string(i));
        EXPECT_EQ(wide.Child("kEY" + std::to_string(i))->name, "Key" + std::to_string(i));
    }
    // Removing shifts the later entries; they are still found.
    EXPECT_TRUE(wide.RemoveValue("value3"));
    EXPECT_TRUE(wide.RemoveChild("key3"));
    EXPECT_EQ(wide.FindValue("value3"), nullptr);
    // Value4 has moved from place 4 to place 3, so a lookup that kept old positions would give 5
    // here.
    EXPECT_EQ(wide.FindValue("value4")->data, "4");
    EXPECT_EQ(wide.Child("key4"), wide.Children()[3].get());
    EXPECT_EQ(wide.FindValue("Value" + std::to_string(kCount - 1))->data, std::to_string(kCount - 1));

    const ParseResult again = Parse(Format(parsed.store));
    ASSERT_TRUE(again.ok);
    EXPECT_EQ(Format(again.store), Format(parsed.store));
}

TEST(RegistryText, NamesMatchWithoutRegardToCaseInNarrowAndWideKeys) {
    // No two pairs may match each other, because the count below expects one entry for each.
    const std::pair<const char*, const char*> same[] = {
        {"Za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87", "ZA\xc5\xbb\xc3\x93\xc5\x81\xc4\x86"},  // Polish letters
        {"\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82",
         "\xd0\xbf\xd0\xa0\xd0\x98\xd0\x92\xd0\x95\xd0\xa2"},  // Cyrillic
        {"\xe2\x84\xaa", "k"},                                 // the Kelvin sign folds to an ASCII letter
        {"MiXeD", "mixed"},
    };
    // The same names are looked up among 4 and among 24 entries, and a small key and a larger one
    // must agree.
    for (const int filler : {0, 20}) {
        Key key("root");
        for (int i = 0; i < filler; ++i) {
            key.SetValue("filler" + std::to_string(i), "");
            key.MakeChild("filler" + std::to_string(i));
        }
        for (const auto& [name, other] : same) {
            key.SetValue(name, name);
            key.MakeChild(name);
        }
        for (const auto& [name, other] : same) {
            SCOPED_TRACE(std::string(other) + (filler ? " in a wide key" : " in a narrow key"));
            ASSERT_NE(key.FindValue(other), nullptr);
            EXPECT_EQ(key.FindValue(other)->data, name);
            ASSERT_NE(key.Child(other), nullptr);
            EXPECT_EQ(key.Child(other)->name, name);
        }
        EXPECT_EQ(key.Values().size(), static_cast<std::size_t>(filler) + std::size(same));
        // The literal is split because \x would take the following e as another hex digit.
        EXPECT_EQ(key.FindValue("Stra\xc3\x9f"
                                "e"),
                  nullptr);
    }
}

}  // namespace
