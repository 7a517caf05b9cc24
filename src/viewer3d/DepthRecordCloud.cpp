/*
 * Turns a stacked picture and its same-sized depth record into a HoloCloud. All inputs are checked
 * first and rejected with std::invalid_argument; then every grid position on the stride is tested
 * against the score in the record's first byte, and each passing pixel is added with the depth
 * from the record's third byte, in sixteenths of a layer, and the picture's colour reordered from
 * blue, green, red.
 */
#include "viewer3d/DepthRecordCloud.h"

#include <cmath>
#include <stdexcept>

namespace qx {

HoloCloud cloudFromDepthRecord(const Picture& result, const Picture& record, const DepthRecordCloudSettings& settings) {
  const int w = result.width(), h = result.height();
  if (record.width() != w || record.height() != h)
    throw std::invalid_argument("the depth record and the picture differ in size");
  if (w < 1 || h < 1 || w > 65535 || h > 65535)
    throw std::invalid_argument("the picture must be 1 to 65535 pixels wide and high");
  if (settings.minScore < 0 || settings.minScore > 255) throw std::invalid_argument("the minimum score must be 0..255");
  if (settings.layers < 1 || settings.layers > 4096) throw std::invalid_argument("the number of layers must be 1..4096");
  if (settings.stride < 0 || settings.stride > 65535) throw std::invalid_argument("the stride must be 0..65535");
  // A stride of 0 falls back to HoloCloud::strideFor, so a large picture is sampled rather than
  // read pixel by pixel.
  const int stride = settings.stride > 0 ? settings.stride : HoloCloud::strideFor(w, h);

  HoloCloud cloud;
  cloud.reset(w, h, settings.layers, stride);
  for (int y = 0; y < h; y += stride) {
    const std::uint8_t* rec = record.row(y);
    const std::uint8_t* pic = result.row(y);
    for (int x = 0; x < w; x += stride) {
      const std::uint8_t* r = rec + 3 * static_cast<std::size_t>(x);
      // The test is strict: with minScore 15 a score of exactly 15 is skipped.
      if (r[0] <= settings.minScore) continue;  // blue byte: the score
      // Example: layers 10 and d = 128 give 128 x 10 / 255 - 1 = 4.02, which rounds to 64
      // sixteenths; with layers 255, d = 255 gives 254 layers, 4064 sixteenths.
      const double layer = r[2] * double(settings.layers) / 255.0 - 1.0;
      const int sixteenths = static_cast<int>(std::nearbyint(16.0 * layer));
      const std::uint8_t* c = pic + 3 * static_cast<std::size_t>(x);
      // Depth values too small to reach the first image come out negative and are stored as 0; the
      // colour bytes are passed as red, green, blue.
      cloud.add(x, y, sixteenths < 0 ? 0 : sixteenths, c[2], c[1], c[0]);
    }
  }
  return cloud;
}

}  // namespace qx
