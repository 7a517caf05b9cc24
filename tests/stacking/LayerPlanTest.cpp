/*
 * Checks how planLayers turns a list of marked entries and a skip count into layers, covering
 * which ranks are loaded, their depth values and list positions. It also checks groupDivisor and
 * stepFileName. Every expected depth in these tests fits round-half-even of 255 × k / n, so 7 of
 * 10 gives 178.
 */
#include <gtest/gtest.h>

#include <vector>

#include "stacking/LayerPlan.h"

using namespace qx;

namespace {
// Keeps the k of each loaded layer in plan order, so skipped layers drop out of the result.
std::vector<int> loadedRanks(const std::vector<PlannedLayer>& plan) {
  std::vector<int> ks;
  for (const auto& l : plan)
    if (l.loaded) ks.push_back(l.k);
  return ks;
}
}  // namespace

TEST(LayerPlan, VisitsFromTheLastMarkedEntryUpwardAndSkips) {
  std::vector<int> marked{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  auto plan = planLayers(marked, 2);
  // With skip 2, every third rank counting down from 10 is loaded.
  EXPECT_EQ(loadedRanks(plan), (std::vector<int>{10, 7, 4, 1}));
  std::vector<int> depths;
  for (const auto& l : plan)
    if (l.loaded) depths.push_back(l.depth);
  EXPECT_EQ(depths, (std::vector<int>{255, 178, 102, 26}));  // 7 x 25.5 = 178.5 rounds to even
  EXPECT_EQ(plan.size(), 10u);                                // skipped layers keep their k

  // Skip 0 loads all ten ranks, and skip 9 leaves only rank 10. Skip 4 gives 10 and then 10 − 5 =
  // 5.
  EXPECT_EQ(loadedRanks(planLayers(marked, 0)).size(), 10u);
  EXPECT_EQ(loadedRanks(planLayers(marked, 9)), (std::vector<int>{10}));
  EXPECT_EQ(loadedRanks(planLayers(marked, 4)), (std::vector<int>{10, 5}));
}

TEST(LayerPlan, ListPositionsComeFromTheMarkedEntries) {
  auto plan = planLayers({1, 4, 7}, 0);  // unmarked entries in between are passed over
  ASSERT_EQ(plan.size(), 3u);
  // The plan runs from the last marked entry downward, so plan[0] points at list position 7.
  EXPECT_EQ(plan[0].listIndex, 7);
  EXPECT_EQ(plan[2].listIndex, 1);
  EXPECT_EQ(plan[0].depth, 255);
  EXPECT_EQ(plan[1].depth, 170);
  EXPECT_EQ(plan[2].depth, 85);
}

TEST(LayerPlan, DivisorsAndStepNames) {
  EXPECT_EQ(groupDivisor(255), 1);
  EXPECT_EQ(groupDivisor(256), 2);
  EXPECT_EQ(groupDivisor(600), 3);
  auto long300 = planLayers(std::vector<int>(300, 0), 0);
  EXPECT_EQ(long300.front().depth, 255);
  EXPECT_EQ(long300.back().depth, 1);  // 0.85 rounds up: depth 0 never belongs to a layer
  EXPECT_EQ(stepFileName(1), "step_001.bmp");
  EXPECT_EQ(stepFileName(12), "step_012.bmp");
  EXPECT_EQ(stepFileName(1234), "step_1234.bmp");
}
