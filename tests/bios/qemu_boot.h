// SPDX-License-Identifier: GPL-3.0-or-later
// A BIOS image booted in QEMU as far as its POST screen, and what that screen shows: the
// picture (720×400 in text mode) and the characters of the 80×25 text screen.
#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace biostest {

constexpr const char* kVgaRom = "/usr/share/seabios/vgabios-stdvga.bin";

// Why no board can be booted here; empty when QEMU and the VGA ROM are there.
inline std::string QemuMissing() {
    if (QStandardPaths::findExecutable(QStringLiteral("qemu-system-i386")).isEmpty())
        return "qemu-system-i386 is not installed (Debian: qemu-system-x86)";
    if (!std::filesystem::exists(kVgaRom)) return std::string(kVgaRom) + " is missing (Debian: seabios)";
    return "";
}

struct BootScreen {
    std::string error;  // why there is no screen; empty when there is one
    QImage picture;
    std::string text;  // 80 characters a row, 25 rows
    bool Shows(const std::string& part) const { return text.find(part) != std::string::npos; }
};

// The virtual clock counts instructions: the BIOS then measures the same CPU speed on every
// run, however busy the host is (on the host's clock some speeds it measures hang its memory test).
class Qemu {
public:
    Qemu(const std::string& image, const std::string& folder) {
        process_.setWorkingDirectory(QString::fromStdString(folder));
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.start(QStringLiteral("qemu-system-i386"),
                       {"-bios", QString::fromStdString(image), "-m", "64", "-cpu", "pentium,apic=off", "-display",
                        "none", "-device", QStringLiteral("loader,file=%1,addr=0xc0000,force-raw=on").arg(kVgaRom),
                        "-monitor", "stdio", "-icount", "shift=4,sleep=off"});
    }
    ~Qemu() {
        if (process_.state() == QProcess::NotRunning) return;
        Command("quit");
        if (!process_.waitForFinished(3000)) {
            process_.kill();
            process_.waitForFinished(3000);
        }
    }
    // Started, and its monitor's first prompt read: each command's own prompt comes after it.
    bool Started() {
        if (!process_.waitForStarted(10000)) return false;
        return WaitForPrompts(1);
    }

    // Sends a monitor command and waits for the prompt after it.
    bool Command(const std::string& command) {
        const int prompts = Prompts();
        process_.write((command + "\n").c_str());
        return WaitForPrompts(prompts + 1) || command == "quit";
    }

private:
    bool WaitForPrompts(int count) {
        QElapsedTimer timer;
        timer.start();
        while (Prompts() < count && timer.elapsed() < 30000) {
            if (process_.state() == QProcess::NotRunning) return false;
            if (process_.waitForReadyRead(200)) output_ += process_.readAll().toStdString();
        }
        return Prompts() >= count;
    }
    int Prompts() {
        int n = 0;
        for (std::size_t at = output_.find("(qemu)"); at != std::string::npos; at = output_.find("(qemu)", at + 1)) ++n;
        return n;
    }
    QProcess process_;
    std::string output_;
};

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string memory((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string text;
    for (std::size_t i = 0; i < memory.size(); i += 2) text += memory[i];
    return text;
}

// Boots `image` until its POST waits for a key ("Press F1", or the boot block's "PRESS ENTER"
// after a checksum error) and takes that screen. `folder` takes QEMU's files.
inline BootScreen BootToPost(const std::string& image, const std::string& folder) {
    BootScreen screen;
    Qemu qemu(image, folder);
    if (!qemu.Started()) {
        screen.error = "QEMU did not start";
        return screen;
    }
    QElapsedTimer timer;
    timer.start();
    const std::string textFile = (std::filesystem::path(folder) / "text.bin").string();
    for (;;) {
        QThread::msleep(250);
        if (!qemu.Command("pmemsave 0xb8000 4000 text.bin")) {
            screen.error = "the QEMU monitor does not answer";
            return screen;
        }
        screen.text = ReadText(textFile);
        if (screen.Shows("Press F1") || screen.Shows("PRESS ENTER")) break;
        if (timer.elapsed() > 60000) {
            screen.error = "no POST screen after 60 s; the screen reads:\n" + screen.text;
            return screen;
        }
    }
    // The prompt after the command comes once the dump is written; a second try for a busy host.
    const QString shot = QString::fromStdString((std::filesystem::path(folder) / "shot.ppm").string());
    for (int tries = 0; tries < 2 && screen.picture.isNull(); ++tries) {
        if (qemu.Command("screendump shot.ppm")) screen.picture.load(shot, "PPM");
    }
    if (screen.picture.isNull()) screen.error = "no screendump";
    return screen;
}

}  // namespace biostest
