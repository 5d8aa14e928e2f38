// SPDX-License-Identifier: GPL-3.0-or-later
// Temporary surroundings for tests, each undone when it goes out of scope:
//   TempEnv            sets (or, with nullptr, removes) one environment variable.
//   TempRegistry       QUINTREL_REGISTRY names a file in a fresh folder (missing until written);
//                      Write() puts REGEDIT4 text into it, SetValue() one HKLM string value.
//   TempDriveA         QUINTREL_DRIVE_A is a fresh empty folder.
//   TempProgramFolder  desktop::ProgramFolder() is a fresh folder holding a copy of dist/lang
//                      (or nothing, with copyLang false); File() gives paths inside it.
//   TempTrash          HOME and XDG_DATA_HOME in a fresh folder: the desktop's trash is there.
// Usage: { TempRegistry reg; reg.SetValue("Software\\QTR", "epa", "1"); ... }
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "desktop/paths.h"
#include "desktop/registry.h"
#include "support/files.h"

namespace testsupport {

class TempEnv {
public:
    TempEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    TempEnv(const char* name, const std::string& value) : TempEnv(name, value.c_str()) {}
    ~TempEnv() {
        if (old_)
            setenv(name_.c_str(), old_->c_str(), 1);
        else
            unsetenv(name_.c_str());
    }
    TempEnv(const TempEnv&) = delete;
    TempEnv& operator=(const TempEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

class TempRegistry {
public:
    TempRegistry() : file_(dir_.File("registry.reg")), env_("QUINTREL_REGISTRY", file_.c_str()) {}
    const std::string& file() const { return file_; }
    void Write(const std::string& text) const { std::ofstream(file_, std::ios::binary) << text; }
    void SetValue(const std::string& key, const std::string& name, const std::string& value) const {
        desktop::Registry reg(desktop::RegistryRoot::LocalMachine);
        reg.OpenKey(key, true);
        reg.WriteString(name, value);
        reg.CloseKey();
    }
    void CreateKey(const std::string& key) const {
        desktop::Registry reg(desktop::RegistryRoot::LocalMachine);
        reg.OpenKey(key, true);
        reg.CloseKey();
    }

private:
    TempDir dir_;
    std::string file_;
    TempEnv env_;
};

class TempDriveA {
public:
    TempDriveA() : env_("QUINTREL_DRIVE_A", dir_.path().c_str()) {}
    std::string path() const { return dir_.path(); }
    std::string File(const std::string& name) const { return dir_.File(name); }

private:
    TempDir dir_;
    TempEnv env_;
};

class TempProgramFolder {
public:
    explicit TempProgramFolder(bool copyLang = true) {
        if (copyLang) {
            std::filesystem::copy(std::string(QUINTREL_SOURCE_DIR) + "/dist/lang", dir_.File("lang"),
                                  std::filesystem::copy_options::recursive);
        } else {
            std::filesystem::create_directories(dir_.File("lang"));
        }
        desktop::SetProgramFolder(dir_.path());
    }
    ~TempProgramFolder() { desktop::SetProgramFolder(""); }
    TempProgramFolder(const TempProgramFolder&) = delete;
    TempProgramFolder& operator=(const TempProgramFolder&) = delete;

    std::string path() const { return dir_.path(); }
    std::string File(const std::string& name) const { return dir_.File(name); }
    void Write(const std::string& name, const std::string& bytes) const { dir_.Write(name, bytes); }

private:
    TempDir dir_;
};

// The desktop's trash in a temporary home: HOME and XDG_DATA_HOME point into a fresh folder,
// so QFile::moveToTrash puts what it takes into <folder>/data/Trash.
class TempTrash {
public:
    TempTrash() : home_("HOME", dir_.path().c_str()), data_("XDG_DATA_HOME", (dir_.path() + "/data").c_str()) {
        std::filesystem::create_directories(dir_.File("data"));
    }
    std::string FilesFolder() const { return dir_.File("data/Trash/files"); }
    // The names in the trash, sorted.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(FilesFolder(), ec))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    TempDir dir_;
    TempEnv home_;
    TempEnv data_;
};

}  // namespace testsupport
