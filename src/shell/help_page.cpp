// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/help_page.h"

#include <QString>
#include <QUrl>

#include "desktop/paths.h"

namespace shell {

std::string HelpPageAddress(const std::string& langCode, HelpSection section) {
    const bool polish = langCode == "pl";
    const std::string page = desktop::ProgramFolder() + "index" + (polish ? "pl" : "eng") + ".html";
    QUrl address = QUrl::fromLocalFile(QString::fromStdString(page));
    // Each page names its parts in its own language.
    switch (section) {
        case HelpSection::Whole:
            break;
        case HelpSection::MainWindow:
            address.setFragment(polish ? "okno" : "main");
            break;
        case HelpSection::Editor:
            address.setFragment(polish ? "edytor" : "editor");
            break;
        case HelpSection::Drawing:
            address.setFragment(polish ? "rysunek" : "drawing");
            break;
    }
    return address.toString(QUrl::FullyEncoded).toStdString();
}

}  // namespace shell
