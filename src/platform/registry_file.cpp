/*
 * Holds registry keys as a tree, reads that tree from text and writes it back. Parse checks the
 * bytes of the whole text, then goes line by line: a key line selects or creates a key, and the
 * value lines after it go into that key. Format walks the tree depth first and escapes strings so
 * that Parse can undo it. Names are matched without regard to case throughout, so a repeated key
 * or value meets the existing entry instead of adding a second one.
 */
#include "platform/registry_file.h"

#include "platform/paths.h"

#include <algorithm>

namespace platform::regfile {

// The children are held by unique_ptr, so the copy clones the subtree recursively and shares no
// key with the source.
Key::Key(const Key& other) : name(other.name), values(other.values) {
    children.reserve(other.children.size());
    for (const auto& child : other.children) children.push_back(std::make_unique<Key>(*child));
}

Key& Key::operator=(const Key& other) {
    if (this != &other) {
        // The full copy comes first because `other` may be a key below this one; replacing the
        // children straight away would destroy it while it is being read.
        Key copy(other);
        *this = std::move(copy);
    }
    return *this;
}

// The pointer stays owned by this key. Adding siblings does not move the child, as the vector
// holds only pointers, but removing it or assigning to this key ends its life.
Key* Key::Child(std::string_view childName) const {
    for (const auto& child : children)
        if (EqualsNoCase(child->name, childName)) return child.get();
    return nullptr;
}

// An existing child keeps its first spelling: after "Software", asking for "SOFTWARE" returns the
// same key under the old name.
Key& Key::MakeChild(std::string_view childName) {
    if (Key* found = Child(childName)) return *found;
    children.push_back(std::make_unique<Key>(std::string(childName)));
    return *children.back();
}

// Erasing the entry destroys the whole subtree below it, so pointers into that subtree must not be
// kept.
bool Key::RemoveChild(std::string_view childName) {
    auto it = std::find_if(children.begin(), children.end(),
                           [&](const auto& child) { return EqualsNoCase(child->name, childName); });
    if (it == children.end()) return false;
    children.erase(it);
    return true;
}

// The result points into the vector, so adding or removing a value can invalidate it.
const Value* Key::FindValue(std::string_view valueName) const {
    for (const auto& value : values)
        if (EqualsNoCase(value.name, valueName)) return &value;
    return nullptr;
}

// A known name has its data replaced in place, keeping its position and spelling; a new one goes
// to the end.
void Key::SetValue(std::string_view valueName, std::string_view data) {
    for (auto& value : values)
        if (EqualsNoCase(value.name, valueName)) {
            value.data = std::string(data);
            return;
        }
    values.push_back(Value{std::string(valueName), std::string(data)});
}

bool Key::RemoveValue(std::string_view valueName) {
    auto it = std::find_if(values.begin(), values.end(),
                           [&](const Value& value) { return EqualsNoCase(value.name, valueName); });
    if (it == values.end()) return false;
    values.erase(it);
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
    // C0h and C1h could only start overlong two-byte forms and F5h upwards would exceed 10FFFFh,
    // so they are refused by the lead byte alone.
    if (c >= 0xC2 && c <= 0xDF) { length = 2; code = c & 0x1Fu; }
    else if (c >= 0xE0 && c <= 0xEF) { length = 3; code = c & 0x0Fu; }
    else if (c >= 0xF0 && c <= 0xF4) { length = 4; code = c & 0x07u; }
    else return 0;
    // Checked before the loop, which would otherwise read past a sequence cut off at the end.
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(i + k) & 0x3Fu);
    }
    // Refuses overlong forms, surrogates and codes that are too high. E0 80 80 decodes to 0, below
    // 800h; ED A0 80 decodes to D800h, a surrogate.
    if ((length == 3 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) ||
        (length == 4 && (code < 0x10000 || code > 0x10FFFF)))
        return 0;
    return length;
}

bool IsControl(unsigned char c) { return (c < 0x20 && c != '\t') || c == 0x7F; }

// Valid UTF-8 without control bytes (tabs allowed; line breaks when allowBreaks).
bool CleanText(std::string_view text, bool allowBreaks) {
    // Advances by whole sequences, so a continuation byte is only met as a start when it is
    // misplaced, and then it fails.
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (IsControl(c) && !(allowBreaks && (c == '\n' || c == '\r'))) return false;
        const std::size_t length = Utf8Length(text, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

void SkipBlanks(std::string_view line, std::size_t& i) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
}

// A quoted string at line[i]; i ends after the closing quote.
bool ReadQuoted(std::string_view line, std::size_t& i, std::string& out) {
    // On failure `i` and `out` may already have changed, so callers must drop both.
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
            case '\\': out += '\\'; break;
            case '"': out += '"'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            // An unknown escape fails instead of being kept, since WriteQuoted would not write it
            // back the same way.
            default: return false;
        }
    }
    return false;  // cut off before the closing quote
}

