// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/tools.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

using namespace editor;

namespace {

// The seed fixes the whole picture, so a failing test can be repeated. Each pixel takes one of the
// 16 table colours, which lets tests compare and replace colours by index.
QImage RandomPicture(quint32 seed) {
    QImage image = BlankPicture(0);
    QRandomGenerator rng(seed);
    for (int y = 0; y < kNormalHeight; ++y)
        for (int x = 0; x < kNormalWidth; ++x) image.setPixel(x, y, IndexToColor(rng.bounded(16)));
    return image;
}

int CountColor(const QImage& image, QRgb color, QRect area) {
    int n = 0;
    // QRect's bottom() and right() are the last row and column inside the area, hence <=. The area
    // must lie within the image, because pixel() is called without a bounds check. The OR sets
    // full alpha, so a caller may pass plain 0 for black.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) n += (image.pixel(x, y) == (color | 0xFF000000u));
    return n;
}

}  // namespace

TEST(Snap, NearestMultipleOfThree) {
    // The negative cases rule out truncating division: (-2 + 1) / 3 * 3 would give 0 instead of
    // -3. The result can also leave the picture, as 407 becomes 408, one past the last zoomed
    // column.
    const std::pair<int, int> cases[] = {{0, 0},  {1, 0},   {2, 3},   {3, 3},     {4, 3},    {5, 6},
                                         {-1, 0}, {-2, -3}, {-3, -3}, {406, 405}, {407, 408}};
    for (auto [in, out] : cases) EXPECT_EQ(Snap(in), out) << in;
}

TEST(ColorTable, GreyBeforeSilverAndPickerRoundTrip) {
    EXPECT_EQ(IndexToColor(7), qRgb(128, 128, 128));
    EXPECT_EQ(IndexToColor(8), qRgb(192, 192, 192));
    EXPECT_EQ(IndexToColor(6), qRgb(0, 128, 128));
    EXPECT_EQ(IndexToColor(1), qRgb(128, 0, 0));
    EXPECT_EQ(IndexToColor(4), qRgb(0, 0, 128));
    // This also shows that the 16 colours are distinct, since a repeated colour would come back
    // with a single index for both places.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(ColorToIndex(IndexToColor(i)), i);
    // The lookup is exact, not nearest: a colour that is not in the table gives 0, however close
    // it is to an entry.
    EXPECT_EQ(ColorToIndex(qRgb(254, 0, 0)), 0);
    EXPECT_EQ(ColorToIndex(kTeal), 6);
    EXPECT_EQ(ColorToIndex(qRgba(255, 255, 255, 0)), 15);  // alpha does not count
}

TEST(Zoom, RoundTripKeepsThePicture) {
    const QImage normal = RandomPicture(7);
    const QImage zoomed = ZoomInCopy(normal);
    ASSERT_EQ(zoomed.size(), QSize(408, 378));
    // Columns 0, 1 and 2 all read source column 0, while 407 / 3 = 135 and 377 / 3 = 125 reach the
    // last source column and row.
    for (int y : {0, 1, 2, 200, 377})
        for (int x : {0, 1, 2, 199, 407}) EXPECT_EQ(zoomed.pixel(x, y), normal.pixel(x / 3, y / 3));
    EXPECT_EQ(ZoomOutCopy(zoomed), normal);
}

TEST(Zoom, GridNeverReachesThePictureAndOnlyCentresCount) {
    const QImage normal = RandomPicture(11);
    QImage zoomed = ZoomInCopy(normal);
    // Grid lines fall on multiples of 24 and 42, so on the left column or top row of a 3x3 block.
    // ZoomOutCopy takes the centre, at offset 1, and so never sees them.
    DrawCellGrid(zoomed);
    EXPECT_EQ(zoomed.pixel(0, 100), kTeal);
    EXPECT_EQ(zoomed.pixel(24, 100), kTeal);
    EXPECT_EQ(zoomed.pixel(200, 42), kTeal);
    EXPECT_EQ(zoomed.pixel(384, 377), kTeal);
    EXPECT_EQ(ZoomOutCopy(zoomed), normal);

    // A block changed only off its centre keeps its colour; a changed centre wins.
    zoomed = ZoomInCopy(normal);
    // The replacement must differ from pixel (10, 10), or the check that this pixel kept its
    // colour would prove nothing.
    const QRgb other = normal.pixel(10, 10) == IndexToColor(9) ? IndexToColor(10) : IndexToColor(9);
    zoomed.setPixel(30, 30, other);  // corner of block (10, 10)
    zoomed.setPixel(34, 34, other);  // centre of block (11, 11)
    const QImage back = ZoomOutCopy(zoomed);
    EXPECT_EQ(back.pixel(10, 10), normal.pixel(10, 10));
    EXPECT_EQ(back.pixel(11, 11), other);
}

