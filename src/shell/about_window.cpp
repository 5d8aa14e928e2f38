// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/about_window.h"

#include <QPainter>

#include "version.h"

namespace shell {

QImage ProgramIcon() {
    // A small monitor showing a boot logo block: red frame, a lit cell, a stand.
    QImage icon(32, 31, QImage::Format_RGB32);
    icon.fill(Qt::black);
    QPainter p(&icon);
    p.setPen(QColor(255, 0, 0));
    // A one-pixel pen draws the right and bottom edges at x 29 and y 22, so the stand can begin at
    // y 23.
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
    setObjectName("aboutWindow");
    SetCaption("About");
    SetWindowSize(200, 265);
    SetMoveMode(look::MoveMode::None);

    namePanel = new look::FlatPanel(this);
    namePanel->setObjectName("namePanel");
    look::SetBounds(namePanel, 4, 20, 192, 52);

    iconImage = new look::ImageBox(namePanel, 157, 4, 32, 31);
    iconImage->setObjectName("iconImage");
    iconImage->SetPicture(ProgramIcon());

    nameLabel = new look::Label(namePanel, QString("QTR Quintrel ") + quintrel::kVersion, 6, 5);
    nameLabel->setObjectName("nameLabel");
    madeByLabel = new look::Label(namePanel, "Made by the", 6, 20);
    madeByLabel->setObjectName("madeByLabel");
    makerLabel = new look::Label(namePanel, "Quintrel developers", 6, 34);
    makerLabel->setObjectName("makerLabel");

    helpLabel = new look::Label(this, "Help and questions:\nthe help pages\nbeside the program", 35, 72);
    helpLabel->setObjectName("helpLabel");
    helpLabel->SetCentred(true);
    creditsLabel = new look::Label(this, "Credits:\nQt 6\nGoogleTest\nDebian", 58, 120);
    creditsLabel->setObjectName("creditsLabel");
    creditsLabel->SetCentred(true);

    okButton = new look::FlatButton(this, "OK", 62, 234, 75, 25);
    okButton->setObjectName("okButton");
    okButton->OnClick([this] { Dismiss(); });
}

void AboutWindow::FormCreate() {
    Centre();
    SetRegion({{0, 14}, {13, 14}, {26, 0}, {84, 0}, {97, 14}, {width(), 14}, {width(), height()}, {0, height()}});
}

void AboutWindow::Dismiss() { Close(); }

}  // namespace shell
