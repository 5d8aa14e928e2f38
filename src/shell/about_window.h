// SPDX-License-Identifier: GPL-3.0-or-later
// The About window: the program's name, version and maker; shown non-modally,
// one window however often it is shown.
#pragma once

#include <QImage>

#include "look/flat_controls.h"
#include "look/form.h"
#include "look/image_box.h"
#include "shell/window_links.h"

namespace shell {

// The program's icon, 32×31, drawn by the program.
QImage ProgramIcon();

class AboutWindow : public look::Form {
    Q_OBJECT
public:
    explicit AboutWindow(Program& program);

    WindowLinks Offers() { return {.about = this}; }

    void Dismiss();

    look::FlatPanel* namePanel;
    look::ImageBox* iconImage;
    look::Label* nameLabel;
    look::Label* madeByLabel;
    look::Label* makerLabel;
    look::Label* helpLabel;
    look::Label* creditsLabel;
    look::FlatButton* okButton;

protected:
    void FormCreate() override;
};

}  // namespace shell
