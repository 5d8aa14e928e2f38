// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/registry_file.h"

#include "desktop/paths.h"

#include <QChar>
#include <QList>
#include <QString>
#include <algorithm>
#include <cctype>
#include <unordered_map>
#include <utility>

namespace desktop::regfile {

namespace {

// Keys at or below this size are searched one by one; wider ones get an index.
constexpr std::size_t kIndexFrom = 8;

// The name as EqualsNoCase compares it: ASCII lowered, anything else folded code point by
// code point as Qt's case-insensitive comparison does. Two names are equal without regard to
// case exactly when their folded forms are equal.
std::string FoldedName(std::string_view text) {
    // The first pass lowers a pure ASCII name in place and returns it at once, so "Software"
    // becomes "software" without any Qt conversion.
    std::string folded(text);
    bool ascii = true;
    for (char& c : folded) {
        const auto u = static_cast<unsigned char>(c);
        // A byte from 0x80 up belongs to a multi-byte character, so the half-lowered copy is given
        // up and the name is folded again from the untouched text.
        if (u >= 0x80) {
            ascii = false;
            break;
        }
        c = static_cast<char>(std::tolower(u));
    }
    if (ascii) return folded;
    std::u32string codes;
    // Folding works on UTF-32 because a character beyond U+FFFF is one code there, while in UTF-16
    // it would be two surrogates that cannot be folded separately.
    for (const char32_t code : QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toUcs4())
        codes.push_back(QChar::toCaseFolded(code));
    return QString::fromUcs4(codes.data(), static_cast<qsizetype>(codes.size())).toStdString();
}

}  // namespace

// Both maps hold positions in values_ and children_, not pointers, so they survive a vector
// growing. Erasing an entry shifts the later positions, which is why both Remove methods call
// Reindex.
struct Key::Index {
    std::unordered_map<std::string, std::size_t> values;
    std::unordered_map<std::string, std::size_t> children;
};

// Constructors, moves and destructor are defined in this file because index_ is a unique_ptr to
// Index, which is incomplete in the header and must be complete wherever it may be destroyed.
Key::Key() = default;
Key::Key(std::string n) : name(std::move(n)) {}

Key::Key(const Key& other) : name(other.name), values_(other.values_) {
    // The index can be copied as it stands: values and sub-keys are copied in the same order, so
    // each position means the same entry in the copy.
    if (other.index_) index_ = std::make_unique<Index>(*other.index_);
    // Level by level through an explicit list, so that depth costs no stack.
    std::vector<std::pair<const Key*, Key*>> pending{{&other, this}};
    // Each pair names a source key and its copy whose sub-keys are still to be made. The copy's
    // own name, values and index are already in place when the pair is added.
    while (!pending.empty()) {
        const auto [from, to] = pending.back();
        pending.pop_back();
        to->children_.reserve(from->children_.size());
        for (const auto& child : from->children_) {
            auto copy = std::make_unique<Key>(child->name);
            copy->values_ = child->values_;
            if (child->index_) copy->index_ = std::make_unique<Index>(*child->index_);
            // The raw pointer is taken before the unique_ptr is moved into the parent. The key
            // itself stays at its heap address, so the pair remains valid after the move.
            pending.emplace_back(child.get(), copy.get());
            to->children_.push_back(std::move(copy));
        }
    }
}

Key& Key::operator=(const Key& other) {
    if (this != &other) {
        // The full copy is made before anything here changes. If copying throws, this key keeps
        // its content, and a source lying below this key is read before the old sub-keys are
        // destroyed.
        Key copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Key::Key(Key&&) noexcept = default;
Key& Key::operator=(Key&&) noexcept = default;

Key::~Key() {
    // Sub-keys are taken apart one at a time: each is destroyed after its own sub-keys were
    // moved out, so the destructors never nest.
    if (children_.empty()) return;
    std::vector<std::unique_ptr<Key>> pending = std::move(children_);
    while (!pending.empty()) {
        std::unique_ptr<Key> key = std::move(pending.back());
        pending.pop_back();
        // For A holding B holding C, destroying A puts B in the list. B hands C over and is
        // destroyed without sub-keys, then C follows in the next round.
        for (auto& child : key->children_) pending.push_back(std::move(child));
        key->children_.clear();
    }
}

void Key::Reindex() {
    index_.reset();
    // Values and sub-keys count together: 5 values and 3 sub-keys stay without an index, and one
    // more entry makes 9 and builds it. A key that shrinks back to 8 drops its index here.
    if (values_.size() + children_.size() <= kIndexFrom) return;
    index_ = std::make_unique<Index>();
    for (std::size_t i = 0; i < values_.size(); ++i) index_->values.emplace(FoldedName(values_[i].name), i);
    for (std::size_t i = 0; i < children_.size(); ++i) index_->children.emplace(FoldedName(children_[i]->name), i);
}

// The result points to a key owned by children_ and stays valid while siblings are added, since
// each sub-key has its own allocation. It dangles once that sub-key is removed or this key is
// destroyed.
Key* Key::Child(std::string_view childName) const {
    if (index_) {
        const auto it = index_->children.find(FoldedName(childName));
        return it == index_->children.end() ? nullptr : children_[it->second].get();
    }
    for (const auto& child : children_)
        if (EqualsNoCase(child->name, childName)) return child.get();
    return nullptr;
}

Key& Key::MakeChild(std::string_view childName) {
    // An existing sub-key is returned with the spelling it already has; a different case in
    // childName does not rename it.
    if (Key* found = Child(childName)) return *found;
    children_.push_back(std::make_unique<Key>(std::string(childName)));
    // An indexed key just gains the new last position. Otherwise the count, which already includes
    // the new sub-key, decides whether the whole index has to be built.
    if (index_)
        index_->children.emplace(FoldedName(childName), children_.size() - 1);
    else if (values_.size() + children_.size() > kIndexFrom)
        Reindex();
    return *children_.back();
}

bool Key::RemoveChild(std::string_view childName) {
    const Key* found = Child(childName);
    if (!found) return false;
    // Child has already matched the name, so the owner is found by address and no second
    // comparison of names is needed.
    children_.erase(
        std::find_if(children_.begin(), children_.end(), [&](const auto& child) { return child.get() == found; }));
    Reindex();
    return true;
}

// The returned pointer leads into values_, so adding or removing a value of this key can
// invalidate it. SetValue and RemoveValue use it before they change the vector.
const Value* Key::FindValue(std::string_view valueName) const {
    if (index_) {
        const auto it = index_->values.find(FoldedName(valueName));
        return it == index_->values.end() ? nullptr : &values_[it->second];
    }
    for (const auto& value : values_)
        if (EqualsNoCase(value.name, valueName)) return &value;
    return nullptr;
}

void Key::SetValue(std::string_view valueName, std::string_view data) {
    // Casting const away is valid because this method is not const and the pointer leads into its
    // own values_. Replacing the data keeps the value's position and first spelling, so the index
    // stays right.
    if (Value* found = const_cast<Value*>(FindValue(valueName))) {
        found->data = std::string(data);
        return;
    }
    values_.push_back(Value{std::string(valueName), std::string(data)});
    if (index_)
        index_->values.emplace(FoldedName(valueName), values_.size() - 1);
    else if (values_.size() + children_.size() > kIndexFrom)
        Reindex();
}

bool Key::RemoveValue(std::string_view valueName) {
    const Value* found = FindValue(valueName);
    if (!found) return false;
    // The pointer's distance from the start of the array is the position to erase: a match on the
    // third value gives 2.
    values_.erase(values_.begin() + (found - values_.data()));
    Reindex();
    return true;
}

namespace {

// Length of the UTF-8 sequence starting at text[i], or 0 when it is not valid.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    std::size_t length;
    std::uint32_t code;
    if (c < 0x80) return 1;
    // 0xC0 and 0xC1 could only begin overlong forms, and bytes above 0xF4 would pass U+10FFFF, so
    // none of them starts a sequence. The masks keep the payload bits of the first byte.
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
        code = c & 0x1Fu;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        code = c & 0x0Fu;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        code = c & 0x07u;
    } else
        return 0;
    // This must come before the loop, which reads up to length - 1 further bytes and would
    // otherwise run past the end of a text cut off inside a character.
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits. For C5 82 the first byte leaves 5, and 5 * 64 + 2
        // gives 322, which is U+0142.
        code = (code << 6) | (byte(i + k) & 0x3Fu);
    }
    // Longer forms of codes that fit in fewer bytes are refused, as are surrogates: E0 80 80
    // decodes to 0, below 0x800, and ED A0 80 decodes to 0xD800.
    if ((length == 3 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) ||
        (length == 4 && (code < 0x10000 || code > 0x10FFFF)))
        return 0;
    return length;
}

bool IsControl(unsigned char c) { return (c < 0x20 && c != '\t') || c == 0x7F; }

// Valid UTF-8 without control bytes (tabs allowed; line breaks when allowBreaks).
bool CleanText(std::string_view text, bool allowBreaks) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (IsControl(c) && !(allowBreaks && (c == '\n' || c == '\r'))) return false;
        const std::size_t length = Utf8Length(text, i);
        if (length == 0) return false;
        // Stepping over whole sequences means the control test sees first bytes only; continuation
        // bytes are 0x80 or above and cannot be control bytes.
        i += length;
    }
    return true;
}

