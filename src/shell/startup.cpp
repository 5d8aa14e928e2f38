// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/startup.h"

#include <stdexcept>

#include "desktop/paths.h"
#include "desktop/user_program_folder.h"
#include "logo/format_sink.h"
#include "shell/about_window.h"
#include "shell/message_window.h"
#include "shell/program_state.h"
#include "shell/safety_table.h"
#include "version.h"

namespace shell {

// Carries the program from its arguments to the running event loop. RunProgram stores the
// arguments, sets up the program folder, reads the settings and gets a plan from DecideStart;
// MakeWindows then looks up a factory for each kind, creates the form and joins its entry points
// to the shared links. Exceptions on the way end in a message, and the return value is 0 either
// way.
const WindowFactory& WindowFactories::For(WindowKind kind) const {
    switch (kind) {
        case WindowKind::Wizard:
            return wizard;
        case WindowKind::Messages:
            return messages;
        case WindowKind::About:
            return about;
        case WindowKind::Main:
            return main;
        case WindowKind::Editor:
            return editor;
        case WindowKind::Drawing:
            return drawing;
        case WindowKind::Preview:
            return preview;
        case WindowKind::Uninstaller:
            return uninstaller;
    }
    throw std::logic_error("unknown window kind");
}

// Fills in two factories only; the others stay empty, and MakeWindows passes over those kinds
// unless the caller sets them.
WindowFactories ShellWindowFactories() {
    WindowFactories f;
    f.messages = [](Program& p) { return Made(new MessageWindow(p)); };
    f.about = [](Program& p) { return Made(new AboutWindow(p)); };
    return f;
}

std::vector<look::Form*> MakeWindows(look::Application& app, Program& program, const StartPlan& plan,
                                     const WindowFactories& factories) {
    std::vector<look::Form*> made;
    for (WindowKind kind : plan.windows) {
        const WindowFactory& factory = factories.For(kind);
        if (!factory) continue;
        const MadeWindow window = factory(program);
        // A factory may also return no form. A skipped kind leaves no gap: the next window that is
        // made takes its place in the order.
        if (!window.form) continue;
        app.CreateForm(window.form);
        // Joined after CreateForm, so a window's own FormCreate finds the links of earlier windows
        // but not yet its own.
        JoinWindow(program.links, window);
        made.push_back(window.form);
    }
    return made;
}

int RunProgram(int argc, char** argv, const WindowFactories& factories) {
    // The state and the links outlive the application, whose windows refer to them.
    ProgramState state;
    WindowLinks links;
    Program program{state, links};
    try {
        desktop::SetArguments(argc, argv);
        desktop::UseUserProgramFolderWhereNeeded(quintrel::kVersion);
        // Arguments count from 1, so the last index is included.
        for (int i = 1; i <= desktop::ArgumentCount(); ++i) state.arguments.push_back(desktop::Argument(i));

        CheckSettingsFile();
        const Settings settings = ReadSettings();
        if (settings.hasLang) state.langCode = settings.lang;
        // Every window that fits a picture for this BIOS needs the format from the start, the
        // editor of file mode too, before any main window is shown.
        if (settings.hasEpa) state.epaKind = settings.epa;
        const StartPlan plan = DecideStart(settings, state.FirstArg());

        // Local to the try block, so the application and its windows are gone before a handler
        // below runs, and before `links` and `state` end.
        look::Application app;
        MakeWindows(app, program, plan, factories);
        // Without a main form, as when each planned kind was skipped, the event loop is not
        // entered and the program ends.
        if (app.MainForm()) app.Run();
    } catch (const desktop::ProgramFolderError& error) {
        // Told in the language the settings name, from the installed tables.
        std::string lang = state.langCode;
        // The folder error can come before the settings were read, when state.langCode does not
        // hold the user's choice yet. A failure here is swallowed so that the folder error itself
        // still gets shown.
        try {
            if (const Settings settings = ReadSettings(); settings.hasLang) lang = settings.lang;
        } catch (...) {}
        const std::string text = ProgramFolderErrorText(lang, error);
        look::Application::ShowException(std::runtime_error(text.empty() ? error.what() : text));
    } catch (const std::exception& error) {
        look::Application::ShowException(error);
    } catch (...) {
        look::Application::ShowException(std::runtime_error("Unknown error"));
    }
    return 0;
}

}  // namespace shell
