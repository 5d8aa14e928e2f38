// Test fixtures: environment variables set for one test, and files written and read whole.
#pragma once

#include <QDir>
#include <QTemporaryDir>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace platform_test {

// Sets (or, with nullptr, unsets) a variable and puts the old value back at the end.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ScopedEnv(const char* name, const std::string& value) : ScopedEnv(name, value.c_str()) {}
    ~ScopedEnv() {
        if (old_) setenv(name_.c_str(), old_->c_str(), 1);
        else unsetenv(name_.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A temporary folder holding the registry file, drive A: and the firmware tables.
struct TempPlatform {
    QTemporaryDir dir;
    std::string root = dir.path().toStdString();
    std::string registry = root + "/config/registry.reg";
    std::string driveA = root + "/drive-a";
    std::string firmware = root + "/firmware";
    bool made = QDir().mkpath(QString::fromStdString(driveA)) && QDir().mkpath(QString::fromStdString(firmware));
    ScopedEnv registryEnv{"QUINTREL_REGISTRY", registry};
    ScopedEnv driveEnv{"QUINTREL_DRIVE_A", driveA};
    ScopedEnv firmwareEnv{"QUINTREL_FIRMWARE_DIR", firmware};
};

}  // namespace platform_test
