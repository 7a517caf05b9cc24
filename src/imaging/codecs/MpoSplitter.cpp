// Splitting an MPO into stand-alone JPEG streams.
//
// The file comes from cameras and the internet, so every step is bounds-checked: segments are
// followed by their length fields (never scanned through, since MP data may contain 0xFF bytes),
// and a length that runs past the end, or a missing end-of-image marker, is reported as damage.
#include <cstring>

#include "imaging/codecs/ImageIO.h"
#include "imaging/codecs/JpegMarkers.h"
#include "imaging/codecs/MpoBytes.h"

namespace qx::mpo {

namespace {

using jpeg::npos;

bool isMpSegment(const std::uint8_t* d, std::size_t m, std::size_t end) {
  return d[m + 1] == 0xE2 && end - m >= 8 && std::memcmp(d + m + 4, "MPF\0", 4) == 0;
}

struct Extracted {
  Bytes jpeg;
  std::size_t end = 0;  // one past the image's EOI
};

// One image whose SOI is at `soi`: SOI, the image's own APP0 or our JFIF segment, its application
// segments except MP segments, then everything from the first table or frame segment to the EOI.
Extracted extractImage(const std::uint8_t* d, std::size_t size, std::size_t soi, const std::string& name,
                       const std::string& which) {
  auto damaged = [&](const std::string& why) { return ImageError(name, "the " + which + " image " + why); };
  Extracted x;
  x.jpeg.reserve(size - soi + kJfifSegmentSize);
  x.jpeg.push_back(0xFF);
  x.jpeg.push_back(jpeg::kSOI);
  std::size_t p = soi + 2;
  std::size_t m = jpeg::findMarker(d, size, p);
  if (m == npos) throw damaged("is truncated right after its start");
  if (d[m + 1] == 0xE0) {
    const std::size_t e = jpeg::segmentEnd(d, size, m);
    if (e == npos) throw damaged("is truncated (a segment runs past the end of the file)");
    x.jpeg.insert(x.jpeg.end(), d + m, d + e);
    p = e;
  } else {
    const Bytes& jfif = jfifSegment();
    x.jpeg.insert(x.jpeg.end(), jfif.begin(), jfif.end());
  }
  for (;;) {
    m = jpeg::findMarker(d, size, p);
    if (m == npos) throw damaged("is truncated (no picture data)");
    if (!jpeg::isAppOrComment(d[m + 1])) break;
    const std::size_t e = jpeg::segmentEnd(d, size, m);
    if (e == npos) throw damaged("is truncated (a segment runs past the end of the file)");
    if (!isMpSegment(d, m, e)) x.jpeg.insert(x.jpeg.end(), d + m, d + e);
    p = e;
  }
  // Tables, frame and scans: segments by their lengths, entropy-coded data by scanning (it holds
  // 0xFF only as 0xFF 0x00 or restart markers).
  const std::size_t bodyStart = m;
  std::size_t q = m;
  for (;;) {
    const std::size_t k = jpeg::findMarker(d, size, q);
    if (k == npos) throw damaged("is truncated (no end-of-image marker)");
    const std::uint8_t code = d[k + 1];
    if (code == jpeg::kEOI) {
      x.end = k + 2;
      break;
    }
    if (code == jpeg::kSOI) throw damaged("has no end-of-image marker before the next image starts");
    if (jpeg::isStandalone(code)) {
      q = k + 2;
      continue;
    }
    const std::size_t e = jpeg::segmentEnd(d, size, k);
    if (e == npos) throw damaged("is truncated (a segment runs past the end of the file)");
    q = e;
  }
  x.jpeg.insert(x.jpeg.end(), d + bodyStart, d + x.end);
  return x;
}

std::size_t findSoi(const std::uint8_t* d, std::size_t size, std::size_t from) {
  for (std::size_t p = from; p + 1 < size; ++p) {
    const void* hit = std::memchr(d + p, 0xFF, size - 1 - p);
    if (!hit) return npos;
    p = static_cast<const std::uint8_t*>(hit) - d;
    if (d[p + 1] == jpeg::kSOI) return p;
  }
  return npos;
}

}  // namespace

SplitImages splitMpo(const std::uint8_t* data, std::size_t size, const std::string& name) {
  if (size < 2 || data[0] != 0xFF || data[1] != jpeg::kSOI)
    throw ImageError(name, "it does not begin with a JPEG start-of-image marker, so it holds no picture");
  SplitImages result;
  Extracted first = extractImage(data, size, 0, name, "first");
  result.first = std::move(first.jpeg);
  // Whatever lies between the images (padding, camera trailers) is passed over; without a second
  // start-of-image marker the file holds one picture.
  const std::size_t soi = findSoi(data, size, first.end);
  if (soi != npos) result.second = extractImage(data, size, soi, name, "second").jpeg;
  return result;
}

}  // namespace qx::mpo
