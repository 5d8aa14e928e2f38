// SPDX-License-Identifier: GPL-3.0-or-later
// The windows carry the program's class, desktop id and icon.
#include "shell/program_identity.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QWidget>

#include "desktop/paths.h"
#include "support/files.h"

TEST(ProgramIdentity, IconComesFromTheInstalledFiles) {
    const QIcon icon = shell::ProgramWindowIcon(QUINTREL_PROGRAM_DIR "/");
    ASSERT_FALSE(icon.isNull());
    EXPECT_TRUE(icon.availableSizes().contains(QSize(128, 128)));
    EXPECT_EQ(icon.pixmap(128).toImage().pixelColor(0, 0).alpha(), 0);

    // A folder without the icon falls back to the icon theme's (where there is one).
    testsupport::TempDir empty;
    const QIcon theme = shell::ProgramWindowIcon(empty.path() + "/");
    EXPECT_TRUE(theme.isNull() || theme.name() == "quintrel");
}

TEST(ProgramIdentity, NamesTheApplicationAndIconsItsWindows) {
    const QString name = QCoreApplication::applicationName();
    desktop::SetProgramFile(QUINTREL_PROGRAM_DIR "/quintrel");
    shell::NameTheProgram();
    EXPECT_EQ(QCoreApplication::applicationName(), "quintrel");
    EXPECT_EQ(QGuiApplication::desktopFileName(), "io.github.quintrel.Quintrel");
    QWidget window;
    EXPECT_FALSE(window.windowIcon().isNull());
    EXPECT_TRUE(window.windowIcon().availableSizes().contains(QSize(128, 128)));
    QCoreApplication::setApplicationName(name);
    QGuiApplication::setWindowIcon(QIcon());
    desktop::SetProgramFile("");
}
