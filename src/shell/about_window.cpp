#include "shell/about_window.h"

#include <QPainter>

namespace shell {

QImage ProgramIcon() {
    // A small monitor showing a boot logo block: red frame, a lit cell, a stand.
    QImage icon(32, 31, QImage::Format_RGB32);
    icon.fill(Qt::black);
    QPainter p(&icon);
    p.setPen(QColor(255, 0, 0));
    p.drawRect(2, 2, 27, 20);
    p.fillRect(5, 5, 10, 8, QColor(255, 0, 0));
    p.fillRect(17, 5, 9, 3, QColor(255, 255, 255));
    p.fillRect(17, 10, 6, 3, QColor(128, 0, 0));
    p.fillRect(5, 16, 21, 3, QColor(0, 0, 128));
    p.drawLine(15, 23, 15, 26);
    p.drawLine(16, 23, 16, 26);
    p.drawLine(8, 27, 23, 27);
    return icon;
}

AboutWindow::AboutWindow(Program&) {
    setObjectName("About");
    SetCaption("About");
    SetWindowSize(200, 265);
    SetMoveMode(look::MoveMode::None);

    FlatTabControl1 = new look::FlatPanel(this);
    FlatTabControl1->setObjectName("FlatTabControl1");
    look::SetBounds(FlatTabControl1, 4, 20, 192, 52);

    Image2 = new look::ImageBox(FlatTabControl1, 157, 4, 32, 31);
    Image2->setObjectName("Image2");
    Image2->SetPicture(ProgramIcon());

    Label1 = new look::Label(FlatTabControl1, "QTR Quintrel 1.1.0.1", 6, 5);
    Label1->setObjectName("Label1");
    Label4 = new look::Label(FlatTabControl1, "Made by the", 6, 20);
    Label4->setObjectName("Label4");
    Label5 = new look::Label(FlatTabControl1, "Quintrel developers", 6, 34);
    Label5->setObjectName("Label5");

    Label2 = new look::Label(this, "Help and questions:\nthe help pages\nbeside the program", 35, 72);
    Label2->setObjectName("Label2");
    Label2->SetCentred(true);
    Label3 = new look::Label(this, "Credits:\nQt 6\nGoogleTest\nDebian", 58, 120);
    Label3->setObjectName("Label3");
    Label3->SetCentred(true);

    FlatButton1 = new look::FlatButton(this, "OK", 62, 234, 75, 25);
    FlatButton1->setObjectName("FlatButton1");
    FlatButton1->OnClick([this] { FlatButton1Click(); });
}

void AboutWindow::FormCreate() {
    Centre();
    SetRegion({{0, 14}, {13, 14}, {26, 0}, {84, 0}, {97, 14}, {width(), 14}, {width(), height()},
               {0, height()}});
}

void AboutWindow::FlatButton1Click() { Close(); }

}  // namespace shell
