// SPDX-License-Identifier: GPL-3.0-or-later
// A BIOS image booted in Bochs on a private X server (Xvfb), and pictures of its screen: the
// second VGA implementation the boot-screen picture is compared with.
#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace screentest {

constexpr const char* kBochsVgaRom = "/usr/share/vgabios/vgabios.bin";

// Why Bochs cannot run here; empty when it can.
inline std::string BochsMissing() {
    for (const char* tool : {"bochs", "Xvfb", "import"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return std::string(tool) + " is not installed (Debian: bochs bochs-x bochsbios vgabios xvfb imagemagick)";
    if (!std::filesystem::exists(kBochsVgaRom)) return std::string(kBochsVgaRom) + " is missing (Debian: vgabios)";
    if (!std::filesystem::exists("/usr/lib/bochs/plugins/libbx_x_gui.so") &&
        !std::filesystem::exists("/usr/lib/x86_64-linux-gnu/bochs/plugins/libbx_x_gui.so"))
        return "Bochs has no X display (Debian: bochs-x)";
    return "";
}

// Slot 1 boards want the i440BX chipset and a Pentium II, Socket 7 ones the i440FX and a
// Pentium MMX; the ROM ends at 4 GB.
class Bochs {
public:
    Bochs(const std::string& image, const std::string& folder, bool slot1) : folder_(folder) {
        // The X server picks a free display and tells its number.
        xvfb_.start(QStringLiteral("Xvfb"), {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
        QElapsedTimer timer;
        timer.start();
        while (display_.empty() && timer.elapsed() < 10000 && xvfb_.waitForReadyRead(500))
            display_ = ":" + xvfb_.readAllStandardOutput().trimmed().toStdString();
        if (display_ == ":") display_.clear();
        if (display_.empty()) return;
        const std::uintmax_t size = std::filesystem::file_size(image);
        char address[32];
        std::snprintf(address, sizeof address, "0x%llx", static_cast<unsigned long long>((1ull << 32) - size));
        std::filesystem::copy_file(image, folder + "/rom.bin", std::filesystem::copy_options::overwrite_existing);
        std::ofstream(folder + "/rc") << "megs: 64\nromimage: file=rom.bin, address=" << address
                                      << "\nvgaromimage: file=" << kBochsVgaRom
                                      << "\npci: enabled=1, chipset=" << (slot1 ? "i440bx" : "i440fx")
                                      << "\ncpu: model=" << (slot1 ? "p2_klamath" : "pentium_mmx")
                                      << ", ignore_bad_msrs=1\nboot: floppy\nclock: sync=none, time0=local\n"
                                         "display_library: x\nlog: bochs.log\n";
        std::ofstream(folder + "/cmds") << "c\n";  // the debugger's first stop: continue
        bochs_.setWorkingDirectory(QString::fromStdString(folder));
        bochs_.setProcessEnvironment(Environment());
        bochs_.setStandardInputFile(QProcess::nullDevice());
        bochs_.setStandardOutputFile(QString::fromStdString(folder + "/bochs.out"));
        bochs_.setStandardErrorFile(QString::fromStdString(folder + "/bochs.err"));
        bochs_.start(QStringLiteral("bochs"), {"-q", "-f", "rc", "-rc", "cmds"});
    }
    ~Bochs() {
        for (QProcess* p : {&bochs_, &xvfb_}) {
            if (p->state() == QProcess::NotRunning) continue;
            p->terminate();
            if (!p->waitForFinished(3000)) {
                p->kill();
                p->waitForFinished(3000);
            }
        }
    }
    bool Started() { return !display_.empty() && bochs_.waitForStarted(10000); }
    bool Running() const { return bochs_.state() == QProcess::Running; }

    // The whole X screen now; null when it could not be taken.
    QImage Shot() {
        QProcess import;
        import.setProcessEnvironment(Environment());
        const QString file = QString::fromStdString(folder_ + "/shot.png");
        import.start(QStringLiteral("import"), {"-window", "root", file});
        if (!import.waitForFinished(10000) || import.exitCode() != 0) return {};
        return QImage(file).convertToFormat(QImage::Format_RGB32);
    }

private:
    QProcessEnvironment Environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", QString::fromStdString(display_));
        return env;
    }
    std::string folder_;
    std::string display_;
    QProcess xvfb_;
    QProcess bochs_;
};

}  // namespace screentest
