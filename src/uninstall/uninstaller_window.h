// SPDX-License-Identifier: GPL-3.0-or-later
// The uninstaller window: removes the shortcuts, the logo file types, the settings and the
// uninstall entry that the setup's finish registered, and names the program folder, which it
// leaves in place, for the user to delete.
#pragma once

#include <string>
#include <vector>

#include "look/flat_controls.h"
#include "look/form.h"
#include "look/image_box.h"
#include "shell/window_links.h"

namespace shell {
struct Program;
}

namespace uninstall {

class UninstallWindow : public look::Form {
    Q_OBJECT
public:
    explicit UninstallWindow(shell::Program& program);

    // Offered to the main window's uninstall button.
    shell::WindowLinks Offers() { return {.uninstaller = this}; }

    look::ImageBox* backgroundImage;
    look::FlatTextBox* messageMemo;
    look::FlatButton* uninstallButton;
    look::FlatButton* cancelButton;

    bool uninstalled = false;

    // The removal, or once it has run, the end of the program.
    void Uninstall();
    // Closes the window; the program ends with it only when it is the main window.
    void Cancel();

    // The language table's 6 lines.
    const std::vector<std::string>& Texts() const { return texts_; }

protected:
    void FormCreate() override;
    void FormShow() override;

private:
    void RemoveRegistrations();
    void ApplyLanguage();

    shell::Program& program_;
    std::vector<std::string> texts_;
    std::string loadedLanguage_;  // the language of texts_
};

}  // namespace uninstall
