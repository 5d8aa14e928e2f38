// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/program_identity.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>

#include "desktop/paths.h"
#include "desktop/user_program_folder.h"
#include "shell/desktop_entry_keys.h"
#include "shell/registrations.h"

namespace shell {

QIcon ProgramWindowIcon(const std::string& folder) {
    QIcon icon;
    const QString base = QString::fromStdString(folder) + QStringLiteral("quintrel");
    if (QFileInfo::exists(base + ".png")) icon.addFile(base + ".png");
    if (QFileInfo::exists(base + ".svg") && QImageReader::supportedImageFormats().contains("svg"))
        icon.addFile(base + ".svg");
    return icon.isNull() ? QIcon::fromTheme(QString::fromLatin1(kThemeIcon)) : icon;
}

void NameTheProgram() {
    // The class is the application's name, whatever the executable was started as.
    QCoreApplication::setApplicationName(QString::fromLatin1(kWindowClass));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopId));
    QGuiApplication::setWindowIcon(ProgramWindowIcon(desktop::InstalledFilesFolder(desktop::ExecutableFolder())));
}

}  // namespace shell
