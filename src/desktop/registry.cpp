// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/registry.h"

#include "desktop/paths.h"
#include "desktop/registry_file.h"
#include "files/file_io.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace desktop {

namespace {

using regfile::Key;
using regfile::Store;

const char* const kSystemKey[] = {"HARDWARE", "DESCRIPTION", "System"};
constexpr std::size_t kSystemDepth = 3;
constexpr const char* kBiosValue = "SystemBiosVersion";

// The file as last read; its parsed form is kept while the text stays the same.
struct Snapshot {
    std::string path;
    bool present = false;
    std::string text;
    std::string problem;  // not empty: the file cannot be used
    Store store;
};

Snapshot g_cache;

bool ReadAll(int fd, std::string& out) {
    out.clear();
    char buffer[65536];
    while (true) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        out.append(buffer, static_cast<std::size_t>(n));
    }
}

const Snapshot& Load(const std::string& path) {
    // Non-blocking, so that a fifo in the file's place is refused rather than waited on.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const int error = errno;
        g_cache = Snapshot{};
        g_cache.path = path;
        if (error != ENOENT && error != ENOTDIR) g_cache.problem = std::string("cannot open: ") + std::strerror(error);
        return g_cache;
    }
    struct stat info;
    std::string text;
    std::string problem;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        problem = "not a plain file";
    else if (!ReadAll(fd, text))
        problem = std::string("cannot read: ") + std::strerror(errno);
    close(fd);
    if (problem.empty() && g_cache.present && g_cache.path == path && g_cache.text == text) return g_cache;
    g_cache = Snapshot{};
    g_cache.path = path;
    g_cache.present = true;
    g_cache.problem = problem;
    if (problem.empty()) {
        regfile::ParseResult parsed = regfile::Parse(text);
        if (parsed.ok)
            g_cache.store = std::move(parsed.store);
        else
            g_cache.problem = parsed.error;
        g_cache.text = std::move(text);
    }
    return g_cache;
}

Key& RootOf(Store& store, RegistryRoot root) {
    return root == RegistryRoot::ClassesRoot ? store.classesRoot : store.localMachine;
}

const Key* Find(const Store& store, RegistryRoot root, const std::vector<std::string>& parts, std::size_t depth) {
    const Key* key = &RootOf(const_cast<Store&>(store), root);
    for (std::size_t i = 0; i < depth && key; ++i) key = key->Child(parts[i]);
    return key;
}

const Key* Find(const Store& store, RegistryRoot root, const std::vector<std::string>& parts) {
    return Find(store, root, parts, parts.size());
}

// HKEY_LOCAL_MACHINE\HARDWARE\DESCRIPTION\System and the keys above it always exist.
bool IsSystemPrefix(RegistryRoot root, const std::vector<std::string>& parts) {
    if (root != RegistryRoot::LocalMachine || parts.size() > kSystemDepth) return false;
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (!EqualsNoCase(parts[i], kSystemKey[i])) return false;
    return true;
}

bool IsSystemKey(RegistryRoot root, const std::vector<std::string>& parts) {
    return parts.size() == kSystemDepth && IsSystemPrefix(root, parts);
}

bool Exists(const Store& store, RegistryRoot root, const std::vector<std::string>& parts) {
    return Find(store, root, parts) || IsSystemPrefix(root, parts);
}

std::string ReadTrimmed(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    std::string text;
    ReadAll(fd, text);
    close(fd);
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\0'; };
    while (!text.empty() && blank(text.back())) text.pop_back();
    std::size_t start = 0;
    while (start < text.size() && blank(text[start])) ++start;
    return text.substr(start);
}

std::string FirmwareBiosVersion() {
    const std::string folder = FirmwareFolder();
    const std::string vendor = ReadTrimmed(folder + "/bios_vendor");
    const std::string version = ReadTrimmed(folder + "/bios_version");
    if (vendor.empty() || version.empty()) return vendor + version;
    return vendor + " " + version;
}

bool MakeFolders(const std::string& folder) {
    if (folder.empty()) return true;
    struct stat info;
    if (stat(folder.c_str(), &info) == 0) return S_ISDIR(info.st_mode);
    const std::string parent = ExtractFilePath(ExcludeTrailingPathDelimiter(folder));
    if (!parent.empty() && parent != folder && !MakeFolders(parent)) return false;
    return mkdir(folder.c_str(), 0777) == 0 || errno == EEXIST;
}

