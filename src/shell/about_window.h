// The About window (form "About"): the program's name, version and maker; shown non-modally,
// one window however often it is shown.
#pragma once

#include <QImage>

#include "platform/flat_controls.h"
#include "platform/form.h"
#include "platform/image_box.h"
#include "shell/window_links.h"

namespace shell {

// The program's icon, 32×31, drawn by the program.
QImage ProgramIcon();

class TAbout : public platform::Form {
    Q_OBJECT
public:
    explicit TAbout(Program& program);

    WindowLinks Offers() { return {.about = this}; }

    void FlatButton1Click();

    platform::FlatTabControl* FlatTabControl1;
    platform::ImageBox* Image2;
    platform::Label* Label1;
    platform::Label* Label4;
    platform::Label* Label5;
    platform::Label* Label2;
    platform::Label* Label3;
    platform::FlatButton* FlatButton1;

protected:
    void FormCreate() override;
};

}  // namespace shell