TEST(Zoom, EmptyPictureZoomsToBlackAndComesBackFull) {
    const QImage zoomed = ZoomInCopy(QImage());
    ASSERT_EQ(zoomed.size(), QSize(408, 378));
    EXPECT_EQ(CountColor(zoomed, 0, zoomed.rect()), 408 * 378);
    EXPECT_EQ(ZoomOutCopy(QImage()).size(), QSize(136, 126));
}

TEST(Pencil, SnapsAndCoversWholeBlocks) {
    struct Case {
        int x, y, size;
        QRect want;
    };
    const Case cases[] = {
        {5, 4, 3, QRect(6, 3, 3, 3)},         {4, 5, 3, QRect(3, 6, 3, 3)},
        {0, 0, 6, QRect(0, 0, 6, 6)},         {10, 10, 12, QRect(9, 9, 12, 12)},
        {2, 2, 24, QRect(3, 3, 24, 24)},      {-2, -2, 6, QRect(0, 0, 3, 3)},  // (-3,-3)..(2,2) clipped
        {406, 376, 6, QRect(405, 375, 3, 3)},
    };
    for (const auto& c : cases) {
        QImage zoomed = ZoomInCopy(BlankPicture(0xFFFFFFFF));
        // The snapped point is the square's top left corner, not its middle: (10, 10) with size 12
        // covers 9 to 20 both ways. At 406 the start is 405, and a size of 6 is cut to the 3
        // columns left before 408.
        const QRect changed = PencilSquare(zoomed, c.x, c.y, c.size, IndexToColor(12));
        EXPECT_EQ(changed, c.want) << c.x << "," << c.y;
        // The two counts together pin the shape: the wanted rectangle is full, and no pixel
        // outside it has the colour.
        EXPECT_EQ(CountColor(zoomed, IndexToColor(12), zoomed.rect()), c.want.width() * c.want.height());
        EXPECT_EQ(CountColor(zoomed, IndexToColor(12), c.want), c.want.width() * c.want.height());
    }
    QImage zoomed = ZoomInCopy(BlankPicture(0xFFFFFFFF));
    EXPECT_TRUE(PencilSquare(zoomed, 500, 10, 3, 0).isNull());
    // The square spans columns -30 to -7, so clipping leaves nothing.
    EXPECT_TRUE(PencilSquare(zoomed, -30, 10, 24, 0).isNull());
}

TEST(Pencil, ThreeByThreeBrushIsFourLogoPixels) {
    QImage zoomed = ZoomInCopy(BlankPicture(0xFFFFFFFF));
    // The size is in zoomed pixels: 12 / 3 = 4 picture pixels a side, starting at 30 / 3 = 10.
    PencilSquare(zoomed, 30, 30, 12, IndexToColor(0));
    const QImage normal = ZoomOutCopy(zoomed);
    EXPECT_EQ(CountColor(normal, 0, normal.rect()), 16);
    EXPECT_EQ(CountColor(normal, 0, QRect(10, 10, 4, 4)), 16);
}

TEST(CellFill, ConfinedToTheCharacterCell) {
    QImage zoomed = ZoomInCopy(BlankPicture(0xFFFFFFFF));
    const QRect changed = CellFill(zoomed, 24, 50, IndexToColor(4));  // snaps to (24, 51)
    EXPECT_EQ(changed, QRect(24, 42, 24, 42));
    EXPECT_EQ(CountColor(zoomed, IndexToColor(4), zoomed.rect()), 24 * 42);
    // Cells left of or above the picture need rounding down: Snap(-2) is -3, which belongs to the
    // cell starting at -42, not at 0.
    EXPECT_EQ(CellRect(Snap(-1), Snap(-2)), QRect(0, -42, 24, 42));
}

TEST(CellFill, OutsideThePictureChangesNothing) {
    const QImage before = ZoomInCopy(BlankPicture(0xFFFFFFFF));
    QImage zoomed = before;
    // Column 407 is still inside the picture. It is the snapped point that decides, and that lies
    // outside.
    EXPECT_TRUE(CellFill(zoomed, 407, 100, IndexToColor(9)).isNull());  // snaps to 408
    EXPECT_TRUE(CellFill(zoomed, 100, 377, IndexToColor(9)).isNull());  // snaps to 378
    EXPECT_EQ(zoomed, before);
}

