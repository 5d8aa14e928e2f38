// SPDX-License-Identifier: GPL-3.0-or-later
// The REGEDIT4 text form of the registry: parsing and writing, no file access.
//
//   REGEDIT4
//
//   [HKEY_LOCAL_MACHINE\Software\QTR]
//   "bios"="Award"
//   @="default value"
//
// Strings escape "\" and '"' with a backslash; \n and \r stand for line breaks. Blank lines and
// lines starting with ";" are skipped. Anything else (another header, a line cut off, a root
// other than HKEY_LOCAL_MACHINE and HKEY_CLASSES_ROOT, control bytes, invalid UTF-8, values of
// other types, a key deeper than kMaxKeyDepth) makes the whole text unparseable. Format writes
// the header of a key that holds values or no sub-keys; the others exist through the headers
// of their sub-keys, so the text stays linear in the depth.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace desktop::regfile {

struct Value {
    std::string name;  // "" is the default value
    std::string data;
};

// Keys nest at most this deep below their root, as in Windows' own registry; a deeper key in
// a file makes it unparseable.
constexpr std::size_t kMaxKeyDepth = 512;

// A key with its values and sub-keys, each in the order first written. Names are found
// through an index once a key holds more than a few, so a wide key reads in linear time;
// copying and destroying never recurse, whatever the depth.
class Key {
public:
    std::string name;

    Key();
    explicit Key(std::string n);
    Key(const Key& other);
    Key& operator=(const Key& other);
    Key(Key&&) noexcept;
    Key& operator=(Key&&) noexcept;
    ~Key();

    const std::vector<Value>& Values() const { return values_; }
    const std::vector<std::unique_ptr<Key>>& Children() const { return children_; }

    Key* Child(std::string_view childName) const;
    Key& MakeChild(std::string_view childName);  // existing one or a new one
    bool RemoveChild(std::string_view childName);
    const Value* FindValue(std::string_view valueName) const;
    void SetValue(std::string_view valueName, std::string_view data);
    bool RemoveValue(std::string_view valueName);

private:
    struct Index;
    void Reindex();  // after a removal, or once the key has become wide

    std::vector<Value> values_;
    std::vector<std::unique_ptr<Key>> children_;
    std::unique_ptr<Index> index_;  // folded names to positions; only for wide keys
};

struct Store {
    Key localMachine{"HKEY_LOCAL_MACHINE"};
    Key classesRoot{"HKEY_CLASSES_ROOT"};
};

struct ParseResult {
    bool ok = false;
    std::string error;  // when not ok: why, after "line N: " where one line is at fault
    Store store;
};

// An empty text (or blanks only) is an empty store.
ParseResult Parse(std::string_view text);
std::string Format(const Store& store);

// A string that Format can write and Parse reads back unchanged.
bool Storable(std::string_view text);
// A key name that Format can write: not empty, no backslash, no line breaks or control bytes.
bool StorableKeyName(std::string_view name);

// Splits "A\B\C" into its parts; false when a part is empty.
bool SplitKeyPath(std::string_view path, std::vector<std::string>& parts);

}  // namespace desktop::regfile