void SkipBlanks(std::string_view line, std::size_t& i) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
}

// A quoted string at line[i]; i ends after the closing quote.
bool ReadQuoted(std::string_view line, std::size_t& i, std::string& out) {
    // On failure out may hold part of the string and i may stand in its middle, so neither is
    // usable; Parse gives up the whole text then.
    if (i >= line.size() || line[i] != '"') return false;
    ++i;
    out.clear();
    while (i < line.size()) {
        const char c = line[i++];
        if (c == '"') return true;
        if (c != '\\') {
            out += c;
            continue;
        }
        if (i >= line.size()) return false;
        switch (line[i++]) {
            case '\\':
                out += '\\';
                break;
            case '"':
                out += '"';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            default:
                // An unknown escape such as \t fails the string instead of being kept as written.
                return false;
        }
    }
    return false;  // cut off before the closing quote
}

// Escapes exactly the four characters that ReadQuoted turns back, so C:\a is written as "C:\\a"
// and a line break inside a value cannot split its line. Tabs go out unchanged.
void WriteQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    out += '"';
}

void WriteHeader(std::string& out, const std::string& path, const Key& key) {
    out += '[';
    out += path;
    out += "]\n";
    for (const auto& value : key.Values()) {
        if (value.name.empty())
            out += '@';
        else
            WriteQuoted(out, value.name);
        out += '=';
        WriteQuoted(out, value.data);
        out += '\n';
    }
    out += '\n';
}

