#include "imaging/CpuFeatures.h"

#include <atomic>

namespace qx {

namespace {
// Read by pool threads while the main thread may hold a ScopedPlainKernels: atomic, though a
// relaxed load is enough, since the work that reads it is handed out after the store.
std::atomic<bool> plainOnly{false};
}  // namespace

bool cpuHasAvx2() {
#if defined(__x86_64__) || defined(__i386__)
  // The contrast kernels' AVX2 copy also uses BMI1/BMI2. Every processor with AVX2 has them, but a
  // virtual machine may hide some flags, so the kernels' whole instruction set is asked for.
  static const bool avx2 =
      __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2");
  return avx2;
#else
  return false;
#endif
}

bool useAvx2Kernels() { return cpuHasAvx2() && !plainOnly.load(std::memory_order_relaxed); }

ScopedPlainKernels::ScopedPlainKernels() : previous_(plainOnly.exchange(true, std::memory_order_relaxed)) {}

ScopedPlainKernels::~ScopedPlainKernels() { plainOnly.store(previous_, std::memory_order_relaxed); }

}  // namespace qx
