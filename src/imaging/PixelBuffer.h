// The byte store behind Picture and Grey8: zero-filled when created, but through calloc, so a
// large buffer is handed out as untouched zero pages by the system. A decoder that allocates a
// picture and then finds the data cut short therefore costs only the rows it really wrote, not
// the size a hostile header declared.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace qx {

class PixelBuffer {
 public:
  PixelBuffer() = default;
  PixelBuffer(const PixelBuffer& other) : PixelBuffer() { copyFrom(other); }
  PixelBuffer(PixelBuffer&& other) noexcept : bytes_(std::move(other.bytes_)), size_(other.size_) { other.size_ = 0; }
  PixelBuffer& operator=(const PixelBuffer& other) {
    if (this != &other) copyFrom(other);
    return *this;
  }
  PixelBuffer& operator=(PixelBuffer&& other) noexcept {
    bytes_ = std::move(other.bytes_);
    size_ = other.size_;
    other.size_ = 0;
    return *this;
  }

  std::size_t size() const { return size_; }
  std::uint8_t* data() { return bytes_.get(); }
  const std::uint8_t* data() const { return bytes_.get(); }

  // `size` zero bytes. A buffer of the same size is cleared in place (it is resident already);
  // any other size gets fresh zero pages.
  void assignZeros(std::size_t size) {
    if (size == size_) {
      if (size_) std::memset(bytes_.get(), 0, size_);
      return;
    }
    bytes_.reset();
    size_ = 0;
    if (!size) return;
    auto* p = static_cast<std::uint8_t*>(std::calloc(size, 1));
    if (!p) throw std::bad_alloc();
    bytes_.reset(p);
    size_ = size;
  }

 private:
  struct Free {
    void operator()(std::uint8_t* p) const { std::free(p); }
  };
  void copyFrom(const PixelBuffer& other) {
    if (other.size_ != size_) {
      bytes_.reset();
      size_ = 0;
      if (other.size_) {
        auto* p = static_cast<std::uint8_t*>(std::malloc(other.size_));
        if (!p) throw std::bad_alloc();
        bytes_.reset(p);
        size_ = other.size_;
      }
    }
    if (size_) std::memcpy(bytes_.get(), other.bytes_.get(), size_);
  }

  std::unique_ptr<std::uint8_t, Free> bytes_;
  std::size_t size_ = 0;
};

}  // namespace qx
