#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stacking/StackParameters.h"

using namespace qx;

TEST(StackParameters, FieldTextsBecomeValuesWithFallbacksAndClamping) {
  struct Case {
    std::string text;
    int radius, minScore, smooth, prefer, patch;
  };
  // One text fed to every reading: the fallbacks differ per field (radius 3, others 0).
  for (const Case& c : std::vector<Case>{
           {"3", 3, 3, 3, 3, 3},
           {"15", 12, 15, 15, 15, 15},
           {"0", 1, 0, 0, 0, 0},
           {"abc", 3, 0, 0, 0, 0},
           {"", 3, 0, 0, 0, 0},
           {"-250", 1, 0, 0, -100, -99},
           {"150", 12, 150, 150, 100, 99},
           {"300", 12, 255, 300, 100, 99},
           {" 7 ", 3, 0, 0, 7, 7},  // trailing blank: only the trimmed readings take it
           {" 7", 7, 7, 7, 7, 7},
           {"99999999999", 3, 0, 0, 0, 0},
       }) {
    SCOPED_TRACE("text '" + c.text + "'");
    EXPECT_EQ(readContrastRadius(c.text), c.radius);
    EXPECT_EQ(readMinScore(c.text), c.minScore);
    EXPECT_EQ(readDepthSmoothFactor(c.text), c.smooth);
    EXPECT_EQ(readPreferValue(c.text), c.prefer);
    EXPECT_EQ(readPatchValue(c.text), c.patch);
  }
}

TEST(StackParameters, ChangeHandlersRewriteTypedTexts) {
  EXPECT_EQ(editedRadiusText("15"), "12");
  EXPECT_EQ(editedRadiusText("0"), "0");  // accepted in the field, stacked as radius 1
  EXPECT_EQ(editedRadiusText("abc"), "abc");
  EXPECT_EQ(editedMinScoreText("300"), "255");
  EXPECT_EQ(editedMinScoreText("255"), "255");
  EXPECT_EQ(editedMinScoreText("-300"), "-300");
  EXPECT_EQ(editedMixInText("150"), "100");
  EXPECT_EQ(editedMixInText("40"), "40");
}

TEST(StackParameters, PanelDefaultsGiveTheDefaultParameters) {
  StackParameters p = readStackParameters(StackParameterTexts{});
  StackParameters d;
  EXPECT_EQ(p.contrastRadius, 3);
  EXPECT_EQ(p.minScore, 15);
  EXPECT_EQ(p.minScoreText, "15");
  EXPECT_EQ(p.depthSmoothFactor, 3);
  EXPECT_EQ(p.preferValue, 0);
  EXPECT_EQ(p.patchValue, 0);
  EXPECT_EQ(p.mixInPercent, 0);
  EXPECT_FALSE(invalidatesStack(d, p));
  EXPECT_DOUBLE_EQ(p.preferFactor(), -0.03);
  EXPECT_EQ(p.smoothingRadius(), 9);
  EXPECT_EQ(p.blockFillRadius(), 54);
}

TEST(StackParameters, ReadingAppliesTheEditRulesAndReportsTextsThatMustBeNumbers) {
  StackParameterTexts t;
  t.radius = "15";
  t.minScore = "300";
  t.prefer = "-250";
  t.patch = "150";
  t.mixIn = "250";
  StackParameters p = readStackParameters(t);
  EXPECT_EQ(p.contrastRadius, 12);
  EXPECT_EQ(p.minScore, 255);
  EXPECT_EQ(p.minScoreText, "255");
  EXPECT_EQ(p.preferValue, -100);
  EXPECT_EQ(p.patchValue, 99);
  EXPECT_EQ(p.mixInPercent, 100);
  EXPECT_EQ(p.smoothingRadius(), 36);
  EXPECT_EQ(p.blockFillRadius(), 150);

  t = {};
  t.mixIn = "lots";
  try {
    readStackParameters(t);
    FAIL() << "no error for a mix-in text that is no number";
  } catch (const ParameterError& e) {
    EXPECT_EQ(std::string(e.what()), "Mix in sharp top pixels %: 'lots' is not a valid integer value");
  }
  t = {};
  t.minScore = "";
  EXPECT_THROW(readStackParameters(t), ParameterError);
  t = {};
  t.mixIn = "-5";
  EXPECT_EQ(readStackParameters(t).mixInPercent, 0);
}

TEST(StackParameters, OnlyLayerPassParametersInvalidateTheStack) {
  const StackParameters base;
  auto changed = [&](auto change) {
    StackParameters p = base;
    change(p);
    return invalidatesStack(base, p);
  };
  EXPECT_TRUE(changed([](StackParameters& p) { p.contrastRadius = 4; }));
  EXPECT_TRUE(changed([](StackParameters& p) { p.preferValue = 10; }));
  EXPECT_TRUE(changed([](StackParameters& p) { p.skipCount = 2; }));
  EXPECT_TRUE(changed([](StackParameters& p) { p.alignMode = AlignMode::Once; }));
  EXPECT_FALSE(changed([](StackParameters& p) { p.minScore = 40; }));
  EXPECT_FALSE(changed([](StackParameters& p) { p.depthSmoothFactor = 0; }));
  EXPECT_FALSE(changed([](StackParameters& p) { p.patchValue = 5; }));
  EXPECT_FALSE(changed([](StackParameters& p) { p.mixInPercent = 30; }));
  EXPECT_FALSE(changed([](StackParameters& p) { p.saveDepthMap = true; }));
  EXPECT_FALSE(changed([](StackParameters& p) { p.backgroundMode = BackgroundMode::Darkest; }));
  EXPECT_FALSE(changed([](StackParameters& p) { p.resizeAlign = false; }));  // not aligning
  StackParameters aligned = base;
  aligned.alignMode = AlignMode::Once;
  StackParameters noResize = aligned;
  noResize.resizeAlign = false;
  EXPECT_TRUE(invalidatesStack(aligned, noResize));
}

TEST(StackParameters, OptionTexts) {
  EXPECT_EQ(parseSkipCount("4"), 4);
  EXPECT_EQ(parseSkipCount("3"), std::nullopt);
  EXPECT_EQ(parseAlignMode("2x"), AlignMode::Twice);
  EXPECT_EQ(parseAlignMode("3x"), std::nullopt);
  BackgroundMode mode{};
  BackgroundColour colour;
  ASSERT_TRUE(parseBackground("colour:FF8001", mode, colour));
  EXPECT_EQ(mode, BackgroundMode::Colour);
  EXPECT_EQ(colour, (BackgroundColour{255, 128, 1}));
  ASSERT_TRUE(parseBackground("darkbright", mode, colour));
  EXPECT_EQ(static_cast<int>(mode), 3);
  EXPECT_FALSE(parseBackground("colour:FF80", mode, colour));
  EXPECT_FALSE(parseBackground("colour:GG8001", mode, colour));
  EXPECT_FALSE(parseBackground("grey", mode, colour));
  EXPECT_EQ(stackWorkerCount(4), 3);
  EXPECT_EQ(stackWorkerCount(1), 1);
  EXPECT_EQ(stackWorkerCount(16), 8);
}
