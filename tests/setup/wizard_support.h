// SPDX-License-Identifier: GPL-3.0-or-later
// A wizard on real parts: a temporary program folder holding the shipped toolset (boot.bat is
// the real script), a temporary drive A:, registry and home; the restart is recorded.
#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QThread>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/process.h"
#include "desktop/system_info.h"
#include "look/application.h"
#include "look/flat_controls.h"
#include "setup/wizard_table.h"
#include "setup/wizard_window.h"
#include "shell/message_window.h"
#include "shell/program_state.h"
#include "shell/window_links.h"
#include "support/joined_window.h"
#include "support/message_answerer.h"
#include "support/temp_env.h"

namespace wizardtest {

// Reads the whole file byte for byte. A file that cannot be opened gives an empty string, the same
// as an empty file, so a test of presence needs OnFloppy or exists.
inline std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A press and release of the left button in the middle of the widget, as the pointer gives
// them; nothing happens for a widget that the user could not reach.
inline bool Click(QWidget* widget) {
    // The false lets a test assert that a control is reachable, and also that it is not, as with
    // Next while a floppy is made.
    if (!widget->isVisible() || !widget->isEnabled()) return false;
    const QPointF at = QRectF(widget->rect()).center();
    const QPointF global = widget->mapToGlobal(at);
    // The last but one argument is the state of the buttons after the event: left is down after
    // the press, none after the release.
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    // sendEvent runs the handlers before it returns, so a modal message opened by the click is
    // already closed again when Click returns. The events queued meanwhile are handled after that.
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
    QCoreApplication::processEvents();
    return true;
}

// Opens the list's drop-down and clicks the entry, as the user picks it.
inline bool Pick(QComboBox* list, int index) {
    if (!list->isVisible() || !list->isEnabled()) return false;
    list->showPopup();
    // The drop-down must be shown and laid out before the entry's rectangle is asked for.
    QCoreApplication::processEvents();
    QAbstractItemView* view = list->view();
    const QPoint at = view->visualRect(list->model()->index(index, 0)).center();
    const QPoint global = view->viewport()->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    // Item views take their mouse events through the viewport, and visualRect is in its
    // coordinates.
    QApplication::sendEvent(view->viewport(), &press);
    QApplication::sendEvent(view->viewport(), &release);
    QCoreApplication::processEvents();
    return true;
}

// Lets events run until the condition holds or the time is up.
inline bool WaitFor(const std::function<bool()>& done, int ms = 5000) {
    QElapsedTimer clock;
    clock.start();
    // The condition is asked before the clock, so one that already holds returns true without
    // running an event. The short sleep keeps the loop from taking the whole processor.
    while (!done()) {
        if (clock.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return true;
}

inline std::vector<std::string> Lines(const look::FlatTextBox* memo) {
    std::vector<std::string> lines;
    for (const QString& line : memo->Lines()) lines.push_back(line.toStdString());
    return lines;
}

// A table whose line n is prefix + n, so that every screen shows which lines it uses.
inline std::string MarkerTable(const std::string& prefix) {
    std::string text;
    for (int n = 1; n <= setup::kWizardTableLines; ++n) text += prefix + std::to_string(n) + "\n";
    return text;
}

// The members are made in the order of their declaration, before the constructor's body, so the
// folders and variables are in place when the body fills them. They go in the reverse order, after
// the destructor's body.
struct Surroundings {
    Surroundings() {
        // The toolset is a copy, so tests may rename or replace boot.bat without touching the
        // source folder.
        std::filesystem::copy(std::string(QUINTREL_SOURCE_DIR) + "/dist/dos", program.File("dos"),
                              std::filesystem::copy_options::recursive);
        const std::string image = std::string(QUINTREL_PROGRAM_DIR) + "/dos/image.img";
        // The floppy image comes from the built program and is copied only where the build has
        // made it.
        if (std::filesystem::exists(image)) std::filesystem::copy_file(image, program.File("dos/image.img"));
        program.Write("lang/config.eng.lang", MarkerTable("E"));
        program.Write("lang/config.pl.lang", MarkerTable("P"));
        // The doubled dot is the name for an empty language code, the table a first run reads at
        // its creation.
        program.Write("lang/config..lang", MarkerTable("C"));
        program.Write("lang/messages.eng.lang", "");
        std::string library;
        // Seventeen lines are enough to reach L17, the line for a recognised BIOS.
        for (int n = 1; n <= 17; ++n) library += "L" + std::to_string(n) + "\n";
        program.Write("lang/library.eng.lang", library);
        // The handler refers to this object, so the destructor must take it out. Returning true
        // reports the restart as accepted while the machine keeps running.
        desktop::SetRestartHandler([this](const std::vector<std::string>& words) {
            restarts.push_back(words);
            return true;
        });
        // In family 2000 the identification comes from the firmware files written next; in 98 it
        // would come from the BIOS memory text.
        desktop::SetWindowsFamily(2000);
        SetFirmware("Award Modular BIOS v6.00PG");
    }
    ~Surroundings() {
        desktop::SetRestartHandler({});
        desktop::ResetSystemInfo();
        // Making a floppy moves the working directory into the temporary dos folder, so the old
        // one is restored before that folder is removed.
        std::filesystem::current_path(cwd);
    }
    void SetFirmware(const std::string& bios) {
        firmware.Write("bios_vendor", bios + "\n");
        // The version stays blank, so the identification is the vendor text alone.
        firmware.Write("bios_version", "\n");
    }
    void Floppy(const std::string& name, const std::string& bytes) const {
        std::ofstream(drive.File(name), std::ios::binary) << bytes;
    }
    std::string FloppyFile(const std::string& name) const { return Slurp(drive.File(name)); }
    bool OnFloppy(const std::string& name) const { return std::filesystem::exists(drive.File(name)); }
    std::string Setting(const std::string& name) const {
        desktop::Registry reg;
        if (!reg.OpenKey("Software\\QTR", false)) return "<no key>";
        return reg.ValueExists(name) ? reg.ReadString(name) : "<none>";
    }

    // Declared first, so it is taken before anything else here can change the directory.
    std::filesystem::path cwd = std::filesystem::current_path();
    testsupport::TempDir home;
    // The variables take their paths from home, so home has to be declared before them.
    testsupport::TempEnv homeEnv{"HOME", home.path().c_str()};
    testsupport::TempEnv dataEnv{"XDG_DATA_HOME", (home.path() + "/data").c_str()};
    testsupport::TempEnv configEnv{"XDG_CONFIG_HOME", (home.path() + "/config").c_str()};
    testsupport::TempEnv desktopEnv{"XDG_DESKTOP_DIR", (home.path() + "/Desktop").c_str()};
    testsupport::TempDir firmware;
    testsupport::TempEnv firmwareEnv{"QUINTREL_FIRMWARE_DIR", firmware.path().c_str()};
    testsupport::TempProgramFolder program{false};
    testsupport::TempDriveA drive;
    testsupport::TempRegistry registry;
    std::vector<std::vector<std::string>> restarts;
};

// The windows of the wizard's two modes: the wizard first (the main form), then the message
// window.
struct WizardRun {
    explicit WizardRun(const std::string& langCode = "") {
        // The code has to be set before the wizard is made, because its constructor already reads
        // the table named after it.
        state.langCode = langCode;
        wizard = app.MakeForm<setup::SetupWizard>(program);
        messageWindow = testsupport::MakeJoined<shell::MessageWindow>(app, program);
        wizard->show();
        QCoreApplication::processEvents();
    }
    // Both are asked: the application has been told to end and the window is really gone.
    bool Ended() const { return app.Terminated() && !wizard->isVisible(); }

    shell::ProgramState state;
    shell::WindowLinks links;
    // Program refers to state and links, so both are declared before it. The application comes
    // after the three and is destroyed before them.
    shell::Program program{state, links};
    look::Application app;
    setup::SetupWizard* wizard = nullptr;
    shell::MessageWindow* messageWindow = nullptr;
};

}  // namespace wizardtest
