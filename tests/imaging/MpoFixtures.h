// Small JPEG and MPO fixtures for the MPO tests, made in code with libjpeg-turbo.
#pragma once
#include <turbojpeg.h>

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "imaging/Picture.h"

namespace qxtest {

using Bytes = std::vector<std::uint8_t>;

// A picture with a diagonal colour ramp, so every block holds real data.
inline qx::Picture rampPicture(int w, int h, int seed = 0) {
  qx::Picture p(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* px = p.pixel(x, y);
      px[0] = static_cast<std::uint8_t>(x * 7 + seed);
      px[1] = static_cast<std::uint8_t>(y * 5 + 2 * seed);
      px[2] = static_cast<std::uint8_t>((x + y) * 3 + 3 * seed);
    }
  return p;
}

// A JFIF JPEG: SOI, the encoder's 18-byte APP0, tables, frame, scan, EOI.
inline Bytes encodeJpeg(const qx::Picture& p, int quality = 90) {
  tjhandle h = tjInitCompress();
  unsigned char* buf = nullptr;
  unsigned long size = 0;
  const int rc = tjCompress2(h, p.data(), p.width(), static_cast<int>(p.stride()), p.height(), TJPF_BGR, &buf, &size,
                             TJSAMP_420, quality, 0);
  if (rc != 0) throw std::runtime_error(tjGetErrorStr2(h));
  Bytes out(buf, buf + size);
  tjFree(buf);
  tjDestroy(h);
  return out;
}

// Decodes to BGR; throws on any decoder warning, so a damaged stream cannot pass.
inline qx::Picture decodeJpeg(const Bytes& j) {
  tjhandle h = tjInitDecompress();
  int w = 0, ht = 0, sub = 0, cs = 0;
  if (tjDecompressHeader3(h, j.data(), j.size(), &w, &ht, &sub, &cs) != 0) {
    std::string e = tjGetErrorStr2(h);
    tjDestroy(h);
    throw std::runtime_error(e);
  }
  qx::Picture p(w, ht);
  if (tjDecompress2(h, j.data(), j.size(), p.data(), w, static_cast<int>(p.stride()), ht, TJPF_BGR,
                    TJFLAG_STOPONWARNING) != 0) {
    std::string e = tjGetErrorStr2(h);
    tjDestroy(h);
    throw std::runtime_error(e);
  }
  tjDestroy(h);
  return p;
}

// Inserts comment segments right after the APP0 so that the stream is exactly `total` bytes.
inline Bytes padJpegTo(Bytes j, std::size_t total) {
  std::size_t extra = total - j.size();
  Bytes com;
  while (extra > 0) {
    std::size_t seg = std::min<std::size_t>(extra, 65537);  // marker 2 + length field 65535
    if (extra - seg > 0 && extra - seg < 4) seg -= 4;      // leave room for one more whole segment
    if (seg < 4) throw std::logic_error("cannot pad JPEG to that size");
    const Bytes head = {0xFF, 0xFE, static_cast<std::uint8_t>((seg - 2) >> 8), static_cast<std::uint8_t>(seg - 2)};
    com.insert(com.end(), head.begin(), head.end());
    com.insert(com.end(), seg - 4, 'x');
    extra -= seg;
  }
  j.insert(j.begin() + 20, com.begin(), com.end());
  return j;
}

inline Bytes readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline void writeFile(const std::filesystem::path& p, const Bytes& b) {
  std::ofstream out(p, std::ios::binary);
  out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

inline std::uint32_t le32(const Bytes& b, std::size_t at) {
  return b.at(at) | (b.at(at + 1) << 8) | (b.at(at + 2) << 16) | (static_cast<std::uint32_t>(b.at(at + 3)) << 24);
}

inline bool startsWith(const Bytes& b, std::size_t at, const Bytes& prefix) {
  return b.size() >= at + prefix.size() && std::equal(prefix.begin(), prefix.end(), b.begin() + at);
}

// Whether the stream holds an APP2 segment carrying Multi-Picture data.
inline bool hasMpSegment(const Bytes& b) {
  for (std::size_t i = 0; i + 8 <= b.size(); ++i)
    if (b[i] == 0xFF && b[i + 1] == 0xE2 && std::memcmp(&b[i + 4], "MPF\0", 4) == 0) return true;
  return false;
}

}  // namespace qxtest
