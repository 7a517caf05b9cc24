/*
 * Sizes, fills and compares the BGR Picture and the Grey8 buffer; reset() checks the size, sets
 * the padded stride and gets zeroed storage from PixelBuffer, and the comparisons look at pixel
 * bytes only.
 */
#include "imaging/Picture.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace qx {

namespace {
void checkSize(int width, int height) {
  // Zero is allowed and gives an empty picture with no storage.
  if (width < 0 || height < 0) throw std::invalid_argument("picture size must not be negative");
}
}  // namespace

Picture::Picture(int width, int height) { reset(width, height); }

void Picture::reset(int width, int height) {
  checkSize(width, height);
  width_ = width;
  height_ = height;
  stride_ = strideFor(width);
  // For example width 5 gives 15 bytes rounded up to a stride of 16, so height 2 asks for 32
  // bytes; a reset to the same byte count clears in place.
  data_.assignZeros(stride_ * static_cast<std::size_t>(height));
}

void Picture::fill(std::uint8_t b, std::uint8_t g, std::uint8_t r) {
  for (int y = 0; y < height_; ++y) {
    std::uint8_t* p = row(y);
    for (int x = 0; x < width_; ++x, p += 3) {
      p[0] = b;
      p[1] = g;
      p[2] = r;
    }
  }
}

bool Picture::samePixels(const Picture& other) const {
  if (width_ != other.width_ || height_ != other.height_) return false;
  // Only the pixel bytes are compared: 15 of the 16 for width 5, skipping the padding.
  const std::size_t n = static_cast<std::size_t>(width_) * 3;
  for (int y = 0; y < height_; ++y)
    if (std::memcmp(row(y), other.row(y), n) != 0) return false;
  return true;
}

Grey8::Grey8(int width, int height) { reset(width, height); }

void Grey8::reset(int width, int height) {
  checkSize(width, height);
  width_ = width;
  height_ = height;
  stride_ = strideFor(width);
  data_.assignZeros(stride_ * static_cast<std::size_t>(height));
}

void Grey8::fill(std::uint8_t v) {
  // Writes the padding too; an empty buffer has no storage, so it is skipped.
  if (data_.size()) std::memset(data_.data(), v, data_.size());
}

bool Grey8::samePixels(const Grey8& other) const {
  if (width_ != other.width_ || height_ != other.height_) return false;
  for (int y = 0; y < height_; ++y)
    if (std::memcmp(row(y), other.row(y), static_cast<std::size_t>(width_)) != 0) return false;
  return true;
}

}  // namespace qx
