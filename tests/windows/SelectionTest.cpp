// The selection rectangle: crop ratios, ordering and clipping, copying its pixels.
#include "windows/Selection.h"

#include <gtest/gtest.h>

namespace qx {
namespace {

// After dragging from (100, 50) to (130, 50 + dy), y1 always follows the pointer. The width
// follows the ratio, divided before multiplying and truncated toward zero. For example, 3:2 with
// dy 17 gives 17 / 2 × 3 = 24; 16:9 with dy 8 gives 0; 3:2 with dy -3 gives -1 × 3 = -3. Manual
// simply uses 130 - 100 = 30.
TEST(Selection, RatioCorner) {
  struct Case {
    CropRatio ratio;
    int x, dy, expectedWidth;
  };
  const Case cases[] = {
      {CropRatio::Manual, 130, 17, 30},  {CropRatio::Square, 130, 17, 17}, {CropRatio::Square, 130, -17, -17},
      {CropRatio::R3x2, 130, 17, 24},    {CropRatio::R4x3, 130, 17, 20},   {CropRatio::R16x9, 130, 17, 16},
      {CropRatio::R16x9, 130, -17, -16}, {CropRatio::R16x9, 130, 8, 0},    {CropRatio::R3x2, 130, -3, -3},
  };
  for (const Case& c : cases) {
    Selection s;
    s.start(100, 50);
    s.drag(c.x, 50 + c.dy, c.ratio);
    EXPECT_EQ(s.x1 - s.x0, c.expectedWidth) << static_cast<int>(c.ratio) << " dy " << c.dy;
    EXPECT_EQ(s.y1, 50 + c.dy);
  }
}

// A selection exists only with nonzero width and height; a start point alone has neither.
TEST(Selection, ExistenceAndCaptions) {
  Selection s;
  s.start(10, 20);
  EXPECT_FALSE(s.exists());
  EXPECT_EQ(selectionStartCaption(s), "Xo/Yo: 10/20");
  s.drag(4, 25, CropRatio::Manual);
  EXPECT_TRUE(s.exists());
  // The drag caption shows the origin and the signed size: dragging left from 10 to 4 gives W -6.
  EXPECT_EQ(selectionDragCaption(s), "X/Y: 10/20 W/H: -6/5");
  s.drag(4, 20, CropRatio::Manual);
  EXPECT_FALSE(s.exists());  // zero height
  s.drag(9, 26, CropRatio::R16x9);  // 6 / 9 = 0: zero width
  EXPECT_FALSE(s.exists());
}

// Channel 0 holds x, channel 1 holds y and channel 2 is always 7.
Picture numbered(int w, int h) {
  Picture p(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      p.pixel(x, y)[0] = static_cast<std::uint8_t>(x);
      p.pixel(x, y)[1] = static_cast<std::uint8_t>(y);
      p.pixel(x, y)[2] = 7;
    }
  return p;
}

// copySelection orders the corners, so a backward drag gives the same pixels as a forward one.
TEST(Selection, CopyOrdersAndClipsCorners) {
  const Picture p = numbered(10, 8);
  Selection forward{2, 1, 6, 4};
  Selection backward{6, 4, 2, 1};  // dragged up and left
  Picture a = copySelection(p, forward);
  ASSERT_EQ(a.width(), 4);
  ASSERT_EQ(a.height(), 3);
  EXPECT_EQ(a.pixel(0, 0)[0], 2);
  EXPECT_EQ(a.pixel(3, 2)[0], 5);  // right and bottom edges exclusive
  EXPECT_EQ(a.pixel(3, 2)[1], 3);
  EXPECT_EQ(copySelection(p, backward), a);
  // Beyond the picture: clipped to it.
  Picture c = copySelection(p, Selection{-3, 6, 4, 20});
  // The rectangle -3 to 4 by 6 to 20 clips to x 0 to 4 and y 6 to 8 on the 10 × 8 picture, giving
  // 4 × 2, with first row 6.
  EXPECT_EQ(c.width(), 4);
  EXPECT_EQ(c.height(), 2);
  EXPECT_EQ(c.pixel(0, 0)[1], 6);
  // No selection, or wholly outside: nothing.
  EXPECT_TRUE(copySelection(p, Selection{3, 3, 3, 7}).empty());
  EXPECT_TRUE(copySelection(p, Selection{12, 0, 20, 5}).empty());
  EXPECT_TRUE(copySelection(Picture(), Selection{0, 0, 5, 5}).empty());
}

}  // namespace
}  // namespace qx
