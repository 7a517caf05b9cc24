// Text drawn with the DejaVu font of fonts-dejavu-core: placement, the upward "Vertical" text,
// colour blending and the font search.
#include "retouch/TextDrawing.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace qx {
namespace {

Picture white(int w, int h) {
  Picture p(w, h);
  p.fill(255, 255, 255);
  return p;
}

TEST(TextDrawing, FindsDejaVuForTheDefaultFamilyAndSaysWhereItLooked) {
  EXPECT_TRUE(findFontFile("arial").ends_with("/DejaVuSans.ttf"));
  EXPECT_TRUE(findFontFile("DejaVu Serif").ends_with("/DejaVuSerif.ttf"));
  try {
    findFontFile("NoSuchFont.ttf");
    FAIL() << "no error";
  } catch (const FontError& e) {
    EXPECT_NE(std::string(e.what()).find("no font file NoSuchFont.ttf in"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("fonts-dejavu-core"), std::string::npos);
  }
  Picture p = white(20, 20);
  EXPECT_THROW(drawText(p, 0, 0, "x", TextFont{"/nowhere/font.ttf"}, TextDirection::Horizontal), FontError);
  EXPECT_EQ(p, white(20, 20));
  EXPECT_EQ(fontPixelSize(12), 16);
  EXPECT_EQ(fontPixelSize(9), 12);
}

TEST(TextDrawing, LineBoxOfDejaVuSansAtTwelvePoints) {
  // DejaVu Sans at a 16-pixel em: ascent 15, descent 4; an "L" has its stem in the first columns
  // and its foot on the baseline (the last row of the ascent).
  const TextExtent e = measureText("L", TextFont{});
  EXPECT_EQ(e.height, 19);
  Picture p = white(30, 30);
  drawText(p, 5, 3, "L", TextFont{}, TextDirection::Horizontal);
  int top = 99, bottom = -1, left = 99;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x)
      if (p.pixel(x, y)[0] < 128) top = std::min(top, y), bottom = std::max(bottom, y), left = std::min(left, x);
  EXPECT_EQ(bottom, 3 + 15 - 1);         // the foot sits on the baseline
  EXPECT_EQ(bottom - top + 1, 12);       // cap height of DejaVu Sans at 16 px
  EXPECT_GE(left, 5);
  EXPECT_LE(left, 5 + 3);
  for (int y = top; y <= bottom; ++y) EXPECT_EQ(p.pixel(left, y)[1], 0) << y;  // a solid stem
}

TEST(TextDrawing, VerticalTextIsTheHorizontalTurnedAQuarterLeftRunningUp) {
  const std::string text = "QUARNEX ";
  const TextExtent e = measureText(text, TextFont{});
  ASSERT_GT(e.width, 40);
  Picture across = white(e.width + 4, e.height);
  drawText(across, 0, 0, text, TextFont{}, TextDirection::Horizontal);
  Picture up = white(e.height, e.width + 4);
  const int clickY = e.width + 3;
  drawText(up, 0, clickY, text, TextFont{}, TextDirection::Vertical);
  for (int v = 0; v < e.height; ++v)
    for (int u = 0; u < e.width + 4; ++u)
      ASSERT_EQ(pixelColour(across, u, v), pixelColour(up, v, clickY - u)) << u << "," << v;
  // The first letter is at the bottom: the text runs upward from the click point.
  int lowestInk = -1;
  for (int y = 0; y < up.height(); ++y)
    for (int x = 0; x < up.width(); ++x)
      if (up.pixel(x, y)[0] < 255) lowestInk = std::max(lowestInk, y);
  EXPECT_GE(lowestInk, clickY - 3);
}

TEST(TextDrawing, BlendsTheFontColourByCoverageAndClips) {
  TextFont red;
  red.colour = {0, 0, 255};
  Picture p = white(12, 12);
  drawText(p, -4, -6, "W", red, TextDirection::Horizontal);  // mostly outside: clipped, no crash
  bool inked = false;
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      const std::uint8_t* px = p.pixel(x, y);
      EXPECT_EQ(px[2], 255);       // red stays full on white
      EXPECT_EQ(px[0], px[1]);     // blue and green fall together
      inked = inked || px[0] < 255;
    }
  EXPECT_TRUE(inked);
}

}  // namespace
}  // namespace qx
