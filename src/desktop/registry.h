// SPDX-License-Identifier: GPL-3.0-or-later
// The registry: a REGEDIT4 text file with the roots HKEY_LOCAL_MACHINE and HKEY_CLASSES_ROOT.
//
// The file is $QUINTREL_REGISTRY, by default $XDG_CONFIG_HOME/quintrel/registry.reg
// (XDG_CONFIG_HOME defaults to ~/.config). Key and value names compare without regard to case
// and keep the case they were first written with; "" is a key's default value ("@" in the
// file). Every change locks <file>.lock, reads the file again, changes it, writes a temporary
// file, syncs it and renames it over the old one. A file that cannot be parsed reads as empty
// and is never overwritten: every change then fails.
//
// HKEY_LOCAL_MACHINE\HARDWARE\DESCRIPTION\System, value SystemBiosVersion, is read-only and
// comes from <firmware folder>/bios_vendor and bios_version (joined by a blank), unless the
// file holds that key. The firmware folder is $QUINTREL_FIRMWARE_DIR, by default
// /sys/class/dmi/id.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace desktop {

enum class RegistryRoot { ClassesRoot, LocalMachine };

// Raised by a write that cannot be done; the text is "Failed to set data for '<name>'".
class RegistryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Registry {
public:
    Registry();  // root LocalMachine, no key open
    explicit Registry(RegistryRoot root);

    RegistryRoot RootKey() const { return root_; }
    void RootKey(RegistryRoot root);  // also closes the open key

    // A key starting with "\" is taken from the root; any other key is relative to the open
    // key when one is open, else to the root.
    bool KeyExists(const std::string& key);
    // Opens the key; with canCreate it is made (with the keys above it) when missing. False
    // when it is missing and not made, or cannot be made (the open key then stays as it was).
    bool OpenKey(const std::string& key, bool canCreate);
    bool OpenKeyReadOnly(const std::string& key);  // WriteString through it fails
    void CloseKey();
    // The open key's path below the root, without a leading "\"; empty when none is open.
    std::string CurrentPath() const { return path_; }

    // Values of the open key; with no key open a value does not exist.
    bool ValueExists(const std::string& name);
    std::string ReadString(const std::string& name);                      // missing: ""
    void WriteString(const std::string& name, const std::string& value);  // throws RegistryError
    bool DeleteValue(const std::string& name);
    std::vector<std::string> GetValueNames();  // "" stands for the default value
    std::vector<std::string> GetKeyNames();    // sub-keys of the open key (or the root)

    // Deletes the key with everything under it; false when it does not exist or the file
    // cannot be changed.
    bool DeleteKey(const std::string& key);

private:
    bool Resolve(const std::string& key, std::vector<std::string>& parts, std::string& path) const;
    bool LookupValue(const std::string& name, std::string& data);

    RegistryRoot root_;
    bool open_ = false;
    bool readOnly_ = false;
    std::string path_;
};

// The file that holds the registry now (reads the environment each time).
std::string RegistryFilePath();
// Why the registry file cannot be used: empty when it is missing or parses.
std::string RegistryFileProblem();
// The folder that holds bios_vendor and bios_version.
std::string FirmwareFolder();

}  // namespace desktop
