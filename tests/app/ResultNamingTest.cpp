// Result and depth-map names, the time-stamp code, and saving the results of a stack.
#include <gtest/gtest.h>

#include "app/ResultNaming.h"
#include "support/TestHost.h"
#include "support/TestPaths.h"

namespace {
// The parts of a stack with the default parameters (the stacking engine words them).
const qx::ResultNameParts kDefaultStack{"_rad3_sm3_sup15"};
}  // namespace

// Names are built as the subfolder number in two digits (none when it is 0), then the time stamp,
// prefix and original-name part, then stk or map, the parameter part and the extension. For
// example, 5 becomes "05", and the default prefix is "qn".
TEST(ResultNaming, StemWithOriginalNameSubfolderNumberAndTimeStamp) {
  qx::NamingState naming;
  naming.saveAsExtension = ".jpg";
  naming.originalNamePart = "_IMG_0001";
  EXPECT_EQ(qx::resultNames(kDefaultStack, naming, "").result, "qn_IMG_0001stk_rad3_sm3_sup15.jpg");
  naming.subfolderNumber = 5;
  EXPECT_EQ(qx::resultNames(kDefaultStack, naming, "").result, "05qn_IMG_0001stk_rad3_sm3_sup15.jpg");
  naming.subfolderNumber = 12;
  EXPECT_EQ(qx::resultNames(kDefaultStack, naming, "").depthMap, "12qn_IMG_0001map_rad3_sm3_sup15.jpg");
  naming.subfolderNumber = 0;
  naming.resultPrefix = "pcb";
  naming.originalNamePart.clear();
  naming.saveAsExtension = ".png";
  const qx::ResultNames n = qx::resultNames(kDefaultStack, naming, "9C5fU");
  EXPECT_EQ(n.result, "9C5fUpcbstk_rad3_sm3_sup15.png");
  EXPECT_EQ(n.depthMap, "9C5fUpcbmap_rad3_sm3_sup15.png");
}

// Each of the five fields yields one character, as the all-zero time with day 1 giving "10000"
// shows. The overload taking a host reads the current time and also returns five characters.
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

// The part is an underscore plus the stem of the first marked entry; the unmarked skip.jpg is
// passed over and the extension is dropped. It stays empty unless the second argument or
// addOriginalName asks for it.
TEST(ResultNaming, OriginalNamePartFromFirstMarkedEntry) {
  qx::Session s;
  s.list.append({"skip.jpg", false});
  s.list.append({"IMG_0001.JPG", true});
  s.list.append({"IMG_0002.JPG", true});
  EXPECT_EQ(qx::originalNamePartFor(s, false), "");
  EXPECT_EQ(qx::originalNamePartFor(s, true), "_IMG_0001");
  s.naming.addOriginalName = true;
  EXPECT_EQ(qx::originalNamePartFor(s, false), "_IMG_0001");
}
