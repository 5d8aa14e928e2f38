// The About window (form "About"): the program's name, version and maker; shown non-modally,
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

    void FlatButton1Click();

    look::FlatPanel* FlatTabControl1;
    look::ImageBox* Image2;
    look::Label* Label1;
    look::Label* Label4;
    look::Label* Label5;
    look::Label* Label2;
    look::Label* Label3;
    look::FlatButton* FlatButton1;

protected:
    void FormCreate() override;
};

}  // namespace shell
