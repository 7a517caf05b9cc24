// Noise pictures for tests: every byte of every row drawn from std::mt19937, whose sequence the
// C++ standard fixes, so a seed names the same picture on every machine.
#pragma once
#include <random>

#include "imaging/Picture.h"

namespace qxtest {

qx::Picture randomPicture(int width, int height, unsigned seed);
// The same drawing from a generator the test keeps, for several pictures of one sequence.
qx::Picture randomPicture(int width, int height, std::mt19937& rng);

}  // namespace qxtest
