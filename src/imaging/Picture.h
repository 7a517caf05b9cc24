// The in-memory picture types: 24-bit BGR pictures and 8-bit grey buffers.
#pragma once
#include <cstddef>
#include <cstdint>

#include "imaging/PixelBuffer.h"

namespace qx {

// A 24-bit picture: bytes in blue, green, red order, rows from the top, each row padded to a
// multiple of 4 bytes (so it can be shown as a QImage::Format_BGR888 or written as a BMP row
// without copying). Value type: copying copies the pixels, moving is cheap.
class Picture {
 public:
  Picture() = default;
  Picture(int width, int height);  // all pixels black

  int width() const { return width_; }
  int height() const { return height_; }
  std::size_t stride() const { return stride_; }
  bool empty() const { return width_ == 0 || height_ == 0; }
  std::size_t byteSize() const { return data_.size(); }

  std::uint8_t* row(int y) { return data_.data() + static_cast<std::size_t>(y) * stride_; }
  const std::uint8_t* row(int y) const { return data_.data() + static_cast<std::size_t>(y) * stride_; }
  std::uint8_t* pixel(int x, int y) { return row(y) + 3 * static_cast<std::size_t>(x); }
  const std::uint8_t* pixel(int x, int y) const { return row(y) + 3 * static_cast<std::size_t>(x); }
  std::uint8_t* data() { return data_.data(); }
  const std::uint8_t* data() const { return data_.data(); }

  // New size; all pixels black (old contents are not kept).
  void reset(int width, int height);
  void fill(std::uint8_t b, std::uint8_t g, std::uint8_t r);
  // Pixel-wise equality; the row padding is ignored.
  bool samePixels(const Picture& other) const;
  friend bool operator==(const Picture& a, const Picture& b) { return a.samePixels(b); }

  static std::size_t strideFor(int width) { return (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t(3); }

 private:
  int width_ = 0;
  int height_ = 0;
  std::size_t stride_ = 0;
  PixelBuffer data_;
};

// An 8-bit grey buffer with the same row layout rules (rows padded to 4 bytes).
class Grey8 {
 public:
  Grey8() = default;
  Grey8(int width, int height);  // all zero

  int width() const { return width_; }
  int height() const { return height_; }
  std::size_t stride() const { return stride_; }
  bool empty() const { return width_ == 0 || height_ == 0; }

  std::uint8_t* row(int y) { return data_.data() + static_cast<std::size_t>(y) * stride_; }
  const std::uint8_t* row(int y) const { return data_.data() + static_cast<std::size_t>(y) * stride_; }
  std::uint8_t& at(int x, int y) { return row(y)[x]; }
  std::uint8_t at(int x, int y) const { return row(y)[x]; }
  std::uint8_t* data() { return data_.data(); }
  const std::uint8_t* data() const { return data_.data(); }

  void reset(int width, int height);
  void fill(std::uint8_t v);
  bool samePixels(const Grey8& other) const;
  friend bool operator==(const Grey8& a, const Grey8& b) { return a.samePixels(b); }

  static std::size_t strideFor(int width) { return (static_cast<std::size_t>(width) + 3) & ~std::size_t(3); }

 private:
  int width_ = 0;
  int height_ = 0;
  std::size_t stride_ = 0;
  PixelBuffer data_;
};

}  // namespace qx