std::string WritablePath() {
    std::string path = RegistryFilePath();
    struct stat info;
    if (lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        if (char* real = realpath(path.c_str(), nullptr)) {
            path = real;
            std::free(real);
        }
    }
    return path;
}

enum class Change { None, Write, Refuse };

// Locks the file, reads it again, lets change alter the store and writes the result by way
// of a synced temporary file and a rename. False when the file cannot be used or changed.
bool Modify(const std::function<Change(Store&)>& change) {
    const std::string path = WritablePath();
    if (!MakeFolders(ExtractFilePath(path))) return false;
    const int lock = open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (lock < 0) return false;
    while (flock(lock, LOCK_EX) != 0) {
        if (errno != EINTR) {
            close(lock);
            return false;
        }
    }
    bool ok = false;
    const Snapshot& current = Load(path);
    if (current.problem.empty()) {
        Store store = current.store;
        const Change result = change(store);
        if (result == Change::None) {
            ok = true;
        } else if (result == Change::Write) {
            const std::string text = regfile::Format(store);
            files::WriteOptions options;
            if (!current.present) options.mode = 0644;  // else the old file's permissions
            ok = files::ReplaceFile(path, reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), options) ==
                 files::WriteError::None;
            if (ok) {
                // What was just written is what the next read finds.
                g_cache = Snapshot{};
                g_cache.path = path;
                g_cache.present = true;
                g_cache.text = text;
                g_cache.store = std::move(store);
            }
        }
    }
    flock(lock, LOCK_UN);
    close(lock);
    return ok;
}

}  // namespace

std::string RegistryFilePath() {
    if (const char* file = std::getenv("QUINTREL_REGISTRY"); file && *file) return file;
    return XdgFolder("XDG_CONFIG_HOME", ".config") + "/quintrel/registry.reg";
}

std::string RegistryFileProblem() { return Load(RegistryFilePath()).problem; }

std::string FirmwareFolder() {
    if (const char* folder = std::getenv("QUINTREL_FIRMWARE_DIR"); folder && *folder) return folder;
    return "/sys/class/dmi/id";
}

Registry::Registry() : root_(RegistryRoot::LocalMachine) {}

Registry::Registry(RegistryRoot root) : root_(root) {}

void Registry::RootKey(RegistryRoot root) {
    CloseKey();
    root_ = root;
}

bool Registry::Resolve(const std::string& key, std::vector<std::string>& parts, std::string& path) const {
    const bool relative = key.empty() || key.front() != '\\';
    std::string own = relative ? key : key.substr(1);
    if (!own.empty() && own.back() == '\\') own.pop_back();
    if (relative && open_ && !path_.empty())
        path = own.empty() ? path_ : path_ + "\\" + own;
    else
        path = own;
    return regfile::SplitKeyPath(path, parts);
}

bool Registry::KeyExists(const std::string& key) {
    std::vector<std::string> parts;
    std::string path;
    if (!Resolve(key, parts, path)) return false;
    return Exists(Load(RegistryFilePath()).store, root_, parts);
}

bool Registry::OpenKey(const std::string& key, bool canCreate) {
    std::vector<std::string> parts;
    std::string path;
    if (!Resolve(key, parts, path)) return false;
    if (!Exists(Load(RegistryFilePath()).store, root_, parts)) {
        if (!canCreate || parts.size() > regfile::kMaxKeyDepth) return false;
        for (const auto& part : parts)
            if (!regfile::StorableKeyName(part)) return false;
        const RegistryRoot root = root_;
        const bool made = Modify([&](Store& store) {
            if (Exists(store, root, parts)) return Change::None;
            Key* node = &RootOf(store, root);
            for (const auto& part : parts) node = &node->MakeChild(part);
            return Change::Write;
        });
        if (!made) return false;
    }
    open_ = true;
    readOnly_ = false;
    path_ = path;
    return true;
}

bool Registry::OpenKeyReadOnly(const std::string& key) {
    if (!OpenKey(key, false)) return false;
    readOnly_ = true;
    return true;
}

