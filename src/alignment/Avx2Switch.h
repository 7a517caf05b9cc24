// The on/off switch of one family of AVX2 kernels: on where the processor has AVX2, unless a test or
// benchmark asked for the portable loop.
#pragma once

namespace qx::detail {

class Avx2Switch {
 public:
  bool available() const {
    static const bool cpu = __builtin_cpu_supports("avx2");
    return cpu && !baselineOnly_;
  }
  void setBaselineOnly(bool on) { baselineOnly_ = on; }

 private:
  bool baselineOnly_ = false;
};

}  // namespace qx::detail
