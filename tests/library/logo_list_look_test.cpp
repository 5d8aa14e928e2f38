// SPDX-License-Identifier: GPL-3.0-or-later
// How the logo list draws its entries and its scroll bar, seen on the real window.
#include <QScrollBar>

#include <algorithm>
#include <set>

#include "library_fixture.h"

namespace {

using namespace librarytest;

TEST_F(LibraryTest, SelectedThumbnailKeepsItsColoursAndIsFramedAndCaptioned) {
    Folder("Alpha");
    Put("Alpha/a.epa", Epa1Bytes(15));  // white, with a white band
    Put("Alpha/b.epa", Epa1Bytes(15));
    auto& w = Open();
    ASSERT_EQ(state.selectedLogoFile, "a.epa");
    QListWidgetItem* selected = LogoItem("a.epa");
    QListWidgetItem* other = LogoItem("b.epa");
    ASSERT_TRUE(selected->isSelected());
    const QImage shot = w.logoList->viewport()->grab().toImage();
    const QRect at = w.logoList->visualItemRect(selected);
    const QRect otherAt = w.logoList->visualItemRect(other);
    // The picture's middle: white on both, the selected one not tinted.
    const QPoint middle(at.center().x(), at.top() + 40);
    EXPECT_EQ(shot.pixel(middle), qRgb(255, 255, 255));
    EXPECT_EQ(shot.pixel(otherAt.center().x(), otherAt.top() + 40), qRgb(255, 255, 255));
    // Along a row through the picture: a red frame just outside it on the selected entry only.
    auto redAcross = [&](const QRect& entry) {
        int red = 0;
        for (int x = entry.left(); x <= entry.right(); ++x) red += shot.pixel(x, entry.top() + 40) == qRgb(255, 0, 0);
        return red;
    };
    EXPECT_GE(redAcross(at), 2);
    EXPECT_EQ(redAcross(otherAt), 0);
    // The caption: white on navy when selected, red on black otherwise.
    auto captionColours = [&](const QRect& entry) {
        std::set<QRgb> colours;
        for (int y = entry.top() + 128; y <= entry.bottom(); ++y)
            for (int x = entry.left(); x <= entry.right(); ++x) colours.insert(shot.pixel(x, y));
        return colours;
    };
    EXPECT_TRUE(captionColours(at).count(qRgb(0, 0, 128)));
    EXPECT_FALSE(captionColours(otherAt).count(qRgb(0, 0, 128)));
    const auto plain = captionColours(otherAt);
    EXPECT_TRUE(std::any_of(plain.begin(), plain.end(), [](QRgb c) { return qRed(c) > 128 && qGreen(c) == 0; }));
}

TEST_F(LibraryTest, LogoListScrollBarIsBlackAndRed) {
    Folder("Alpha");
    for (int i = 0; i < 12; ++i) Put("Alpha/logo" + std::to_string(i) + ".epa", Epa1Bytes(i % 16));
    auto& w = Open();
    QScrollBar* bar = w.logoList->verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    const QImage shot = bar->grab().toImage();
    int reds = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QRgb pixel = shot.pixel(x, y);
            // Nothing but black and shades of red: no light default grey.
            EXPECT_EQ(qGreen(pixel), 0) << x << "," << y;
            EXPECT_EQ(qBlue(pixel), 0) << x << "," << y;
            reds += qRed(pixel) > 0;
            if (qGreen(pixel) != 0 || qBlue(pixel) != 0) return;
        }
    EXPECT_GT(reds, shot.height());  // frame, handle and arrows
}

}  // namespace
