// Alignment kernels: one AlignToReference on a 24-megapixel pair against decoding that pair,
// and the cost of one sample-grid evaluation at several image sizes (it must not grow).
#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "alignment/AlignSearch.h"
#include "alignment/AlignToReference.h"
#include "alignment/Correction.h"
#include "alignment/GreyBuf.h"

#ifndef QUARNEX_SOURCE_DIR
// Without a definition from the build, the sample path is looked up relative to the working
// directory.
#define QUARNEX_SOURCE_DIR "."
#endif

namespace {

// Reads the header to size the picture, then decompresses as BGR using the picture's own stride as
// the row pitch, so padded rows land correctly; a bad header throws before any allocation.
qx::Picture decode(const std::vector<unsigned char>& bytes) {
  tjhandle tj = tjInitDecompress();
  int w = 0, h = 0, sub = 0, cs = 0;
  if (tjDecompressHeader3(tj, bytes.data(), bytes.size(), &w, &h, &sub, &cs) != 0) throw std::runtime_error("bad JPEG");
  qx::Picture p(w, h);
  tjDecompress2(tj, bytes.data(), bytes.size(), p.data(), w, static_cast<int>(p.stride()), h, TJPF_BGR, 0);
  tjDestroy(tj);
  return p;
}

// Uses 4:2:0 subsampling at quality 90, then copies turbojpeg's buffer into a vector so the buffer
// can be freed with tjFree.
std::vector<unsigned char> encode(const qx::Picture& p) {
  tjhandle tj = tjInitCompress();
  unsigned char* buf = nullptr;
  unsigned long size = 0;
  tjCompress2(tj, p.data(), p.width(), static_cast<int>(p.stride()), p.height(), TJPF_BGR, &buf, &size, TJSAMP_420, 90,
              0);
  std::vector<unsigned char> out(buf, buf + size);
  tjFree(buf);
  tjDestroy(tj);
  return out;
}

// The demo photo scaled (nearest pixel, then a light blur from the bilinear resize) to w x h.
qx::Picture photoAt(int w, int h) {
  std::ifstream in(std::string(QUARNEX_SOURCE_DIR) + "/samples/pcb_004.jpg", std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
  // An empty read means the sample file is missing or unreadable.
  if (bytes.empty()) throw std::runtime_error("samples/pcb_004.jpg not found");
  const qx::Picture src = decode(bytes);
  qx::Picture out(w, h);
  for (int y = 0; y < h; ++y) {
    // Nearest source row, computed in long long so y times the source height cannot overflow; for
    // example, with h 4000 and a source height of 3000, y 1000 maps to row 750.
    const std::uint8_t* s = src.row(static_cast<int>(static_cast<long long>(y) * src.height() / h));
    std::uint8_t* d = out.row(y);
    for (int x = 0; x < w; ++x) {
      // Nearest source column, times 3 bytes per BGR pixel.
      const std::uint8_t* p = s + 3 * (static_cast<long long>(x) * src.width() / w);
      d[3 * x] = p[0];
      d[3 * x + 1] = p[1];
      d[3 * x + 2] = p[2];
    }
  }
  return out;
}

// The reference and a drifted copy of it (enlarged 0.4 %, turned 0.3 about the centre 3000,2000,
// moved by -9,5), plus both as JPEGs for the decode comparison.
struct Pair24 {
  qx::Picture reference, image;
  std::vector<unsigned char> jpegA, jpegB;
  Pair24() {
    reference = photoAt(6000, 4000);
    image = reference;
    qx::ResizeAboutCentre(image, 1.004, 1.004);
    qx::RotateBitmap(image, 3000, 2000, 0.3);
    qx::ShiftBitmap(image, -9, 5);
    jpegA = encode(reference);
    jpegB = encode(image);
  }
  // Built once on first use, so the resize, warp and encode work stays outside every timed loop.
  static const Pair24& get() {
    static const Pair24 pair;
    return pair;
  }
};

void BM_AlignToReference24MP(benchmark::State& state) {
  const Pair24& pair = Pair24::get();
  qx::AlignWorkspace workspace;  // as a series keeps it from one image to the next
  qx::Picture img;
  for (auto _ : state) {
    // The drifted picture is copied back untimed, so each timed call starts from the same input.
    state.PauseTiming();
    img = pair.image;
    state.ResumeTiming();
    // A fresh state on each pass keeps earlier results from carrying over; only the workspace is
    // reused.
    qx::AlignState s = qx::FreshAlignState(true, true);
    qx::AlignToReference(pair.reference, img, false, s, nullptr, &workspace);
    benchmark::DoNotOptimize(img.data());
  }
}
BENCHMARK(BM_AlignToReference24MP)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_DecodeJpegPair24MP(benchmark::State& state) {
  const Pair24& pair = Pair24::get();
  for (auto _ : state) {
    qx::Picture a = decode(pair.jpegA), b = decode(pair.jpegB);
    benchmark::DoNotOptimize(a.data());
    benchmark::DoNotOptimize(b.data());
  }
}
BENCHMARK(BM_DecodeJpegPair24MP)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// One cost evaluation on grey buffers of 2, 8 and 40 megapixels: the same ~2200 samples each time.
void BM_AlignCost(benchmark::State& state) {
  // A 3:2 frame: 1732 x 1154, 3464 x 2309 and 7746 x 5164 give about 2, 8 and 40 megapixels.
  const int w = static_cast<int>(state.range(0)), h = w * 2 / 3;
  qx::GreyBuffer a, b;
  a.w = b.w = w;
  a.h = b.h = h;
  a.pix.resize(static_cast<std::size_t>(w) * h);
  b.pix.resize(a.pix.size());
  for (std::size_t i = 0; i < a.pix.size(); ++i) {
    // A multiplicative hash gives pseudo-random pixels; offsetting the index by 7 makes b[i] equal
    // a[i+7].
    a.pix[i] = static_cast<std::uint8_t>(i * 2654435761u >> 24);
    b.pix[i] = static_cast<std::uint8_t>((i + 7) * 2654435761u >> 24);
  }
  for (auto _ : state) benchmark::DoNotOptimize(qx::AlignCost(a, b, 2, 0.3, 0.002, 1.5, -2.5));
}
BENCHMARK(BM_AlignCost)->Arg(1732)->Arg(3464)->Arg(7746)->Unit(benchmark::kMicrosecond);

}  // namespace
