// SPDX-License-Identifier: GPL-3.0-or-later
// dist/quintrel.png is the icon of the desktop entries: the About window's program icon, made
// square and enlarged without smoothing. Run with QUINTREL_WRITE_ICON=1 to write it again
// after the program icon has changed.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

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
    if (const char* write = std::getenv("QUINTREL_WRITE_ICON"); write && *write) {
        ASSERT_TRUE(expected.save(path, "PNG"));
    }
    QImage shipped(path);
    ASSERT_FALSE(shipped.isNull()) << path.toStdString();
    EXPECT_EQ(shipped.size(), QSize(128, 128));
    EXPECT_EQ(shipped.convertToFormat(QImage::Format_RGB32), expected);
}