TEST(CellFill, OnAGridLineRecoloursTheGridOfThatCell) {
    QImage zoomed = ZoomInCopy(BlankPicture(0xFFFFFFFF));
    DrawCellGrid(zoomed);
    CellFill(zoomed, 24, 60, IndexToColor(9));  // (24, 60) lies on the column line x = 24
    const QRect cell(24, 42, 24, 42);
    // The cell's left column and top row (the grid lines inside it) are red, the inside white.
    EXPECT_EQ(CountColor(zoomed, IndexToColor(9), zoomed.rect()), 42 + 24 - 1);
    EXPECT_EQ(zoomed.pixel(24, 83), IndexToColor(9));
    EXPECT_EQ(zoomed.pixel(47, 42), IndexToColor(9));
    EXPECT_EQ(zoomed.pixel(30, 60), IndexToColor(15));
    EXPECT_EQ(zoomed.pixel(24, 84), kTeal);  // next cell's grid untouched
    EXPECT_EQ(CountColor(zoomed, IndexToColor(15), cell), 23 * 41);
}

TEST(FloodFill, JoinsOnlyHorizontalAndVerticalNeighbours) {
    // Two black blocks touching only at a corner.
    QImage normal = BlankPicture(0xFFFFFFFF);
    normal.setPixel(5, 5, 0xFF000000);
    normal.setPixel(6, 6, 0xFF000000);
    QImage zoomed = ZoomInCopy(normal);
    const QRect changed = FloodFill(zoomed, 16, 16, IndexToColor(9));
    EXPECT_EQ(changed, QRect(15, 15, 3, 3));
    EXPECT_EQ(zoomed.pixel(19, 19), 0xFF000000);

    // The same for the cell fill.
    zoomed = ZoomInCopy(normal);
    // Both blocks lie in the first cell, columns 0 to 23 and rows 0 to 41, so only the missing
    // diagonal step can keep the second one black.
    CellFill(zoomed, 15, 15, IndexToColor(9));
    EXPECT_EQ(CountColor(zoomed, IndexToColor(9), zoomed.rect()), 9);
}

TEST(FloodFill, WholePictureAndStopsAtGrid) {
    QImage zoomed = ZoomInCopy(BlankPicture(0xFFFFFFFF));
    EXPECT_EQ(FloodFill(zoomed, 200, 200, IndexToColor(2)), zoomed.rect());
    EXPECT_EQ(CountColor(zoomed, IndexToColor(2), zoomed.rect()), 408 * 378);
    // Filling with the colour already there changes nothing.
    EXPECT_TRUE(FloodFill(zoomed, 0, 0, IndexToColor(2)).isNull());

    zoomed = ZoomInCopy(BlankPicture(0xFFFFFFFF));
    DrawCellGrid(zoomed);
    // The cell starts at (24, 42), and its own grid lines take the first column and row. The lines
    // at 48 and 84 close the other two sides.
    EXPECT_EQ(FloodFill(zoomed, 30, 50, IndexToColor(2)), QRect(25, 43, 23, 41));
    // FloodFill tests the start point unsnapped: Snap(-1) is 0, which would land on the grid line
    // and recolour it.
    EXPECT_TRUE(FloodFill(zoomed, -1, 5, IndexToColor(2)).isNull());
    EXPECT_TRUE(FloodFill(zoomed, 408, 5, IndexToColor(2)).isNull());
}

TEST(FloodFill, WindingAreaIsFilledCompletely) {
    // A spiral-like comb: vertical white bars joined alternately at top and bottom.
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(0xFF000000);
    for (int x = 0; x < 60; x += 2)
        for (int y = 1; y < 39; ++y) image.setPixel(x, y, 0xFFFFFFFF);
    // Bars stand on the even columns 0 to 58. These 15 links join 0 to 2, 4 to 6 and so on at the
    // bottom, and the next loop's 14 links join 2 to 4, 6 to 8 and so on at the top. The 30 bars
    // thus form one path that runs down and up by turns.
    for (int x = 0; x + 2 < 60; x += 4) image.setPixel(x + 1, 38, 0xFFFFFFFF);
    for (int x = 2; x + 2 < 60; x += 4) image.setPixel(x + 1, 1, 0xFFFFFFFF);
    const int white = CountColor(image, 0xFFFFFFFF, image.rect());
    // Starting at one end of the path, the fill must turn at every link to reach the last bar. Any
    // branch it dropped would leave the count below white.
    FloodFill(image, 0, 1, IndexToColor(9));
    EXPECT_EQ(CountColor(image, IndexToColor(9), image.rect()), white);
}
