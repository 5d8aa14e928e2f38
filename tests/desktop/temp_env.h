// SPDX-License-Identifier: GPL-3.0-or-later
// Test fixtures: the platform's temporary surroundings, and files written and read whole.
#pragma once

#include <QDir>
#include <QTemporaryDir>

#include <fstream>
#include <sstream>
#include <string>

#include "support/files.h"
#include "support/temp_env.h"

namespace desktop_test {

// Sets (or, with nullptr, unsets) a variable for one scope.
using ScopedEnv = testsupport::TempEnv;

inline void WriteFile(const std::string& path, const std::string& bytes) { testsupport::WriteBytes(path, bytes); }
inline std::string ReadFile(const std::string& path) { return testsupport::ReadAll(path); }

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

}  // namespace desktop_test