void Registry::CloseKey() {
    open_ = false;
    readOnly_ = false;
    path_.clear();
}

bool Registry::LookupValue(const std::string& name, std::string& data) {
    if (!open_) return false;
    std::vector<std::string> parts;
    if (!regfile::SplitKeyPath(path_, parts)) return false;
    const Snapshot& snapshot = Load(RegistryFilePath());
    if (const Key* key = Find(snapshot.store, root_, parts)) {
        const regfile::Value* value = key->FindValue(name);
        if (!value) return false;
        data = value->data;
        return true;
    }
    if (IsSystemKey(root_, parts) && EqualsNoCase(name, kBiosValue)) {
        data = FirmwareBiosVersion();
        return !data.empty();
    }
    return false;
}

bool Registry::ValueExists(const std::string& name) {
    std::string data;
    return LookupValue(name, data);
}

std::string Registry::ReadString(const std::string& name) {
    std::string data;
    return LookupValue(name, data) ? data : std::string();
}

void Registry::WriteString(const std::string& name, const std::string& value) {
    std::vector<std::string> parts;
    bool done = open_ && !readOnly_ && regfile::Storable(name) && regfile::Storable(value) &&
                regfile::SplitKeyPath(path_, parts);
    if (done) {
        const RegistryRoot root = root_;
        done = Modify([&](Store& store) {
            Key* key = const_cast<Key*>(Find(store, root, parts));
            if (!key) {
                // The keys above the firmware's key may be made; the firmware's own is read-only.
                if (!IsSystemPrefix(root, parts) || IsSystemKey(root, parts)) return Change::Refuse;
                key = &RootOf(store, root);
                for (const auto& part : parts) key = &key->MakeChild(part);
            }
            const regfile::Value* old = key->FindValue(name);
            if (old && old->data == value) return Change::None;
            key->SetValue(name, value);
            return Change::Write;
        });
    }
    if (!done) throw RegistryError("Failed to set data for '" + name + "'");
}

bool Registry::DeleteValue(const std::string& name) {
    if (!open_ || readOnly_) return false;
    std::vector<std::string> parts;
    if (!regfile::SplitKeyPath(path_, parts)) return false;
    const RegistryRoot root = root_;
    bool removed = false;
    const bool ok = Modify([&](Store& store) {
        Key* key = const_cast<Key*>(Find(store, root, parts));
        removed = key && key->RemoveValue(name);
        return removed ? Change::Write : Change::None;
    });
    return ok && removed;
}

std::vector<std::string> Registry::GetValueNames() {
    std::vector<std::string> names;
    if (!open_) return names;
    std::vector<std::string> parts;
    if (!regfile::SplitKeyPath(path_, parts)) return names;
    if (const Key* key = Find(Load(RegistryFilePath()).store, root_, parts)) {
        for (const auto& value : key->Values()) names.push_back(value.name);
    } else if (IsSystemKey(root_, parts) && !FirmwareBiosVersion().empty()) {
        names.emplace_back(kBiosValue);
    }
    return names;
}

std::vector<std::string> Registry::GetKeyNames() {
    std::vector<std::string> names;
    std::vector<std::string> parts;
    if (open_ && !regfile::SplitKeyPath(path_, parts)) return names;
    const Key* key = Find(Load(RegistryFilePath()).store, root_, parts);
    if (key)
        for (const auto& child : key->Children()) names.push_back(child->name);
    if (IsSystemPrefix(root_, parts) && parts.size() < kSystemDepth && !(key && key->Child(kSystemKey[parts.size()])))
        names.emplace_back(kSystemKey[parts.size()]);
    return names;
}

bool Registry::DeleteKey(const std::string& key) {
    std::vector<std::string> parts;
    std::string path;
    if (!Resolve(key, parts, path) || parts.empty()) return false;
    if (!Find(Load(RegistryFilePath()).store, root_, parts)) return false;
    const RegistryRoot root = root_;
    bool removed = false;
    const bool ok = Modify([&](Store& store) {
        Key* parent = const_cast<Key*>(Find(store, root, parts, parts.size() - 1));
        removed = parent && parent->RemoveChild(parts.back());
        return removed ? Change::Write : Change::None;
    });
    return ok && removed;
}

}  // namespace desktop
