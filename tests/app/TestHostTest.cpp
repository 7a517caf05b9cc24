// The scripted host other tests rely on.
#include <gtest/gtest.h>

#include <thread>

#include "support/TestHost.h"

// Scripted answers are used first, in order; once they run out the host gives the cautious choice
// for the buttons (No for YesNo, Cancel for YesNoCancel) and counts each such fallback, while
// every prompt text is recorded.
TEST(TestHost, ScriptedAnswersThenCautiousDefaults) {
  qxtest::TestHost host;
  host.answers = {qx::Answer::Yes};
  EXPECT_EQ(host.confirm("q1", qx::Buttons::YesNo), qx::Answer::Yes);
  EXPECT_EQ(host.confirm("q2", qx::Buttons::YesNo), qx::Answer::No);
  EXPECT_EQ(host.confirm("q3", qx::Buttons::YesNoCancel), qx::Answer::Cancel);
  EXPECT_EQ(host.unscriptedConfirms, 2);
  EXPECT_EQ(host.confirms, (std::vector<std::string>{"q1", "q2", "q3"}));
}

TEST(TestHost, PostedWorkRunsAtProcessEvents) {
  qxtest::TestHost host;
  int ran = 0;
  // Posting from another thread only queues the work; it runs on the test's thread when
  // processEvents is called.
  std::thread t([&] { host.postToMainThread([&] { ++ran; }); });
  t.join();
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(host.pendingPosted(), 1);
  host.processEvents();
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(host.processEventsCount, 1);
}
