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
// other types) makes the whole text unparseable.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::regfile {

struct Value {
    std::string name;   // "" is the default value
    std::string data;
};

struct Key {
    std::string name;
    std::vector<Value> values;
    std::vector<std::unique_ptr<Key>> children;

    Key() = default;
    explicit Key(std::string n) : name(std::move(n)) {}
    Key(const Key& other);
    Key& operator=(const Key& other);
    Key(Key&&) = default;
    Key& operator=(Key&&) = default;

    Key* Child(std::string_view childName) const;
    Key& MakeChild(std::string_view childName);      // existing one or a new one
    bool RemoveChild(std::string_view childName);
    const Value* FindValue(std::string_view valueName) const;
    void SetValue(std::string_view valueName, std::string_view data);
    bool RemoveValue(std::string_view valueName);
};

struct Store {
    Key localMachine{"HKEY_LOCAL_MACHINE"};
    Key classesRoot{"HKEY_CLASSES_ROOT"};
};

struct ParseResult {
    bool ok = false;
    std::string error;   // when not ok: why, after "line N: " where one line is at fault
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

}  // namespace platform::regfile
