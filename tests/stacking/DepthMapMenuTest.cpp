// The two depth-map commands of the Options menu on a tiny stacked result.
#include <gtest/gtest.h>

#include "app/Session.h"
#include "imaging/codecs/ImageIO.h"
#include "stacking/DepthMapMenu.h"
#include "stacking/DepthPalette.h"
#include "support/TestHost.h"
#include "support/TestPaths.h"

namespace {

using qxtest::TestHost;

// A 4 x 2 result whose depth runs 0, 85, 170, 255 along each row; the depth map is coloured where
// the depth is not 0 and grey (127) where it is.
void giveResult(qx::Session& s) {
  s.stack.resultImage = qx::Picture(4, 2);
  s.stack.depthRecord = qx::Picture(4, 2);
  s.stack.depthMapImage = qx::Picture(4, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) {
      std::uint8_t* d = s.stack.depthRecord.pixel(x, y);
      d[0] = 50;  // score
      // The depth goes in the blue channel: 0, 85, 170 and 255 for x = 0 to 3.
      d[2] = static_cast<std::uint8_t>(85 * x);
      std::uint8_t* m = s.stack.depthMapImage.pixel(x, y);
      // Column 0 has depth 0, so it gets grey 127 in all three channels instead of a palette
      // colour.
      if (x == 0) {
        m[0] = m[1] = m[2] = 127;
      } else {
        const auto& colour = qx::DepthPalette()[85 * x];
        m[0] = colour[0], m[1] = colour[1], m[2] = colour[2];
      }
    }
  // Both flags are set, so the menu commands see a finished stack with a depth map.
  s.stack.resultExists = s.stack.depthMapExists = true;
}

TEST(DepthMapMenu, FlipTwiceRestoresDepthAndColoursAndNeedsAResult) {
  qx::Session s;
  TestHost host;
  // giveResult has not run yet, so there is no result and the flip is refused with false.
  EXPECT_FALSE(qx::flipDepthMap(s, host));

  giveResult(s);
  const qx::Picture depth = s.stack.depthRecord;
  const qx::Picture map = s.stack.depthMapImage;
  ASSERT_TRUE(qx::flipDepthMap(s, host));
  // Flipping maps depth d to 255 - d: (3, 1) held 255 and now reads 0, and (0, 0) held 0 and now
  // reads 255.
  EXPECT_EQ(s.stack.depthRecord.pixel(3, 1)[2], 0);
  EXPECT_EQ(s.stack.depthRecord.pixel(0, 0)[2], 255);
  EXPECT_EQ(s.stack.depthMapImage.pixel(0, 0)[1], 127);  // grey stays grey
  EXPECT_NE(s.stack.depthMapImage, map);
  // A second flip maps 255 - d back to d, so both pictures must equal the copies taken before the
  // first flip.
  ASSERT_TRUE(qx::flipDepthMap(s, host));
  EXPECT_EQ(s.stack.depthRecord, depth);
  EXPECT_EQ(s.stack.depthMapImage, map);
}

TEST(DepthMapMenu, GreyExportWritesListsAndShowsTheBitmap) {
  qx::Session s;
  TestHost host;
  s.currentFolder = qxtest::scratchDir("stacking/depthmap-grey").string() + "/";
  s.list.append({"a.jpg", true});
  giveResult(s);

  qx::exportGreyDepthMap(s, host);
  const qx::Picture grey = qx::readImage(s.currentFolder + "depthmap_grey.bmp");
  ASSERT_EQ(grey.width(), 4);
  for (int x = 0; x < 4; ++x)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(grey.pixel(x, 1)[c], 255 - 85 * x);
  // The exported file goes in at the top of the list, unmarked, ahead of a.jpg, which makes two
  // entries.
  EXPECT_EQ(s.list.entry(0), (qx::ListEntry{"depthmap_grey.bmp", false}));
  EXPECT_EQ(s.list.count(), 2);
  EXPECT_EQ(s.lastSavedName(), "depthmap_grey.bmp");
  EXPECT_EQ(s.loaded.currentImage, grey);
  EXPECT_EQ(host.lastResult, grey);

  // A second export lists it only once.
  qx::exportGreyDepthMap(s, host);
  EXPECT_EQ(s.list.count(), 2);
}

TEST(DepthMapMenu, GreyExportWithoutResultOrFileFailsNamingTheFile) {
  qx::Session s;
  TestHost host;
  s.currentFolder = qxtest::scratchDir("stacking/depthmap-grey-none").string() + "/";
  s.list.showPlaceholder();
  try {
    qx::exportGreyDepthMap(s, host);
    FAIL() << "no error";
  } catch (const qx::ImageError& e) {
    // The error text must name the file the export tried to write.
    EXPECT_NE(std::string(e.what()).find("depthmap_grey.bmp"), std::string::npos) << e.what();
  }
  // The failed export leaves the list as it was, placeholder included.
  EXPECT_TRUE(s.list.empty());
  EXPECT_TRUE(s.list.showsPlaceholder());

  // With a result the export replaces the placeholder.
  giveResult(s);
  qx::exportGreyDepthMap(s, host);
  EXPECT_FALSE(s.list.showsPlaceholder());
  EXPECT_EQ(s.list.entries(), (std::vector<qx::ListEntry>{{"depthmap_grey.bmp", false}}));
}

}  // namespace