// The root's header only when it holds values; below it every key that holds values or no
// sub-keys, in order, depth first with one path that grows and shrinks.
void WriteTree(std::string& out, const Key& root) {
    std::string path = root.name;
    if (!root.Values().empty()) WriteHeader(out, path, root);
    struct Level {
        const Key* key;
        std::size_t next;
        std::size_t pathLength;
    };
    std::vector<Level> levels{{&root, 0, path.size()}};
    while (!levels.empty()) {
        // This reference is valid only until the push_back at the end of the round, which may move
        // the vector; next and pathLength are used before that.
        Level& level = levels.back();
        if (level.next == level.key->Children().size()) {
            levels.pop_back();
            continue;
        }
        const Key& child = *level.key->Children()[level.next++];
        // Cuts off whatever the previous sibling's subtree appended. Below HKEY_LOCAL_MACHINE the
        // length returns to 18 before the next first-level name is added.
        path.resize(level.pathLength);
        path += '\\';
        path += child.name;
        if (!child.Values().empty() || child.Children().empty()) WriteHeader(out, path, child);
        levels.push_back({&child, 0, path.size()});
    }
}

// line 0: the fault is in the text as a whole.
ParseResult Fail(std::size_t line, const std::string& why) {
    // A fresh result carries an empty store, so keys read before the fault do not reach the
    // caller.
    ParseResult result;
    result.error = line == 0 ? why : "line " + std::to_string(line) + ": " + why;
    return result;
}

}  // namespace

bool Storable(std::string_view text) { return CleanText(text, true); }

// Line breaks are refused here though Storable allows them: WriteHeader puts key names out
// unescaped, and a break would split the header line.
bool StorableKeyName(std::string_view name) {
    return !name.empty() && name.find('\\') == std::string_view::npos && CleanText(name, false);
}

