// The swing animation's numbers: fields and their checks, the swing per frame, timing, frame sizes,
// the proposed file name and the encoder's arguments.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "viewer3d/Animation.h"

namespace qx {
namespace {

TEST(AnimationFields, ReadingWithFallbacks) {
  struct Case {
    AnimationFieldTexts texts;
    double tiltX, tiltY, seconds;
    int fps, size;
  };
  const Case cases[] = {
      {{}, 15, 15, 8, 10, 50},
      {{"2.5", "0,5", " 12 ", "25", "100"}, 2.5, 0.5, 12, 25, 100},
      {{"abc", "", "x", "7.5", "5%"}, 15, 15, 8, 10, 50},  // fps and size must be whole numbers
      {{"-3", "400", "0.5", "0", "5"}, -3, 400, 0.5, 0, 5},  // read as typed; the check refuses them
  };
  for (const Case& c : cases) {
    const AnimationSettings s = readAnimationFields(c.texts);
    EXPECT_DOUBLE_EQ(s.tiltX, c.tiltX) << c.texts.tiltX;
    EXPECT_DOUBLE_EQ(s.tiltY, c.tiltY) << c.texts.tiltY;
    EXPECT_DOUBLE_EQ(s.seconds, c.seconds) << c.texts.time;
    EXPECT_EQ(s.fps, c.fps) << c.texts.fps;
    EXPECT_EQ(s.sizePercent, c.size) << c.texts.size;
  }
}

TEST(AnimationFields, ChecksInOrder) {
  struct Case {
    AnimationSettings s;
    bool checkSize;
    std::string message;
  };
  const Case cases[] = {
      {{15, 15, 8, 10, 50}, true, ""},
      {{360, 0, 1, 1, 10}, true, ""},
      {{0, 360, 120, 50, 100}, true, ""},
      {{361, 0, 0, 0, 0}, true, kAnimTiltRangeText},  // the first failure wins
      {{0, -1, 8, 10, 50}, true, kAnimTiltRangeText},
      {{0, 0, 0, 0, 0}, true, kAnimNoTiltText},
      {{10, 0, 0.99, 0, 0}, true, kAnimTimeText},
      {{10, 0, 121, 10, 50}, true, kAnimTimeText},
      {{10, 0, 8, 0, 50}, true, kAnimFpsText},
      {{10, 0, 8, 51, 50}, true, kAnimFpsText},
      {{10, 0, 8, 10, 9}, true, kAnimSizeText},
      {{10, 0, 8, 10, 101}, true, kAnimSizeText},
      {{10, 0, 8, 10, 9}, false, ""},  // playing has no size
  };
  for (const Case& c : cases)
    EXPECT_EQ(animationSettingsProblem(c.s, c.checkSize), c.message)
        << c.s.tiltX << " " << c.s.tiltY << " " << c.s.seconds << " " << c.s.fps << " " << c.s.sizePercent;
}

TEST(AnimationSwing, FramesAndTiming) {
  EXPECT_EQ(animationFrameCount(1, 1), 2);  // 1 frame raised to 2
  EXPECT_EQ(animationFrameCount(8, 10), 80);
  EXPECT_EQ(animationFrameCount(1.25, 2), 2);  // 2.5 rounds to even
  EXPECT_EQ(animationFrameCount(1.75, 2), 4);  // 3.5 rounds to even
  EXPECT_EQ(animationFrameCount(120, 50), 6000);
  EXPECT_EQ(animationGifDelay(50), 2);
  EXPECT_EQ(animationGifDelay(30), 3);
  EXPECT_EQ(animationGifDelay(10), 10);
  EXPECT_EQ(animationGifDelay(40), 2);  // 2.5 -> 2
  EXPECT_EQ(animationGifDelay(1), 100);
  EXPECT_EQ(frameDeadlineMs(0, 10), 100);
  EXPECT_EQ(frameDeadlineMs(0, 3), 333);
  EXPECT_EQ(frameDeadlineMs(1, 3), 667);
  EXPECT_EQ(frameDeadlineMs(2, 3), 1000);
  EXPECT_EQ(frameDeadlineMs(0, 16), 62);  // 62.5 -> 62
}

TEST(AnimationSwing, PendulumAndEllipse) {
  // Tilt y only: a pendulum of +-10 degrees about the vertical axis, through the start.
  struct Case {
    double tx, ty;
    int i, n;
    double yaw, pitch;
  };
  const Case cases[] = {
      {0, 20, 0, 4, 0, 0},    {0, 20, 1, 4, 10, 0},   {0, 20, 2, 4, 0, 0},  {0, 20, 3, 4, -10, 0},
      {20, 0, 1, 4, 0, 10},   {20, 0, 3, 4, 0, -10},
      // Both: an ellipse with pitch +-10 and yaw from 0 down to -20 and back.
      {20, 20, 0, 4, 0, 0},   {20, 20, 1, 4, -10, 10}, {20, 20, 2, 4, -20, 0}, {20, 20, 3, 4, -10, -10},
      {30, 10, 2, 4, -10, 0},
  };
  for (const Case& c : cases) {
    const SwingOffset o = swingOffset(c.tx, c.ty, c.i, c.n);
    EXPECT_NEAR(o.yaw, c.yaw, 1e-9) << c.tx << " " << c.ty << " " << c.i;
    EXPECT_NEAR(o.pitch, c.pitch, 1e-9) << c.tx << " " << c.ty << " " << c.i;
  }
}

TEST(AnimationCapture, EvenFrameSizes) {
  struct Case {
    int w, h, pct, fw, fh;
  };
  const Case cases[] = {
      {801, 400, 55, 440, 220}, {801, 401, 100, 800, 400}, {900, 400, 50, 450, 200},
      {3, 3, 10, 2, 2},         {15, 15, 10, 2, 2},        {0, 0, 50, 2, 2},
  };
  for (const Case& c : cases) {
    const FrameSize f = captureFrameSize(c.w, c.h, c.pct);
    EXPECT_EQ(f.width, c.fw) << c.w << "x" << c.h << " " << c.pct;
    EXPECT_EQ(f.height, c.fh) << c.w << "x" << c.h << " " << c.pct;
  }
}

TEST(AnimationName, Numbers) {
  EXPECT_EQ(nameNumber(2.5), "2p5");
  EXPECT_EQ(nameNumber(15), "15");
  EXPECT_EQ(nameNumber(0), "0");
  EXPECT_EQ(nameNumber(-0.001), "0");
  EXPECT_EQ(nameNumber(1.255), "1p25");  // 125.5 hundredths, to even
  EXPECT_EQ(nameNumber(-12.1), "-12p1");
  EXPECT_EQ(nameNumber(0.333), "0p33");
}

TEST(AnimationName, ProposedNames) {
  AnimationNameParts p;
  EXPECT_EQ(proposedAnimationName(p), "qn3Danim_x0_y0_z0_tilt15_8s_10fps_h40_d20_r3_persp25_edge3_s50");
  p.settings.sizePercent = 100;
  p.settings.tiltX = 7.5;
  p.settings.seconds = 2.5;
  p.pitch = -12;
  p.yaw = 30.25;
  p.perspective = 100;
  p.smoothing = 2;
  p.edge = 0;
  p.anaglyph = true;
  p.stereoAngleText = "bad";
  p.swapEyes = true;
  EXPECT_EQ(proposedAnimationName(p),
            "qn3Danim_x-12_y30p25_z0_tilt15_2p5s_10fps_h40_d20_r3_tiltX7p5_sm2_ana3_swap");
  p.cloudMode = true;  // smoothing belongs to the model
  p.prefix = "my";
  p.stereoAngleText = "4,5";
  p.swapEyes = false;
  EXPECT_EQ(proposedAnimationName(p),
            "my3Danim_x-12_y30p25_z0_tilt15_2p5s_10fps_h40_d20_r3_tiltX7p5_holo_ana4p5");
}

TEST(AnimationFiles, FormatsExtensionsAndArguments) {
  EXPECT_EQ(animationFormatFor("a/b.GIF"), AnimationFormat::Gif);
  EXPECT_EQ(animationFormatFor("a/b.Mp4"), AnimationFormat::Mp4);
  EXPECT_EQ(animationFormatFor("b.PNG"), AnimationFormat::PngSequence);
  EXPECT_EQ(animationFormatFor("dir.mp4/b"), AnimationFormat::Gif);
  EXPECT_EQ(withExtension("x/name.gif", ".mp4"), "x/name.mp4");
  EXPECT_EQ(withExtension("x.y/name", ".png"), "x.y/name.png");
  EXPECT_EQ(withExtension("a.b.c", ".gif"), "a.b.gif");
  EXPECT_EQ(animationExtension(AnimationFormat::Mp4), ".mp4");
  EXPECT_EQ(animationFrameName(0), "frame_0001.png");
  EXPECT_EQ(animationFrameName(122), "frame_0123.png");
  // A hostile name stays one argument: no shell ever sees it.
  const std::vector<std::string> args = ffmpegArguments(25, "/tmp/f", "/o/a\"; rm -rf x.mp4");
  const std::vector<std::string> expected = {"-y", "-framerate", "25", "-i", "/tmp/f/frame_%04d.png", "-c:v",
                                             "libx264", "-pix_fmt", "yuv420p", "-crf", "18",
                                             "/o/a\"; rm -rf x.mp4"};
  EXPECT_EQ(args, expected);
  EXPECT_EQ(ffmpegExitText(1), "ffmpeg reported an error (exit code 1).");
}

TEST(AnimationLogo, ResampledWithoutDarkEdges) {
  // Left half opaque red, right half fully transparent black: the edge keeps its pure red and only
  // the alpha falls off; far right is four zeros.
  const int w = 4, h = 2;
  std::vector<unsigned char> rgba(w * h * 4, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < 2; ++x) {
      unsigned char* p = &rgba[(y * w + x) * 4];
      p[0] = 200;
      p[3] = 255;
    }
  const std::vector<unsigned char> t = logoTexturePixels(rgba.data(), w, h, w * 4);
  ASSERT_EQ(t.size(), 256u * 256u * 4u);
  const auto px = [&](int x, int y) { return &t[(y * 256 + x) * 4]; };
  EXPECT_EQ(px(0, 0)[0], 200);
  EXPECT_EQ(px(0, 0)[3], 255);
  // Target 128: source (128.5) x 4 / 256 - 0.5 = 1.5078, between columns 1 (opaque) and 2.
  EXPECT_EQ(px(128, 100)[0], 200);
  EXPECT_EQ(px(128, 100)[1], 0);
  EXPECT_EQ(px(128, 100)[3], 126);  // (1 - 0.5078) x 255 = 125.5 -> 126
  const unsigned char zero[4] = {0, 0, 0, 0};
  EXPECT_TRUE(std::equal(zero, zero + 4, px(255, 255)));
  // A 1 x 1 logo fills the whole texture.
  const unsigned char one[4] = {10, 20, 30, 255};
  const std::vector<unsigned char> u = logoTexturePixels(one, 1, 1, 4);
  EXPECT_TRUE(std::equal(one, one + 4, &u[(77 * 256 + 200) * 4]));
}

}  // namespace
}  // namespace qx
