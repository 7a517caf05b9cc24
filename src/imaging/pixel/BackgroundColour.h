// Estimate of a picture's background colour from random samples.
#pragma once
#include <array>
#include <cstdint>
#include <random>

#include "imaging/Picture.h"

namespace qx {

// Takes 199 pixels at random columns 0 .. w-1 and rows 0 .. h-1 (w, h: the size of the last loaded
// image; positions outside the shown picture are clamped to it), sorts them ascending by
// blue + 4 green + 2 red (equal keys keep their drawing order) and returns the 100th (the median),
// as {blue, green, red}. An empty picture gives black.
std::array<std::uint8_t, 3> searchbgcolour(const Picture& shown, int w, int h, std::mt19937& random);

}  // namespace qx
