// SPDX-License-Identifier: GPL-3.0-or-later
// dist/quintrel.png is the icon of the desktop entries and the windows: the About window's
// program icon, made square and enlarged without smoothing, on a transparent ground. It and the
// icon theme's sizes are rendered from dist/quintrel.svg by tools/render_icon.py.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <algorithm>

#include "shell/about_window.h"

namespace {

constexpr int kScale = 4;

QImage ShippedIcon() {
    const QImage icon = shell::ProgramIcon();
    const int side = std::max(icon.width(), icon.height());
    QImage square(side, side, QImage::Format_RGB32);
    square.fill(Qt::black);
    QPainter(&square).drawImage((side - icon.width()) / 2, 0, icon);
    return square.scaled(side * kScale, side * kScale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

}  // namespace

TEST(ProgramIcon, ShippedIconIsTheProgramsOwn) {
    const QString path = QStringLiteral(QUINTREL_SOURCE_DIR "/dist/quintrel.png");
    const QImage expected = ShippedIcon();
    QImage shipped(path);
    ASSERT_FALSE(shipped.isNull()) << path.toStdString();
    EXPECT_EQ(shipped.size(), QSize(128, 128));
    // On black it is the program icon; around the monitor there is nothing.
    QImage onBlack(shipped.size(), QImage::Format_RGB32);
    onBlack.fill(Qt::black);
    QPainter(&onBlack).drawImage(0, 0, shipped);
    EXPECT_EQ(onBlack, expected);
    EXPECT_EQ(shipped.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(shipped.pixelColor(4, 120).alpha(), 0);
    EXPECT_EQ(shipped.pixelColor(64, 58), QColor(Qt::black));  // the screen stays black
}

TEST(ProgramIcon, ThemeSizesAreTransparentAroundTheMonitor) {
    for (int size : {16, 32, 48, 64, 256}) {
        const QImage icon(QStringLiteral(QUINTREL_SOURCE_DIR "/packaging/icons/quintrel-%1.png").arg(size));
        ASSERT_EQ(icon.size(), QSize(size, size)) << size;
        EXPECT_EQ(icon.pixelColor(0, 0).alpha(), 0) << size;
        EXPECT_EQ(icon.pixelColor(size - 1, size - 1).alpha(), 0) << size;
        EXPECT_EQ(icon.pixelColor(size / 4, size / 2).alpha(), 255) << size;  // inside the screen
    }
}
