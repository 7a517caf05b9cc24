/*
 * Tests how the parameter panel's texts become StackParameters. This covers per-field reading with
 * fallbacks and clamping, the rewriting of a typed text after an edit, and the kStackFields table
 * of defaults and help. It also covers readStackParameters over a whole set of texts, result file
 * names built from the parameters, which changes invalidate a finished stack, and parsing of the
 * skip, align, background and worker options. fieldValue reads one text, and editedFieldText gives
 * the text a field shows after an edit. readStackParameters applies the same rules to every field
 * and throws ParameterError for a text that must be a number but is not.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "app/ResultNaming.h"
#include "stacking/StackParameters.h"

using namespace qx;

TEST(StackParameters, FieldTextsBecomeValuesWithFallbacksAndClamping) {
  // No row expects INT_MIN as a real value, so it can mark the cases where the reading must throw.
  constexpr int kError = std::numeric_limits<int>::min();  // ParameterError: the text must be a number
  // The columns hold one expected value per field, in the same order as expected[] below.
  struct Case {
    std::string text;
    int radius, minScore, smooth, prefer, patch, mixIn;
  };
  // One text fed to every reading: the fallbacks differ per field (radius 3, others 0, none for the
  // minimum score and the mix-in).
  for (const Case& c : std::vector<Case>{
           {"3", 3, 3, 3, 3, 3, 3},
           {"15", 12, 15, 15, 15, 15, 15},
           {"0", 1, 0, 0, 0, 0, 0},
           {"abc", 3, kError, 0, 0, 0, kError},
           {"", 3, kError, 0, 0, 0, kError},
           {"-250", 1, 0, 0, -100, -99, 0},
           {"150", 12, 150, 150, 100, 99, 100},
           {"300", 12, 255, 300, 100, 99, 100},
           {" 7 ", 3, kError, 0, 7, 7, kError},  // trailing blank: only the trimmed readings take it
           {" 7", 7, 7, 7, 7, 7, 7},
           {"99999999999", 3, kError, 0, 0, 0, kError},
       }) {
    // Worked rows: "15" clamps the radius to 12, and "0" reads as radius 1. "-250" clamps prefer
    // to −100 and patch to −99. "300" clamps the minimum score to 255 but leaves smoothing at 300.
    // The overflowing "99999999999" is handled like a text that is no number.
    SCOPED_TRACE("text '" + c.text + "'");
    // Pairs each field with its column from the case.
    const std::pair<StackField, int> expected[] = {{StackField::Radius, c.radius},   {StackField::MinScore, c.minScore},
                                                   {StackField::Smoothing, c.smooth}, {StackField::Prefer, c.prefer},
                                                   {StackField::Patch, c.patch},      {StackField::MixIn, c.mixIn}};
    for (auto [field, value] : expected) {
      SCOPED_TRACE(stackField(field).name);
      // A kError entry means this field has no fallback, so the reading must throw ParameterError.
      if (value == kError)
        EXPECT_THROW(fieldValue(field, c.text), ParameterError);
      else
        EXPECT_EQ(fieldValue(field, c.text), value);
    }
  }
}

// editedFieldText gives the text a field shows after the user types into it. Only the radius,
// minimum score and mix-in are rewritten, and only when the typed value is out of range.
TEST(StackParameters, ChangeHandlersRewriteTypedTexts) {
  struct Case {
    StackField field;
    const char* typed;
    const char* shown;
  };
  // For the radius, "013" reads as 13 and is shown as 12. For the minimum score, "-300" is kept
  // because only values above 255 are rewritten. The mix-in is rewritten even after a blank or
  // sign, so "+100" becomes "100".
  for (const Case& c : std::vector<Case>{
           {StackField::Radius, "15", "12"},
           {StackField::Radius, "013", "12"},
           {StackField::Radius, "12", "12"},
           {StackField::Radius, "0", "0"},  // accepted in the field, stacked as radius 1
           {StackField::Radius, "abc", "abc"},
           {StackField::Radius, " 15", " 15"},  // a blank or sign in front keeps the text as typed
           {StackField::Radius, "+15", "+15"},
           {StackField::MinScore, "300", "255"},
           {StackField::MinScore, "256", "255"},
           {StackField::MinScore, "255", "255"},
           {StackField::MinScore, "-300", "-300"},
           {StackField::MinScore, " 300", " 300"},
           {StackField::MixIn, "150", "100"},
           {StackField::MixIn, "40", "40"},
           {StackField::MixIn, " 150", "100"},  // the mix-in is rewritten whatever is in front
           {StackField::MixIn, "+100", "100"},
           {StackField::Smoothing, "300", "300"},  // the other fields keep what is typed
           {StackField::Prefer, "250", "250"},
           {StackField::Patch, "-250", "-250"},
       }) {
    // The failure message names the field and quotes the typed text.
    EXPECT_EQ(editedFieldText(c.field, c.typed), c.shown) << stackField(c.field).name << " '" << c.typed << "'";
  }
}

TEST(StackParameters, TheFieldTableGivesTheDefaultsAndHelpRanges) {
  // The panel's starting texts are the defaults of the parameter set and its texts.
  const StackParameterTexts texts;
  for (const StackFieldRule& field : kStackFields) {
    SCOPED_TRACE(field.name);
    // Each starting text is the decimal form of the field's default value.
    EXPECT_EQ(texts[field.field], std::to_string(field.defaultValue));
    EXPECT_EQ(fieldValue(field.field, texts[field.field]), field.defaultValue);  // a default reads as itself
    // Every help line with a bounded range names it.
    if (field.high != std::numeric_limits<int>::max()) {
      EXPECT_NE(std::string(field.help).find(std::to_string(field.low)), std::string::npos) << field.help;
      EXPECT_NE(std::string(field.help).find(std::to_string(field.high)), std::string::npos) << field.help;
    }
  }
  // Each field reaches its own text.
  StackParameterTexts edited;
  // Writing each field's option name through the field index shows which member of
  // StackParameterTexts each StackField reaches.
  for (const StackFieldRule& field : kStackFields) edited[field.field] = field.option;
  EXPECT_EQ(edited.radius, "radius");
  EXPECT_EQ(edited.minScore, "min-score");
  EXPECT_EQ(edited.smoothing, "smooth");
  EXPECT_EQ(edited.prefer, "prefer");
  EXPECT_EQ(edited.patch, "patch");
  EXPECT_EQ(edited.mixIn, "mix-in");
}

TEST(StackParameters, PanelDefaultsGiveTheDefaultParameters) {
  // Reading the default panel texts gives the defaults listed below.
  StackParameters p = readStackParameters(StackParameterTexts{});
  StackParameters d;
  EXPECT_EQ(p.contrastRadius, 3);
  EXPECT_EQ(p.minScore, 15);
  EXPECT_EQ(p.minScoreText, "15");
  EXPECT_EQ(p.depthSmoothFactor, 3);
  EXPECT_EQ(p.preferValue, 0);
  EXPECT_EQ(p.patchValue, 0);
  EXPECT_EQ(p.mixInPercent, 0);
  // The parameters read from the panel are equal to a default-built StackParameters as far as the
  // stack is concerned.
  EXPECT_FALSE(invalidatesStack(d, p));
  // Prefer 0 gives a factor of −0.03. Radius 3 with smoothing factor 3 gives a smoothing radius of
  // 9 and a block fill radius of 54.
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
  // Radius 15 reads as 12 and minimum score 300 as 255, and minScoreText takes the rewritten
  // "255". Prefer −250 reads as −100, patch 150 as 99 and mix-in 250 as 100.
  StackParameters p = readStackParameters(t);
  EXPECT_EQ(p.contrastRadius, 12);
  EXPECT_EQ(p.minScore, 255);
  EXPECT_EQ(p.minScoreText, "255");
  EXPECT_EQ(p.preferValue, -100);
  EXPECT_EQ(p.patchValue, 99);
  EXPECT_EQ(p.mixInPercent, 100);
  // With radius 12, the smoothing radius grows to 36 and the block fill radius to 150.
  EXPECT_EQ(p.smoothingRadius(), 36);
  EXPECT_EQ(p.blockFillRadius(), 150);

  // Resetting to the default texts leaves a single bad field, so the error comes from the mix-in.
  t = {};
  t.mixIn = "lots";
  try {
    readStackParameters(t);
    FAIL() << "no error for a mix-in text that is no number";
  } catch (const ParameterError& e) {
    // The message gives the field's label, followed by the offending text in quotes.
    EXPECT_EQ(std::string(e.what()), "Mix in sharp top pixels %: 'lots' is not a valid integer value");
  }
  t = {};
  t.minScore = "";
  // An empty minimum score is no number and has no fallback, so reading throws.
  EXPECT_THROW(readStackParameters(t), ParameterError);
  t = {};
  t.mixIn = "-5";
  // A negative mix-in is clamped to 0 rather than rejected.
  EXPECT_EQ(readStackParameters(t).mixInPercent, 0);
}

// Each case changes one parameter from the defaults and checks the result name. Per the last case,
// parts appear in the order rad, sm, sup, pa, Lo or Hi, skip, bg, pam, al.
TEST(StackParameters, ResultNamesRecordTheParametersInFileNameOrder) {
  struct NameCase {
    const char* what;
    void (*change)(StackParameters&);
    const char* expectedResult;
  };
  const NameCase cases[] = {
      {"defaults", [](StackParameters&) {}, "qnstk_rad3_sm3_sup15.jpg"},
      {"align 1x", [](StackParameters& p) { p.alignMode = AlignMode::Once; }, "qnstk_rad3_sm3_sup15_al1.jpg"},
      {"align 2x", [](StackParameters& p) { p.alignMode = AlignMode::Twice; }, "qnstk_rad3_sm3_sup15_al2.jpg"},
      {"mix-in", [](StackParameters& p) { p.mixInPercent = 40; }, "qnstk_rad3_sm3_sup15_pam40.jpg"},
      {"colour background", [](StackParameters& p) { p.backgroundMode = BackgroundMode::Colour; },
       "qnstk_rad3_sm3_sup15_bgcol.jpg"},
      {"last background", [](StackParameters& p) { p.backgroundMode = BackgroundMode::LastImage; },
       "qnstk_rad3_sm3_sup15_bglast.jpg"},
      {"mix background", [](StackParameters& p) { p.backgroundMode = BackgroundMode::DarkBright; },
       "qnstk_rad3_sm3_sup15_bgmix.jpg"},
      {"bright background", [](StackParameters& p) { p.backgroundMode = BackgroundMode::Brightest; },
       "qnstk_rad3_sm3_sup15_bgbrit.jpg"},
      {"dark background", [](StackParameters& p) { p.backgroundMode = BackgroundMode::Darkest; },
       "qnstk_rad3_sm3_sup15_bgdark.jpg"},
      {"skip", [](StackParameters& p) { p.skipCount = 4; }, "qnstk_rad3_sm3_sup15_skip4.jpg"},
      {"prefer bottom", [](StackParameters& p) { p.preferValue = -20; }, "qnstk_rad3_sm3_sup15_Lo20.jpg"},
      {"prefer top", [](StackParameters& p) { p.preferValue = 7; }, "qnstk_rad3_sm3_sup15_Hi7.jpg"},
      {"negative patch", [](StackParameters& p) { p.patchValue = -5; }, "qnstk_rad3_sm3_sup15_pa-5.jpg"},
      {"score text as typed", [](StackParameters& p) { p.minScoreText = "015"; }, "qnstk_rad3_sm3_sup015.jpg"},
      {"no suppression, no smoothing",
       [](StackParameters& p) {
         // Setting both the value and its text to 0 drops the sm and sup parts from the name.
         p.minScore = 0; p.minScoreText = "0"; p.depthSmoothFactor = 0; p.depthSmoothText = "0";
       },
       "qnstk_rad3.jpg"},
      {"everything",
       [](StackParameters& p) {
         p.alignMode = AlignMode::Twice; p.mixInPercent = 10; p.backgroundMode = BackgroundMode::Darkest;
         // A negative prefer is written as Lo with the magnitude, and a positive one as Hi with
         // the value.
         p.skipCount = 1; p.preferValue = -3; p.patchValue = 2; p.contrastRadius = 12;
       },
       "qnstk_rad12_sm3_sup15_pa2_Lo3_skip1_bgdark_pam10_al2.jpg"},
  };
  NamingState naming;
  // The extension of every expected name comes from saveAsExtension.
  naming.saveAsExtension = ".jpg";
  for (const NameCase& c : cases) {
    StackParameters p;
    c.change(p);
    // resultNameParameters extracts from p what the names need, and resultNames builds both names
    // from that and the naming state.
    const ResultNames n = resultNames({resultNameParameters(p), false}, naming, "");
    EXPECT_EQ(n.result, c.expectedResult) << c.what;
    // The depth map name replaces the three characters from position 2 of the result name with
    // "map".
    EXPECT_EQ(n.depthMap, std::string(c.expectedResult).replace(2, 3, "map")) << c.what;
  }
}

// Only parameters that change the layer pass invalidate a finished stack: the contrast radius,
// prefer, skip count and align mode. Post-processing settings, the depth map option and the
// background do not.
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
  // resizeAlign matters only when aligning, and the default does not align.
  EXPECT_FALSE(changed([](StackParameters& p) { p.resizeAlign = false; }));  // not aligning
  StackParameters aligned = base;
  aligned.alignMode = AlignMode::Once;
  StackParameters noResize = aligned;
  noResize.resizeAlign = false;
  // Once aligning is on, turning resizeAlign off does invalidate the stack.
  EXPECT_TRUE(invalidatesStack(aligned, noResize));
}

TEST(StackParameters, OptionTexts) {
  // A skip count of 4 is accepted and 3 is not. An align text of "2x" reads as Twice and "3x" is
  // rejected.
  EXPECT_EQ(parseSkipCount("4"), 4);
  EXPECT_EQ(parseSkipCount("3"), std::nullopt);
  EXPECT_EQ(parseAlignMode("2x"), AlignMode::Twice);
  EXPECT_EQ(parseAlignMode("3x"), std::nullopt);
  BackgroundMode mode{};
  BackgroundColour colour;
  // "colour:" must be followed by six hex digits, read as red, green and blue: FF8001 gives 255,
  // 128 and 1.
  ASSERT_TRUE(parseBackground("colour:FF8001", mode, colour));
  EXPECT_EQ(mode, BackgroundMode::Colour);
  EXPECT_EQ(colour, (BackgroundColour{255, 128, 1}));
  ASSERT_TRUE(parseBackground("darkbright", mode, colour));
  // "darkbright" selects the mode with value 3, which is BackgroundMode::DarkBright.
  EXPECT_EQ(static_cast<int>(mode), 3);
  // Four digits, non-hex digits or an unknown mode name all fail.
  EXPECT_FALSE(parseBackground("colour:FF80", mode, colour));
  EXPECT_FALSE(parseBackground("colour:GG8001", mode, colour));
  EXPECT_FALSE(parseBackground("grey", mode, colour));
  // Worker counts: 4 gives 3, 1 stays 1 and 16 is capped at 8.
  EXPECT_EQ(stackWorkerCount(4), 3);
  EXPECT_EQ(stackWorkerCount(1), 1);
  EXPECT_EQ(stackWorkerCount(16), 8);
}