bool SplitKeyPath(std::string_view path, std::vector<std::string>& parts) {
    parts.clear();
    if (path.empty()) return true;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = path.find('\\', start);
        const std::string_view part = path.substr(start, end == std::string_view::npos ? end : end - start);
        // An empty part comes from a leading, trailing or doubled backslash. The parts found
        // before it remain in the vector, so the caller must go by the result.
        if (part.empty()) return false;
        parts.emplace_back(part);
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

ParseResult Parse(std::string_view text) {
    // A UTF-8 byte order mark is dropped first, since it would otherwise become part of the first
    // line and the header comparison would fail.
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    if (!CleanText(text, true)) return Fail(0, "it holds binary bytes or text that is not UTF-8");

    ParseResult result;
    bool headerSeen = false;
    Key* current = nullptr;
    std::size_t lineNumber = 0;
    std::size_t pos = 0;
    std::string name, data;
    std::vector<std::string> parts;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        // For a last line without a line feed, end is the text's size, so pos passes it and the
        // loop stops.
        pos = end + 1;
        ++lineNumber;
        // One carriage return before the line feed is accepted as a CRLF ending. Any other raw one
        // is an error, because inside strings it has to be written as \r.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.find('\r') != std::string_view::npos) return Fail(lineNumber, "stray carriage return");
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
        std::size_t i = 0;
        SkipBlanks(line, i);
        line.remove_prefix(i);
        if (line.empty()) continue;
        if (!headerSeen) {
            if (line != "REGEDIT4") return Fail(lineNumber, "not a REGEDIT4 file");
            headerSeen = true;
            continue;
        }
        if (line.front() == ';') continue;
        if (line.front() == '[') {
            if (line.size() < 3 || line.back() != ']') return Fail(lineNumber, "key line cut off");
            const std::string_view path = line.substr(1, line.size() - 2);
            // The number of backslashes is the depth below the root:
            // HKEY_LOCAL_MACHINE\Software\QTR has 2. Testing it first avoids splitting an overlong
            // path.
            if (static_cast<std::size_t>(std::count(path.begin(), path.end(), '\\')) > kMaxKeyDepth)
                return Fail(lineNumber, "key nested deeper than " + std::to_string(kMaxKeyDepth) + " levels");
            if (!SplitKeyPath(path, parts) || parts.empty()) return Fail(lineNumber, "bad key path");
            if (EqualsNoCase(parts[0], "HKEY_LOCAL_MACHINE"))
                current = &result.store.localMachine;
            else if (EqualsNoCase(parts[0], "HKEY_CLASSES_ROOT"))
                current = &result.store.classesRoot;
            else
                return Fail(lineNumber, "unknown root " + parts[0]);
            // MakeChild also makes the keys in between, so one deep header is enough. A header
            // that appears again leads to the same key, and its values are merged there.
            for (std::size_t k = 1; k < parts.size(); ++k) current = &current->MakeChild(parts[k]);
            continue;
        }
        if (!current) return Fail(lineNumber, "value before any key");
        i = 0;
        if (line.front() == '@') {
            name.clear();
            i = 1;
        } else if (!ReadQuoted(line, i, name)) {
            return Fail(lineNumber, "bad value name");
        }
        SkipBlanks(line, i);
        if (i >= line.size() || line[i] != '=') return Fail(lineNumber, "missing '='");
        ++i;
        SkipBlanks(line, i);
        if (!ReadQuoted(line, i, data)) return Fail(lineNumber, "not a string value");
        // Trailing blanks were already stripped, so anything left after the closing quote, even a
        // ";" comment, is an error.
        if (i != line.size()) return Fail(lineNumber, "text after the value");
        // When a name appears twice under one key, the later line replaces the data of the earlier
        // one.
        current->SetValue(name, data);
    }
    result.ok = true;
    return result;
}

// Nothing is checked while writing: strings must satisfy Storable and key names StorableKeyName
// beforehand, or Parse may refuse the result. An empty store gives just the header line, which
// parses as empty again.
std::string Format(const Store& store) {
    std::string out = "REGEDIT4\n\n";
    WriteTree(out, store.localMachine);
    WriteTree(out, store.classesRoot);
    return out;
}

}  // namespace desktop::regfile
