// SPDX-License-Identifier: GPL-3.0-or-later
// An emulated BIOS chip for the flashrom tests: flashrom's dummy programmer keeps the chip's
// contents in a file of ours, so no test comes near a real chip.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <QProcess>
#include <cstdlib>
#include <optional>
#include <QStandardPaths>
#include <filesystem>
#include <string>

#include "support/files.h"

namespace flashtest {

using testsupport::Bytes;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

// One environment variable set (or removed, with nullptr) for a scope; the programs a test
// starts see it too.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ScopedEnv(const char* name, const std::string& value) : ScopedEnv(name, value.c_str()) {}
    ~ScopedEnv() {
        if (old_)
            setenv(name_.c_str(), old_->c_str(), 1);
        else
            unsetenv(name_.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

// Why flashrom cannot be run here; empty when it can.
inline std::string FlashromMissing() {
    for (const char* folder : {"/usr/sbin", "/sbin", "/usr/bin", "/usr/local/sbin"})
        if (std::filesystem::exists(std::string(folder) + "/flashrom")) return "";
    if (!QStandardPaths::findExecutable(QStringLiteral("flashrom")).isEmpty()) return "";
    return "flashrom is not installed (Debian: flashrom): skipped";
}

// A chip file holding `contents`, and the programmer string that reaches it.
class DummyChip {
public:
    enum class Kind { VariableSize, M25P10 };
    DummyChip(const std::string& path, const Bytes& contents, Kind kind = Kind::VariableSize)
        : path_(path), kind_(kind) {
        WriteBytes(path_, contents);
    }
    ~DummyChip() { MakeWritable(); }
    DummyChip(const DummyChip&) = delete;
    DummyChip& operator=(const DummyChip&) = delete;

    std::string Programmer() const {
        if (kind_ == Kind::M25P10) return "dummy:emulate=M25P10.RES,image=" + path_;
        return "dummy:emulate=VARIABLE_SIZE,size=" + std::to_string(std::filesystem::file_size(path_)) +
               ",image=" + path_;
    }
    Bytes Contents() const { return ReadBytes(path_); }
    const std::string& Path() const { return path_; }

    // The chip's file made so that flashrom cannot save it (as root only the immutable flag
    // stops a write); false when this file system cannot.
    bool MakeReadOnly() {
        if (::geteuid() != 0) return readOnly_ = ::chmod(path_.c_str(), 0444) == 0;
        QProcess chattr;
        chattr.start(QStringLiteral("chattr"), {QStringLiteral("+i"), QString::fromStdString(path_)});
        readOnly_ =
            chattr.waitForFinished(10000) && chattr.exitStatus() == QProcess::NormalExit && chattr.exitCode() == 0;
        return readOnly_;
    }
    void MakeWritable() {
        if (!readOnly_) return;
        readOnly_ = false;
        if (::geteuid() != 0) {
            ::chmod(path_.c_str(), 0644);
            return;
        }
        QProcess chattr;
        chattr.start(QStringLiteral("chattr"), {QStringLiteral("-i"), QString::fromStdString(path_)});
        chattr.waitForFinished(10000);
    }

private:
    std::string path_;
    Kind kind_;
    bool readOnly_ = false;
};

}  // namespace flashtest
