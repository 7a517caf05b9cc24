// The ten-step undo ring, its backup images and undoing into either window.
#include "windows/UndoRing.h"

#include <gtest/gtest.h>

namespace qx {
namespace {

Picture tagged(int tag) {
  Picture p(2, 1);
  p.fill(static_cast<std::uint8_t>(tag), 0, 0);
  return p;
}
int tagOf(const Picture& p) { return p.empty() ? -1 : p.pixel(0, 0)[0]; }

TEST(UndoRing, WrapsAfterTenAndUndoesNewestFirst) {
  UndoRing ring;
  EditBuffers buffers;
  for (int i = 1; i <= 12; ++i) ring.push(buffers, tagged(i), nullptr, false);
  EXPECT_EQ(ring.count(), 10);
  EXPECT_EQ(ring.writeIndex(), 2);
  EXPECT_EQ(tagOf(buffers.backupImage), 12);
  Picture shown, current;
  UndoTargets t{&shown, &current, nullptr, nullptr, nullptr};
  for (int expected = 12; expected >= 3; --expected) {
    ASSERT_EQ(undoStep(ring, t), UndoneWindow::ImageWindow);
    EXPECT_EQ(tagOf(shown), expected);
    EXPECT_EQ(tagOf(current), expected);
  }
  // The two oldest states were overwritten; the empty ring does nothing.
  EXPECT_TRUE(ring.empty());
  EXPECT_FALSE(undoStep(ring, t));
  EXPECT_EQ(tagOf(shown), 3);
  // Pushing after emptying continues at the current index.
  ring.push(buffers, tagged(40), nullptr, false);
  ASSERT_TRUE(undoStep(ring, t));
  EXPECT_EQ(tagOf(shown), 40);
}

TEST(UndoRing, ResultWindowStatesRestoreResultAndDepthMap) {
  UndoRing ring;
  EditBuffers buffers;
  const Picture depth = tagged(90);
  ring.push(buffers, tagged(1), nullptr, false);
  ring.push(buffers, tagged(50), &depth, true);
  EXPECT_EQ(tagOf(buffers.backupImage), 50);
  EXPECT_EQ(tagOf(buffers.secondBackupImage), 90);
  // A second picture without the flag is not kept.
  ring.push(buffers, tagged(2), &depth, false);
  Picture shown = tagged(0), current = tagged(0), resultShown = tagged(0), result = tagged(0), map = tagged(0);
  UndoTargets t{&shown, &current, &resultShown, &result, &map};
  EXPECT_EQ(undoStep(ring, t), UndoneWindow::ImageWindow);
  EXPECT_EQ(tagOf(shown), 2);
  EXPECT_EQ(tagOf(map), 0);
  EXPECT_EQ(undoStep(ring, t), UndoneWindow::ResultWindow);
  EXPECT_EQ(tagOf(resultShown), 50);
  EXPECT_EQ(tagOf(result), 50);
  EXPECT_EQ(tagOf(map), 90);
  EXPECT_EQ(tagOf(shown), 2);  // the image window is untouched
}

}  // namespace
}  // namespace qx
