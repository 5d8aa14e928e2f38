// quintrel-logo run as a real process, and a look into what it printed.
#pragma once

#include <QProcess>
#include <QStringList>
#include <string>
#include <vector>

namespace testsupport {

struct ToolResult {
    int status = -1;
    std::string out;
    std::string err;
};

inline ToolResult RunTool(const std::vector<std::string>& args) {
    QProcess process;
    QStringList list;
    for (const std::string& a : args) list << QString::fromStdString(a);
    process.start(QStringLiteral(QUINTREL_PROGRAM_DIR "/quintrel-logo"), list);
    process.waitForFinished(20000);
    ToolResult r;
    r.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    r.out = process.readAllStandardOutput().toStdString();
    r.err = process.readAllStandardError().toStdString();
    return r;
}

inline bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace testsupport
