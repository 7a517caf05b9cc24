/*
 * Maps a 24-bit BGR picture to palette indices in one of two ways. When the distinct colours fit
 * in maxColours, each becomes a palette entry, sorted by packed value, and pixels find their index
 * by binary search. Otherwise pixels are counted into a 32×32×32 histogram. Boxes of bins are
 * split at the population median until there are maxColours boxes or none can split. Each box's
 * mean colour becomes an entry, and each used bin maps to the nearest entry.
 */
#include "imaging/codecs/ColourQuantiser.h"

#include <algorithm>
#include <unordered_map>

namespace qx {

namespace {

// Pixels are stored blue, green, red, and the result is 0xRRGGBB, so the sorted exact palette
// orders by red, then green, then blue.
inline std::uint32_t packRgb(const std::uint8_t* bgr) {
  return (std::uint32_t(bgr[2]) << 16) | (std::uint32_t(bgr[1]) << 8) | bgr[0];
}

// The picture's distinct colours, sorted, when there are at most maxColours of them.
bool collectExactColours(const Picture& picture, int maxColours, std::vector<std::uint32_t>& colours) {
  // Only the keys matter. The search stops at the first colour past maxColours, so a many-coloured
  // picture costs at most maxColours + 1 entries.
  std::unordered_map<std::uint32_t, std::uint8_t> seen;
  seen.reserve(std::size_t(maxColours) * 2);
  for (int y = 0; y < picture.height(); ++y) {
    const std::uint8_t* p = picture.row(y);
    // No packed colour has a top byte, so this never matches the first pixel. A run of one colour
    // within a row is looked up once.
    std::uint32_t last = 0xFFFFFFFF;
    for (int x = 0; x < picture.width(); ++x, p += 3) {
      const std::uint32_t c = packRgb(p);
      if (c == last) continue;
      last = c;
      if (seen.emplace(c, 0).second && static_cast<int>(seen.size()) > maxColours) return false;
    }
  }
  // Sorting makes the result independent of the map's iteration order and lets lower_bound find
  // each index.
  colours.clear();
  for (const auto& [c, unused] : seen) colours.push_back(c);
  std::sort(colours.begin(), colours.end());
  return true;
}

// Five bits a channel gives 32768 bins. A pixel's bin is each channel shifted right by 3, so red
// 200 lands at level 25.
constexpr int kBits = 5;
constexpr int kSide = 1 << kBits;
inline int binIndex(int r, int g, int b) { return (r << (2 * kBits)) | (g << kBits) | b; }

struct Bin {
  std::uint64_t count = 0;
  std::uint64_t sum[3] = {0, 0, 0};  // red, green, blue in full 8-bit values
};

struct Box {
  int lo[3], hi[3];  // inclusive bin coordinates (red, green, blue)
  std::uint64_t count = 0;
};

// Tightens the box to the smallest bounds holding every populated bin and recounts its pixels. An
// empty box keeps its old bounds with count 0.
void shrinkBox(Box& box, const std::vector<Bin>& bins) {
  int lo[3] = {kSide, kSide, kSide}, hi[3] = {-1, -1, -1};
  box.count = 0;
  for (int r = box.lo[0]; r <= box.hi[0]; ++r)
    for (int g = box.lo[1]; g <= box.hi[1]; ++g)
      for (int b = box.lo[2]; b <= box.hi[2]; ++b) {
        const std::uint64_t n = bins[binIndex(r, g, b)].count;
        if (!n) continue;
        box.count += n;
        const int c[3] = {r, g, b};
        for (int k = 0; k < 3; ++k) {
          lo[k] = std::min(lo[k], c[k]);
          hi[k] = std::max(hi[k], c[k]);
        }
      }
  if (box.count)
    for (int k = 0; k < 3; ++k) {
      box.lo[k] = lo[k];
      box.hi[k] = hi[k];
    }
}

// Splits at the population median along the longest side; false when the box is one bin.
bool splitBox(const Box& box, const std::vector<Bin>& bins, Box& lower, Box& upper) {
  int axis = 0;
  for (int k = 1; k < 3; ++k)
    if (box.hi[k] - box.lo[k] > box.hi[axis] - box.lo[axis]) axis = k;
  if (box.hi[axis] == box.lo[axis]) return false;
  std::vector<std::uint64_t> slice(kSide, 0);
  for (int r = box.lo[0]; r <= box.hi[0]; ++r)
    for (int g = box.lo[1]; g <= box.hi[1]; ++g)
      for (int b = box.lo[2]; b <= box.hi[2]; ++b) {
        const int c[3] = {r, g, b};
        slice[c[axis]] += bins[binIndex(r, g, b)].count;
      }
  std::uint64_t running = 0;
  int cut = box.lo[axis];
  // Cuts at the first level where the running count reaches half the box. The loop stops one short
  // of hi, so the upper half keeps a level. Counts 1, 1, 10, 1 on levels 0..3 (total 13) reach 12
  // at level 2, so lower gets 0..2 and upper gets 3..3.
  for (int v = box.lo[axis]; v < box.hi[axis]; ++v) {
    running += slice[v];
    cut = v;
    if (2 * running >= box.count) break;
  }
  lower = upper = box;
  lower.hi[axis] = cut;
  upper.lo[axis] = cut + 1;
  shrinkBox(lower, bins);
  shrinkBox(upper, bins);
  // A split that leaves either half empty counts as a failure.
  return lower.count && upper.count;
}

}  // namespace

IndexedPicture quantiseColours(const Picture& picture, int maxColours) {
  maxColours = std::clamp(maxColours, 2, 256);
  IndexedPicture out;
  out.width = picture.width();
  out.height = picture.height();
  out.indices.resize(std::size_t(out.width) * out.height);

  std::vector<std::uint32_t> exact;
  if (collectExactColours(picture, maxColours, exact)) {
    for (std::uint32_t c : exact)
      out.palette.push_back({std::uint8_t(c >> 16), std::uint8_t(c >> 8), std::uint8_t(c)});
    // An empty picture still gets a one-entry palette.
    if (out.palette.empty()) out.palette.push_back({0, 0, 0});
    for (int y = 0; y < out.height; ++y) {
      const std::uint8_t* p = picture.row(y);
      std::uint8_t* o = out.indices.data() + std::size_t(y) * out.width;
      for (int x = 0; x < out.width; ++x, p += 3)
        o[x] = static_cast<std::uint8_t>(std::lower_bound(exact.begin(), exact.end(), packRgb(p)) - exact.begin());
    }
    return out;
  }

  // Median cut over a 5-bit-per-channel histogram.
  std::vector<Bin> bins(std::size_t(kSide) * kSide * kSide);
  for (int y = 0; y < out.height; ++y) {
    const std::uint8_t* p = picture.row(y);
    for (int x = 0; x < out.width; ++x, p += 3) {
      Bin& bin = bins[binIndex(p[2] >> 3, p[1] >> 3, p[0] >> 3)];
      ++bin.count;
      bin.sum[0] += p[2];
      bin.sum[1] += p[1];
      bin.sum[2] += p[0];
    }
  }
  std::vector<Box> boxes;
  // The exact path failed, so this box holds pixels, and every box made by a successful split does
  // too; the divisions below rely on that.
  Box all{{0, 0, 0}, {kSide - 1, kSide - 1, kSide - 1}, 0};
  shrinkBox(all, bins);
  boxes.push_back(all);
  // A box whose split failed is marked and skipped, so the loop also ends when no box can split.
  std::vector<bool> splittable(1, true);
  while (static_cast<int>(boxes.size()) < maxColours) {
    // The most populous box that can still be split.
    int best = -1;
    for (std::size_t i = 0; i < boxes.size(); ++i)
      if (splittable[i] && (best < 0 || boxes[i].count > boxes[std::size_t(best)].count)) best = static_cast<int>(i);
    if (best < 0) break;
    Box lower, upper;
    if (!splitBox(boxes[std::size_t(best)], bins, lower, upper)) {
      splittable[std::size_t(best)] = false;
      continue;
    }
    boxes[std::size_t(best)] = lower;
    boxes.push_back(upper);
    splittable.push_back(true);
  }
  for (const Box& box : boxes) {
    std::uint64_t sum[3] = {0, 0, 0};
    for (int r = box.lo[0]; r <= box.hi[0]; ++r)
      for (int g = box.lo[1]; g <= box.hi[1]; ++g)
        for (int b = box.lo[2]; b <= box.hi[2]; ++b) {
          const Bin& bin = bins[binIndex(r, g, b)];
          for (int k = 0; k < 3; ++k) sum[k] += bin.sum[k];
        }
    std::array<std::uint8_t, 3> colour{};
    // Rounded mean, (sum + count/2) / count: a sum of 5 over 2 pixels gives 3.
    for (int k = 0; k < 3; ++k) colour[k] = static_cast<std::uint8_t>((sum[k] + box.count / 2) / box.count);
    out.palette.push_back(colour);
  }

  // Each used bin maps to the palette colour nearest to the bin's mean colour.
  std::vector<std::int16_t> binToIndex(bins.size(), -1);
  for (std::size_t i = 0; i < bins.size(); ++i) {
    const Bin& bin = bins[i];
    if (!bin.count) continue;
    int mean[3];
    for (int k = 0; k < 3; ++k) mean[k] = static_cast<int>((bin.sum[k] + bin.count / 2) / bin.count);
    // Squared distance; the strict < keeps the lowest index on ties. All pixels of a bin get one
    // index, which need not be their own box's colour.
    int bestIndex = 0;
    long bestDistance = -1;
    for (std::size_t j = 0; j < out.palette.size(); ++j) {
      long d = 0;
      for (int k = 0; k < 3; ++k) {
        const long e = mean[k] - out.palette[j][k];
        d += e * e;
      }
      if (bestDistance < 0 || d < bestDistance) {
        bestDistance = d;
        bestIndex = static_cast<int>(j);
      }
    }
    binToIndex[i] = static_cast<std::int16_t>(bestIndex);
  }
  for (int y = 0; y < out.height; ++y) {
    const std::uint8_t* p = picture.row(y);
    std::uint8_t* o = out.indices.data() + std::size_t(y) * out.width;
    for (int x = 0; x < out.width; ++x, p += 3)
      o[x] = static_cast<std::uint8_t>(binToIndex[binIndex(p[2] >> 3, p[1] >> 3, p[0] >> 3)]);
  }
  return out;
}

}  // namespace qx
