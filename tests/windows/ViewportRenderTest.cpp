// Drawing the visible part of a zoomed picture.
#include "windows/ViewportRender.h"

#include <gtest/gtest.h>

#include <vector>

namespace qx {
namespace {

Picture numbered(int w, int h) {
  Picture p(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      p.pixel(x, y)[0] = static_cast<std::uint8_t>(10 * x);
      p.pixel(x, y)[1] = static_cast<std::uint8_t>(10 * y);
      p.pixel(x, y)[2] = 99;
    }
  return p;
}

struct Screen {
  int w, h;
  std::vector<std::uint32_t> px;
  Screen(int w_, int h_) : w(w_), h(h_), px(static_cast<std::size_t>(w_) * h_, 0) {}
  std::uint8_t* bytes() { return reinterpret_cast<std::uint8_t*>(px.data()); }
  std::uint32_t at(int x, int y) const { return px[static_cast<std::size_t>(y) * w + x]; }
};

std::uint32_t rgb(int r, int g, int b) { return 0xFF000000u | (r << 16) | (g << 8) | b; }

TEST(ViewportRender, EnlargedViewShowsWholePixelsFromTheScrollPosition) {
  const Picture p = numbered(8, 6);
  Screen s(5, 4);
  // 400 %: display 32 × 24; the view starts at display (6, 9) → picture (1, 2).
  renderViewport(p, 32, 24, 6, 9, s.w, s.h, s.bytes(), s.w * 4);
  EXPECT_EQ(s.at(0, 0), rgb(99, 20, 10));
  EXPECT_EQ(s.at(1, 0), rgb(99, 20, 10));  // display x 7 is still picture column 1
  EXPECT_EQ(s.at(2, 0), rgb(99, 20, 20));
  EXPECT_EQ(s.at(0, 3), rgb(99, 30, 10));  // display y 12 → picture row 3
}

TEST(ViewportRender, OneToOneAndBackground) {
  const Picture p = numbered(4, 3);
  Screen s(6, 4);
  renderViewport(p, 4, 3, 0, 0, s.w, s.h, s.bytes(), s.w * 4, 0xFF102040u);
  EXPECT_EQ(s.at(3, 2), rgb(99, 20, 30));
  EXPECT_EQ(s.at(4, 0), 0xFF102040u);  // beyond the picture's right edge
  EXPECT_EQ(s.at(0, 3), 0xFF102040u);  // below it
}

TEST(ViewportRender, ReducedViewAveragesItsArea) {
  Picture p(6, 6);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) p.pixel(x, y)[1] = (x % 3 == 1) ? 255 : 0;  // one bright column in three
  Screen s(2, 2);
  renderViewport(p, 2, 2, 0, 0, 2, 2, s.bytes(), 8);  // 33 %: 3 × 3 samples per screen pixel
  EXPECT_EQ((s.at(0, 0) >> 8) & 0xFF, 85u);
  EXPECT_EQ((s.at(1, 1) >> 8) & 0xFF, 85u);
}

}  // namespace
}  // namespace qx
