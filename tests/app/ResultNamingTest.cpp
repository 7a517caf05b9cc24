// Result and depth-map names, the time-stamp code, and saving the results of a stack.
#include <gtest/gtest.h>

#include "app/ResultNaming.h"
#include "support/TestHost.h"
#include "support/TestPaths.h"

using qx::ResultNameParts;

namespace {

struct NameCase {
  const char* what;
  ResultNameParts parts;
  const char* expectedResult;
};

ResultNameParts with(void (*change)(ResultNameParts&)) {
  ResultNameParts p;
  change(p);
  return p;
}

}  // namespace

TEST(ResultNaming, SuffixRulesInFileNameOrder) {
  const NameCase cases[] = {
      {"defaults", {}, "qnstk_rad3_sm3_sup15.jpg"},
      {"align 1x", with([](ResultNameParts& p) { p.alignTimes = 1; }), "qnstk_rad3_sm3_sup15_al1.jpg"},
      {"align 2x", with([](ResultNameParts& p) { p.alignTimes = 2; }), "qnstk_rad3_sm3_sup15_al2.jpg"},
      {"mix-in", with([](ResultNameParts& p) { p.mixInPercent = 40; }), "qnstk_rad3_sm3_sup15_pam40.jpg"},
      {"colour background", with([](ResultNameParts& p) { p.backgroundMode = 5; }), "qnstk_rad3_sm3_sup15_bgcol.jpg"},
      {"last background", with([](ResultNameParts& p) { p.backgroundMode = 4; }), "qnstk_rad3_sm3_sup15_bglast.jpg"},
      {"mix background", with([](ResultNameParts& p) { p.backgroundMode = 3; }), "qnstk_rad3_sm3_sup15_bgmix.jpg"},
      {"bright background", with([](ResultNameParts& p) { p.backgroundMode = 1; }), "qnstk_rad3_sm3_sup15_bgbrit.jpg"},
      {"dark background", with([](ResultNameParts& p) { p.backgroundMode = 0; }), "qnstk_rad3_sm3_sup15_bgdark.jpg"},
      {"skip", with([](ResultNameParts& p) { p.skipCount = 4; }), "qnstk_rad3_sm3_sup15_skip4.jpg"},
      {"prefer bottom", with([](ResultNameParts& p) { p.preferValue = -20; }), "qnstk_rad3_sm3_sup15_Lo20.jpg"},
      {"prefer top", with([](ResultNameParts& p) { p.preferValue = 7; }), "qnstk_rad3_sm3_sup15_Hi7.jpg"},
      {"negative patch", with([](ResultNameParts& p) { p.patchValue = -5; }), "qnstk_rad3_sm3_sup15_pa-5.jpg"},
      {"score text as typed", with([](ResultNameParts& p) { p.minScoreText = "015"; }), "qnstk_rad3_sm3_sup015.jpg"},
      {"no suppression, no smoothing",
       with([](ResultNameParts& p) { p.minScore = 0; p.minScoreText = "0"; p.depthSmooth = 0; p.depthSmoothText = "0"; }),
       "qnstk_rad3.jpg"},
      {"everything",
       with([](ResultNameParts& p) {
         p.alignTimes = 2; p.mixInPercent = 10; p.backgroundMode = 0; p.skipCount = 1;
         p.preferValue = -3; p.patchValue = 2; p.contrastRadius = 12;
       }),
       "qnstk_rad12_sm3_sup15_pa2_Lo3_skip1_bgdark_pam10_al2.jpg"},
  };
  qx::NamingState naming;
  naming.saveAsExtension = ".jpg";
  for (const NameCase& c : cases) {
    const qx::ResultNames n = qx::resultNames(c.parts, naming, "");
    EXPECT_EQ(n.result, c.expectedResult) << c.what;
    EXPECT_EQ(n.depthMap, std::string(c.expectedResult).replace(2, 3, "map")) << c.what;
  }
}

TEST(ResultNaming, StemWithOriginalNameSubfolderNumberAndTimeStamp) {
  qx::NamingState naming;
  naming.saveAsExtension = ".jpg";
  naming.originalNamePart = "_IMG_0001";
  EXPECT_EQ(qx::resultNames({}, naming, "").result, "qn_IMG_0001stk_rad3_sm3_sup15.jpg");
  naming.subfolderNumber = 5;
  EXPECT_EQ(qx::resultNames({}, naming, "").result, "05qn_IMG_0001stk_rad3_sm3_sup15.jpg");
  naming.subfolderNumber = 12;
  EXPECT_EQ(qx::resultNames({}, naming, "").depthMap, "12qn_IMG_0001map_rad3_sm3_sup15.jpg");
  naming.subfolderNumber = 0;
  naming.resultPrefix = "pcb";
  naming.originalNamePart.clear();
  naming.saveAsExtension = ".png";
  const qx::ResultNames n = qx::resultNames({}, naming, "9C5fU");
  EXPECT_EQ(n.result, "9C5fUpcbstk_rad3_sm3_sup15.png");
  EXPECT_EQ(n.depthMap, "9C5fUpcbmap_rad3_sm3_sup15.png");
}

TEST(ResultNaming, TimeStampCode) {
  qx::LocalTime t;
  t.day = 9;
  t.hour = 12;
  t.minute = 5;
  t.second = 41;
  t.millisecond = 500;
  EXPECT_EQ(qx::TimeStampCode(t), "9C5fU");  // 500 x 61 / 999 = 30 -> 'U'
  t.day = 31;
  t.hour = 23;
  t.minute = 59;
  t.second = 59;
  t.millisecond = 999;
  EXPECT_EQ(qx::TimeStampCode(t), "VNxxz");  // 59 -> 'x', 61 -> 'z'
  t = {};
  t.day = 1;
  EXPECT_EQ(qx::TimeStampCode(t), "10000");

  qxtest::TestHost host;
  EXPECT_EQ(qx::TimeStampCode(host).size(), 5u);
  EXPECT_EQ(host.processEventsCount, 1);  // pending messages run first
}

TEST(ResultNaming, OriginalNamePartFromFirstMarkedEntry) {
  qx::Session s;
  s.list.append("[_] skip.jpg");
  s.list.append("[X] IMG_0001.JPG");
  s.list.append("[X] IMG_0002.JPG");
  EXPECT_EQ(qx::originalNamePartFor(s, false), "");
  EXPECT_EQ(qx::originalNamePartFor(s, true), "_IMG_0001");
  s.naming.addOriginalName = true;
  EXPECT_EQ(qx::originalNamePartFor(s, false), "_IMG_0001");
}
