// The view-name rule text(theta).
#include <gtest/gtest.h>

#include "views3d/ViewNames.h"

namespace qx {
namespace {

// Each test passes a local field set. The returned parts keep only a pointer to it, so that local
// must outlive every call that uses the parts.
ViewNameParts parts(const Views3dFields& f, const char* ext = ".jpg") {
  ViewNameParts p;
  p.fields = &f;
  p.saveAsExtension = ext;
  return p;
}

TEST(ViewNames, TheSpecExampleWithDefaultFields) {
  const Views3dFields f;
  // The test adds the "qn" prefix and the "RL_" layout tag itself. viewNameText therefore yields
  // only the field part, with the extension ending it.
  EXPECT_EQ("qn" + std::string("RL_") + viewNameText(parts(f), 0), "qnRL_zax40_pd1_vie3_x0_y0_z0.jpg");
}

TEST(ViewNames, OptionalPartsAndTheta) {
  Views3dFields f;
  f.perspective = "10";
  f.distance = "-4";
  f.x = "007.5";
  f.z = "330";
  // The per and dst parts appear only when their fields are set. Theta -1.5 stands in place of the
  // y field, while x keeps its typed "007.5" text.
  EXPECT_EQ(viewNameText(parts(f, ".png"), -1.5), "zax40_per10_pd1_vie3_dst-4_x007.5_y-1.5_z330.png");
  ViewNameParts p = parts(f);
  p.decimalComma = true;
  EXPECT_EQ(viewNameText(p, 1.5), "zax40_per10_pd1_vie3_dst-4_x007.5_y1,5_z330.jpg");
}

TEST(ViewNames, StepwiseNamesCarryThePaddedCounter) {
  Views3dFields f;
  f.stepwise = true;
  // Each step's counter is padded to three digits, 000 to 006, and sits before the x part. Its
  // theta goes in as y: 0, 5, … 30.
  for (int step = 0; step <= 6; ++step) {
    ViewNameParts p = parts(f);
    p.stepCounter = step;
    f.y = std::to_string(5 * step);
    EXPECT_EQ(viewNameText(p, 5 * step),
              "zax40_pd1_vie3_00" + std::to_string(step) + "_x0_y" + std::to_string(5 * step) + "_z0.jpg");
  }
}

TEST(ViewNames, HologramNames) {
  Views3dFields f;
  ViewNameParts p = parts(f, ".bmp");
  p.hologram = true;
  // Hologram names carry rad1 and min45 in place of the pd part.
  EXPECT_EQ(viewNameText(p, 0), "holo_zax40_vie3_rad1_min45_x0_y0_z0.bmp");
  p.patchValue = -2;
  p.preferValue = -3;
  // A negative prefer value is written as "Lo" with its magnitude. The patch value keeps its sign.
  EXPECT_EQ(viewNameText(p, 0), "holo_zax40_vie3_rad1_min45_p-2_Lo3_x0_y0_z0.bmp");
  p.patchValue = 0;
  p.preferValue = 30;
  p.stepCounter = 12;
  // A patch value of 0 drops the p part, and a positive prefer value is written as "Hi". Counter
  // 12 is padded to 012.
  EXPECT_EQ(viewNameText(p, 2), "holo_zax40_vie3_rad1_min45_Hi30_012_x0_y2_z0.bmp");
}

}  // namespace
}  // namespace qx
