// SPDX-License-Identifier: GPL-3.0-or-later
// A BIOS image booted in Bochs (the 256 KB Slot 1 boards QEMU cannot boot, and a second VGA
// implementation for the others) on an X server of its own (Xvfb), and screenshots of its
// window until one shows what the caller looks for.
// Each boot has its own display number and folder, so boots run side by side.
#pragma once

#include <signal.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace biostest {

constexpr const char* kBochsVgaRom = "/usr/share/vgabios/vgabios.bin";

// Why no board can be booted in Bochs here; empty when everything is there.
inline std::string BochsMissing() {
    for (const char* tool : {"bochs", "Xvfb", "import"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return std::string(tool) + " is not installed (Debian: bochs, bochs-x, xvfb, imagemagick)";
    if (!std::filesystem::exists(kBochsVgaRom)) return std::string(kBochsVgaRom) + " is missing (Debian: vgabios)";
    if (!std::filesystem::exists("/usr/lib/bochs/plugins/libbx_x_gui.so") &&
        !std::filesystem::exists("/usr/lib/x86_64-linux-gnu/bochs/plugins/libbx_x_gui.so"))
        return "Bochs has no X display (Debian: bochs-x)";
    return "";
}

// The two machines Bochs emulates for these boards.
enum class Chipset { I440bx, I440fx };

// An X server of our own on a free display.
class OwnXServer {
public:
    OwnXServer() {
        for (int tries = 0, n = 100 + static_cast<int>(getpid() % 800); tries < 40 && display_ < 0; ++tries, ++n) {
            if (std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock")) continue;
            process_.start(QStringLiteral("Xvfb"),
                           {QStringLiteral(":%1").arg(n), "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
            if (!process_.waitForStarted(5000)) return;
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
            QElapsedTimer timer;
            timer.start();
            while (!std::filesystem::exists(socket) && process_.state() == QProcess::Running && timer.elapsed() < 5000)
                QThread::msleep(20);
            if (process_.state() == QProcess::Running && std::filesystem::exists(socket))
                display_ = n;
            else
                process_.waitForFinished(1000);  // taken by another server meanwhile: the next number
        }
    }
    ~OwnXServer() {
        if (process_.state() == QProcess::NotRunning) return;
        process_.terminate();
        if (!process_.waitForFinished(3000)) process_.kill();
        process_.waitForFinished(3000);
    }
    bool Running() const { return display_ >= 0; }
    QString Display() const { return QStringLiteral(":%1").arg(display_); }

private:
    QProcess process_;
    int display_ = -1;
};

// Bochs running `image` on `x`, its files in `folder`.
class Bochs {
public:
    Bochs(const std::string& image, const std::string& folder, Chipset chipset, const OwnXServer& x)
        : folder_(folder), display_(x.Display()) {
        namespace fs = std::filesystem;
        // A comma in the path breaks the romimage line: the image is copied into the folder.
        fs::copy_file(image, fs::path(folder) / "rom.bin", fs::copy_options::overwrite_existing);
        const std::uintmax_t size = fs::file_size(fs::path(folder) / "rom.bin");
        char address[32];
        std::snprintf(address, sizeof address, "0x%llx", static_cast<unsigned long long>((1ull << 32) - size));
        std::ofstream rc(fs::path(folder) / "bochsrc");
        rc << "megs: 64\n"
           << "romimage: file=\"rom.bin\", address=" << address << "\n"
           << "vgaromimage: file=" << kBochsVgaRom << "\n"
           << "pci: enabled=1, chipset=" << (chipset == Chipset::I440bx ? "i440bx" : "i440fx") << "\n"
           << "cpu: model=" << (chipset == Chipset::I440bx ? "p2_klamath" : "pentium_mmx") << ", ignore_bad_msrs=1\n"
           << "boot: floppy\n"
           << "clock: sync=none, time0=local\n"
           << "display_library: x\n"
           << "log: bochs.log\n";
        rc.close();
        // Debian's bochs has its debugger, which stops at the first instruction: go on.
        std::ofstream(fs::path(folder) / "commands") << "c\n";
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display_);
        process_.setProcessEnvironment(env);
        process_.setWorkingDirectory(QString::fromStdString(folder));
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.setStandardOutputFile(QString::fromStdString((fs::path(folder) / "bochs.out").string()));
        process_.start(QStringLiteral("bochs"), {"-q", "-f", "bochsrc", "-rc", "commands"});
    }
    ~Bochs() {
        if (process_.state() == QProcess::NotRunning) return;
        process_.kill();
        process_.waitForFinished(3000);
    }
    bool Running() { return process_.state() == QProcess::Running || process_.waitForStarted(10000); }

    // The whole X screen, or a null image.
    QImage Screenshot() {
        const QString shot = QString::fromStdString((std::filesystem::path(folder_) / "shot.ppm").string());
        QProcess import;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display_);
        import.setProcessEnvironment(env);
        import.start(QStringLiteral("import"), {"-window", "root", "-depth", "8", shot});
        if (!import.waitForFinished(20000) || import.exitCode() != 0) return {};
        QImage picture;
        picture.load(shot, "PPM");
        return picture;
    }

private:
    QProcess process_;
    std::string folder_;
    QString display_;
};

struct BochsScreen {
    std::string error;  // why nothing was seen; empty when it was
    QImage picture;     // the last screenshot
};

// Boots `image` and takes screenshots one after the other until `seen` accepts one, or
// `seconds` have gone by.
inline BochsScreen BochsBootUntil(const std::string& image, const std::string& folder, Chipset chipset,
                                  const std::function<bool(const QImage&)>& seen, int seconds = 60) {
    BochsScreen screen;
    OwnXServer x;
    if (!x.Running()) {
        screen.error = "no display for Xvfb";
        return screen;
    }
    Bochs bochs(image, folder, chipset, x);
    if (!bochs.Running()) {
        screen.error = "Bochs did not start";
        return screen;
    }
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < seconds * 1000) {
        QThread::msleep(50);
        screen.picture = bochs.Screenshot();
        if (!screen.picture.isNull() && seen(screen.picture)) return screen;
    }
    screen.error = "not seen within " + std::to_string(seconds) + " s";
    return screen;
}

// Where Bochs' VGA picture begins in a screenshot of its window: below its tool bar, at the
// tool bar's left edge. (-1, -1) without a tool bar.
inline QPoint BochsVgaOrigin(const QImage& shot) {
    auto blackRow = [&](int y) {
        for (int x = 0; x < std::min(shot.width(), 640); ++x)
            if ((shot.pixel(x, y) & 0xFFFFFF) != 0) return false;
        return true;
    };
    int y = 0;
    while (y < shot.height() && blackRow(y)) ++y;
    const int barTop = y;
    while (y < shot.height() && !blackRow(y)) ++y;
    if (barTop >= shot.height() || y >= shot.height()) return {-1, -1};
    int left = 0;
    while (left < shot.width() && (shot.pixel(left, barTop + 1) & 0xFFFFFF) == 0) ++left;
    return {left, y};
}

}  // namespace biostest
