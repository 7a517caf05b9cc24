// The fuzz targets' bodies as plain functions, shared by libFuzzer (scripts/fuzz) and the seed
// replay test (tests/fuzz), which runs every file of fuzz/seeds/<target>/ through its body with the
// normal compiler.
//
// A body takes arbitrary bytes and returns nullptr when the code under test handled them as it
// should, or else a short text naming the fault. Crashes and unexpected exceptions are faults too.
// Adding a target: fuzz/fuzz_<subsystem>_<what>.cpp with one body and QX_FUZZ_ENTRY(body) at its
// end, a line in kFuzzBodies, and seed files in fuzz/seeds/<target>/.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace qxfuzz {

using FuzzBodyFunction = const char* (*)(const std::uint8_t* data, std::size_t size);

const char* cleanGifBytes(const std::uint8_t* data, std::size_t size);
const char* decodePictureBytes(const std::uint8_t* data, std::size_t size);
const char* splitMpoBytes(const std::uint8_t* data, std::size_t size);
const char* readPlyBytes(const std::uint8_t* data, std::size_t size);

struct FuzzBody {
  const char* target;  // the fuzz target's name, and its seed folder's
  FuzzBodyFunction run;
};
inline constexpr FuzzBody kFuzzBodies[] = {
    {"fuzz_imaging_gif_cleaner", &cleanGifBytes},
    {"fuzz_imaging_image_reader", &decodePictureBytes},
    {"fuzz_imaging_mpo_split", &splitMpoBytes},
    {"fuzz_viewer3d_ply_reader", &readPlyBytes},
};

// libFuzzer's view of a fault is a crash.
inline void runOrAbort(FuzzBodyFunction body, const std::uint8_t* data, std::size_t size) {
  if (const char* fault = body(data, size)) {
    std::fprintf(stderr, "fault: %s\n", fault);
    std::abort();
  }
}

}  // namespace qxfuzz

// The libFuzzer entry, only in a fuzz target's own build (fuzz/CMakeLists.txt defines
// QUARNEX_FUZZ_ENTRY), so the replay test can link every body at once.
#ifdef QUARNEX_FUZZ_ENTRY
#define QX_FUZZ_ENTRY(body)                                                            \
  extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) { \
    qxfuzz::runOrAbort(body, data, size);                                              \
    return 0;                                                                          \
  }
#else
#define QX_FUZZ_ENTRY(body)
#endif
