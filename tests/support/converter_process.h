// SPDX-License-Identifier: GPL-3.0-or-later
// quintrel-logo as a real process of the program folder.
#pragma once

#include <QProcess>
#include <QStringList>
#include <string>
#include <vector>

struct ConverterResult {
    int status = -1;  // -1 when it did not end normally
    std::string out;
    std::string err;
};

inline ConverterResult RunConverter(const std::vector<std::string>& args) {
    QProcess process;
    QStringList list;
    for (const std::string& a : args) list << QString::fromStdString(a);
    process.start(QStringLiteral(QUINTREL_PROGRAM_DIR "/quintrel-logo"), list);
    ConverterResult r;
    // A run that does not end in time is a failure, never an exit status of 0.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished(1000);
        return r;
    }
    r.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    r.out = process.readAllStandardOutput().toStdString();
    r.err = process.readAllStandardError().toStdString();
    return r;
}
