// Which copy of the pixel kernels runs: every kernel with an AVX2 copy asks useAvx2Kernels() and
// takes the AVX2 copy where the processor has AVX2, its plain loop otherwise. Both copies give the
// same bytes, so the choice changes speed only; tests hold a ScopedPlainKernels to run the plain
// loops on a processor with AVX2 and compare.
#pragma once

// Compiles a function for AVX2, for loops the compiler vectorises itself: write the loop once as
// an always-inline function and call it from a plain and a QX_AVX2_COPY function. On other
// processors the copy is plain code that useAvx2Kernels() never chooses.
#if defined(__x86_64__) || defined(__i386__)
#define QX_AVX2_COPY [[gnu::target("avx2")]]
#else
#define QX_AVX2_COPY
#endif

namespace qx {

// True when the processor runs the kernels' AVX2 copies (AVX2 with BMI1/BMI2), whatever the
// switch below says.
bool cpuHasAvx2();

// True when the kernels take their AVX2 copy: the processor has AVX2 and no ScopedPlainKernels is
// alive. Kernels ask once per call (or per band of rows), so pool tasks see the setting that held
// when the work was handed out.
bool useAvx2Kernels();

// While it lives, every kernel takes its plain loop; the setting it found comes back when it goes.
// Create it on the thread that starts the work, not while pool tasks of that work are running.
class ScopedPlainKernels {
 public:
  ScopedPlainKernels();
  ~ScopedPlainKernels();
  ScopedPlainKernels(const ScopedPlainKernels&) = delete;
  ScopedPlainKernels& operator=(const ScopedPlainKernels&) = delete;

 private:
  bool previous_;
};

}  // namespace qx
