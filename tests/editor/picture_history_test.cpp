// SPDX-License-Identifier: GPL-3.0-or-later
// The document's history on its own: what a step keeps, how far back it goes, the saved state
// and the file each state belongs to.
#include "editor/picture_history.h"

#include <gtest/gtest.h>

#include "editor/tools.h"

namespace {

using editor::PictureHistory;

QImage Dot(QImage picture, int x, int y, QRgb color) {
    picture.setPixel(x, y, color);
    return picture;
}

TEST(PictureHistory, AStepKeepsOnlyWhatItChanged) {
    PictureHistory history;
    const QImage white = editor::BlankPicture(0xFFFFFFFF);
    history.Reset(white);
    EXPECT_FALSE(history.Record(white, 0));  // no change, no step
    const QImage one = Dot(Dot(white, 10, 20, 0xFF000000), 12, 21, 0xFF000000);
    ASSERT_TRUE(history.Record(one, 0));
    EXPECT_LE(history.Bytes(), 2u * 3 * 2 * 4 + 1024);  // a 3x2 rectangle before and after
    EXPECT_EQ(editor::ChangedArea(white, one), QRect(10, 20, 3, 2));

    EXPECT_EQ(history.Undo(), white);
    EXPECT_EQ(history.Redo(), one);
    // A change made to the caller's image later does not reach the history.
    QImage mine = Dot(one, 0, 0, 0xFFFF0000);
    history.Record(mine, 0);
    mine.setPixel(1, 1, 0xFF00FF00);
    EXPECT_EQ(history.Undo(), one);
    EXPECT_EQ(history.Redo().pixel(1, 1), 0xFFFFFFFFu);
}

// The palette belongs to the document: a step back or forward brings the one of its state,
// and a new palette on the same picture is a step of its own.
TEST(PictureHistory, EachStateKeepsItsPalette) {
    PictureHistory history;
    const QImage white = editor::BlankPicture(0xFFFFFFFF);
    history.Reset(white);
    logo::Epa2Palette own = logo::kCodeColors;
    own[3] = logo::MakeRgb(12, 34, 56);
    ASSERT_TRUE(history.Record(white, 1, own));
    ASSERT_TRUE(history.Record(Dot(white, 1, 1, 0xFF000000), 1));  // drawing keeps it
    EXPECT_EQ(history.Palette(), own);
    ASSERT_TRUE(history.Record(white, 2, logo::kCodeColors));
    EXPECT_EQ(history.Undo(), Dot(white, 1, 1, 0xFF000000));
    EXPECT_EQ(history.Palette(), own);
    history.Undo();
    EXPECT_EQ(history.Palette(), own);
    history.Undo();
    EXPECT_EQ(history.Palette(), logo::kCodeColors);
    history.Redo();
    EXPECT_EQ(history.Palette(), own);
    history.Reset(white);
    EXPECT_EQ(history.Palette(), logo::kCodeColors);
}

TEST(PictureHistory, WholePicturesAndNoneAreStepsToo) {
    PictureHistory history;
    history.Reset(QImage());
    const QImage white = editor::BlankPicture(0xFFFFFFFF), red = editor::BlankPicture(0xFFFF0000);
    history.Record(white, 1);
    history.Record(red, 2);
    history.Record(QImage(), 0);
    EXPECT_TRUE(history.Current().isNull());
    EXPECT_EQ(history.Undo(), red);
    EXPECT_EQ(history.Document(), 2);
    EXPECT_EQ(history.Undo(), white);
    EXPECT_EQ(history.Document(), 1);
    EXPECT_TRUE(history.Undo().isNull());
    EXPECT_EQ(history.Document(), 0);
    EXPECT_FALSE(history.CanUndo());
    // Whole pictures shared between steps are held once.
    PictureHistory many;
    many.Reset(white);
    for (int i = 0; i < 10; ++i) many.Record(editor::BlankPicture(editor::IndexToColor(i)), i);
    EXPECT_LT(many.Bytes(), 12u * static_cast<std::size_t>(white.sizeInBytes()));
}

TEST(PictureHistory, KeepsAHundredStepsAndKnowsTheSavedOne) {
    PictureHistory history;
    QImage picture = editor::BlankPicture(0xFFFFFFFF);
    history.Reset(picture);
    EXPECT_FALSE(history.Changed());
    for (int i = 0; i < 150; ++i) history.Record(picture = Dot(picture, i % 136, i / 136, 0xFF000000), 0);
    EXPECT_EQ(history.UndoSteps(), editor::kPictureHistorySteps);
    EXPECT_TRUE(history.Changed());
    history.MarkSaved();
    EXPECT_FALSE(history.Changed());
    history.Undo();
    EXPECT_TRUE(history.Changed());
    history.Redo();
    EXPECT_FALSE(history.Changed());
    // A new step after an undo drops the redo; the saved state can then not come back.
    history.Undo();
    history.Record(Dot(history.Current(), 100, 100, 0xFF0000FF), 0);
    EXPECT_FALSE(history.CanRedo());
    EXPECT_TRUE(history.Changed());
    while (history.CanUndo()) history.Undo();
    EXPECT_EQ(history.Current().pixel(49, 0), 0xFF000000u);  // the oldest steps are gone
}

}  // namespace
