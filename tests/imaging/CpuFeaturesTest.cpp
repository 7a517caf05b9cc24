/*
 * Checks that ScopedPlainKernels switches the AVX2 kernels off while it exists, nests, and on
 * leaving restores the choice it found, without changing what cpuHasAvx2 reports.
 */
#include <gtest/gtest.h>

#include "imaging/CpuFeatures.h"

using namespace qx;

TEST(ScopedPlainKernels, ForcesThePlainLoopsAndRestoresWhatItFound) {
  const bool normal = cpuHasAvx2();
  EXPECT_EQ(useAvx2Kernels(), normal);
  {
    ScopedPlainKernels outer;
    EXPECT_FALSE(useAvx2Kernels());
    {
      ScopedPlainKernels inner;
      EXPECT_FALSE(useAvx2Kernels());
    }
    EXPECT_FALSE(useAvx2Kernels());  // the inner one restores "plain", not the processor's choice
    EXPECT_EQ(cpuHasAvx2(), normal);
  }
  EXPECT_EQ(useAvx2Kernels(), normal);
}
