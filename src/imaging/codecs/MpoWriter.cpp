// Building an MPO from two JPEG streams.
//
// Each image becomes: our fixed Exif header, an MP segment, one zero byte that completes the MP
// segment (its length field counts one byte more than the fixed block), and the JPEG body from its
// first segment after the leading APP0/APP1 segments. Those are dropped because the header's Exif
// takes their place; keeping an Exif segment would give the image two of them, and writing an MPO
// from split images again would add one more each time.
#include <limits>

#include "imaging/codecs/ImageIO.h"
#include "imaging/codecs/JpegMarkers.h"
#include "imaging/codecs/MpoBytes.h"

namespace qx::mpo {

namespace {

std::size_t bodyStart(const Bytes& j, const std::string& name) {
  if (j.size() < 4 || j[0] != 0xFF || j[1] != jpeg::kSOI)
    throw ImageError(name, "it is not a JPEG file (no start-of-image marker)");
  std::size_t p = 2;
  for (;;) {
    const std::size_t m = jpeg::findMarker(j.data(), j.size(), p);
    if (m == jpeg::npos) throw ImageError(name, "the JPEG data is truncated (no picture data)");
    const std::uint8_t code = j[m + 1];
    if (code != 0xE0 && code != 0xE1) return m;
    const std::size_t e = jpeg::segmentEnd(j.data(), j.size(), m);
    if (e == jpeg::npos) throw ImageError(name, "the JPEG data is truncated (a segment runs past the end)");
    p = e;
  }
}

void appendImage(Bytes& out, const Bytes& mpSegment, const Bytes& jpegData, std::size_t from) {
  const Bytes& header = firstImageHeader();
  out.insert(out.end(), header.begin(), header.end());
  out.insert(out.end(), mpSegment.begin(), mpSegment.end());
  out.push_back(0);
  out.insert(out.end(), jpegData.begin() + static_cast<std::ptrdiff_t>(from), jpegData.end());
}

}  // namespace

Bytes buildMpo(const Bytes& first, const Bytes& second, const std::string& firstName, const std::string& secondName) {
  const std::size_t from1 = bodyStart(first, firstName);
  const std::size_t from2 = bodyStart(second, secondName);
  Bytes out;
  out.reserve(2 * kFirstHeaderSize + kFirstMpSegmentSize + kSecondMpSegmentSize + first.size() + second.size());
  appendImage(out, firstMpSegment(0, 0, 0), first, from1);
  const std::size_t a = out.size();
  appendImage(out, secondMpSegment(), second, from2);
  const std::size_t b = out.size() - a;
  constexpr std::size_t kMax = std::numeric_limits<std::uint32_t>::max();
  if (a > kMax || b > kMax)
    throw ImageError(a > kMax ? firstName : secondName, "the picture is too large for an MPO file (over 4 GB)");
  const Bytes mp = firstMpSegment(static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b),
                                  static_cast<std::uint32_t>(a - kMpOffsetBase));
  std::copy(mp.begin(), mp.end(), out.begin() + kFirstHeaderSize);
  return out;
}

}  // namespace qx::mpo