// The inverse of ReadQuoted: a"b becomes "a\"b". Line breaks must be escaped because Parse splits
// the text at them before it looks at quotes.
void WriteQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '"': out += "\\\""; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default: out += c;
        }
    }
    out += '"';
}

// Writes a key's own lines before its children's. Children get their header even without values,
// so empty keys survive a round trip; only the roots can go without one.
void WriteKey(std::string& out, const Key& key, const std::string& path, bool writeHeader) {
    if (writeHeader) {
        out += '[';
        out += path;
        out += "]\n";
        for (const auto& value : key.values) {
            if (value.name.empty()) out += '@';
            else WriteQuoted(out, value.name);
            out += '=';
            WriteQuoted(out, value.data);
            out += '\n';
        }
        out += '\n';
    }
    for (const auto& child : key.children) WriteKey(out, *child, path + "\\" + child->name, true);
}

// line 0: the fault is in the text as a whole.
ParseResult Fail(std::size_t line, const std::string& why) {
    ParseResult result;
    result.error = line == 0 ? why : "line " + std::to_string(line) + ": " + why;
    return result;
}

}  // namespace

bool Storable(std::string_view text) { return CleanText(text, true); }

// A backslash would split the name in two when the path is read back, as paths have no escapes. A
// "]" is fine, because Parse takes the last one on the line as the end.
bool StorableKeyName(std::string_view name) {
    return !name.empty() && name.find('\\') == std::string_view::npos && CleanText(name, false);
}

// An empty path succeeds with no parts, so callers that need a root must check for that. A
// leading, trailing or doubled backslash fails, possibly with earlier parts left in `parts`.
bool SplitKeyPath(std::string_view path, std::vector<std::string>& parts) {
    parts.clear();
    if (path.empty()) return true;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = path.find('\\', start);
        const std::string_view part = path.substr(start, end == std::string_view::npos ? end : end - start);
        if (part.empty()) return false;
        parts.emplace_back(part);
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

ParseResult Parse(std::string_view text) {
    // Drops the UTF-8 byte order mark some editors add, which would otherwise spoil the header
    // line.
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
        pos = end + 1;
        ++lineNumber;
        // Removes the one carriage return of a CRLF line end; any other left in the line is an
        // error.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.find('\r') != std::string_view::npos) return Fail(lineNumber, "stray carriage return");
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
        std::size_t i = 0;
        SkipBlanks(line, i);
        line.remove_prefix(i);
        if (line.empty()) continue;
        // Tested before the comment check, so only blank lines may come ahead of the header, not
        // ";" lines.
        if (!headerSeen) {
            if (line != "REGEDIT4") return Fail(lineNumber, "not a REGEDIT4 file");
            headerSeen = true;
            continue;
        }
        if (line.front() == ';') continue;
        if (line.front() == '[') {
            if (line.size() < 3 || line.back() != ']') return Fail(lineNumber, "key line cut off");
            const std::string_view path = line.substr(1, line.size() - 2);
            if (!SplitKeyPath(path, parts) || parts.empty()) return Fail(lineNumber, "bad key path");
            if (EqualsNoCase(parts[0], "HKEY_LOCAL_MACHINE")) current = &result.store.localMachine;
            else if (EqualsNoCase(parts[0], "HKEY_CLASSES_ROOT")) current = &result.store.classesRoot;
            else return Fail(lineNumber, "unknown root " + parts[0]);
            // Each key line starts again from its root, and MakeChild merges a key named twice.
            // `current` stays valid as siblings are added, since every child has its own
            // allocation.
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
        // Trailing blanks are already trimmed, so whatever remains is an error, a ";" comment too.
        if (i != line.size()) return Fail(lineNumber, "text after the value");
        // When a name is repeated within a key, the last data wins.
        current->SetValue(name, data);
    }
    // Set only once every line has passed; Fail builds a fresh result, so a partly filled store
    // never gets out.
    result.ok = true;
    return result;
}

std::string Format(const Store& store) {
    std::string out = "REGEDIT4\n\n";
    // A root without values gets no header of its own; its children's paths still name it.
    WriteKey(out, store.localMachine, store.localMachine.name, !store.localMachine.values.empty());
    WriteKey(out, store.classesRoot, store.classesRoot.name, !store.classesRoot.values.empty());
    return out;
}

}  // namespace platform::regfile
