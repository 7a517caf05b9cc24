/*
 * Grows or shrinks the sharp areas of the depth record by a disc of the patch radius. Both
 * directions read a snapshot taken before any write, so a changed pixel never affects its
 * neighbours. The disc is scanned as row spans from per-row half-widths.
 */
#include "stacking/PatchResize.h"

#include <cstdlib>
#include <vector>

#include "imaging/pixel/Buffers.h"

namespace qx {

namespace {

// m(k) for k = 0 .. q: the half-width of the disc of radius q in row offset k.
std::vector<int> discHalfWidths(int q) {
  std::vector<int> m(static_cast<std::size_t>(q) + 1);
  for (int k = 0; k <= q; ++k) {
    int v = q;
    while (k * k + v * v > q * q) --v;
    m[k] = v;
  }
  return m;
}

void shrink(Picture& record, const Picture& copy, int q, int ms) {
  const int w = record.width(), h = record.height();
  const RowPointerTable rows = MakeRowPtrTable(copy, q + h + 1);
  WordTable counts;
  CountLowPrefix(rows, w, h, ms, false, counts);
  const std::vector<int> m = discHalfWidths(q);
  for (int y = q; y <= h - q - 1; ++y) {
    const std::uint8_t* src = copy.row(y);
    std::uint8_t* dst = record.row(y);
    for (int x = q; x <= w - q - 1; ++x) {
      if (src[3 * x] < ms) continue;
      bool hit = false;
      // Stops at the first disc row that holds a counted pixel.
      for (int k = -q; k <= q && !hit; ++k) {
        const int mk = m[std::abs(k)];
        hit = CountLowInRow(counts, w, y + k, x - mk, x + mk) > 0;
      }
      if (hit) {
        dst[3 * x] = 0;
        dst[3 * x + 2] = 127;
      }
    }
  }
}

// Widening sums the disc row by row from per-row prefix sums of score and score x depth over the
// pixels with score >= ms; only the 2p + 1 rows around the current one are kept.
void widen(Picture& record, const Picture& copy, int p, int ms) {
  const int w = record.width(), h = record.height();
  if (h - 2 * p <= 0 || w - 2 * p <= 0) return;
  const std::vector<int> m = discHalfWidths(p);
  // A ring of 2p + 1 prefix-sum rows is indexed by y % window. Filling row y + p reuses the slot
  // of row y - p - 1, which is no longer needed.
  const int window = 2 * p + 1;
  const std::size_t w1 = static_cast<std::size_t>(w) + 1;
  std::vector<std::uint64_t> sw(window * w1), sd(window * w1);
  auto fill = [&](int y) {
    std::uint64_t* a = sw.data() + (y % window) * w1;
    std::uint64_t* b = sd.data() + (y % window) * w1;
    const std::uint8_t* s = copy.row(y);
    a[0] = b[0] = 0;
    for (int x = 0; x < w; ++x) {
      const unsigned score = s[3 * x];
      const bool good = static_cast<int>(score) >= ms;
      a[x + 1] = a[x] + (good ? score : 0);
      b[x + 1] = b[x] + (good ? score * s[3 * x + 2] : 0);
    }
  };
  // Primes rows 0 .. 2p - 1; each step then adds row y + p before reading rows y - p .. y + p.
  for (int y = 0; y < 2 * p; ++y) fill(y);
  for (int y = p; y <= h - p - 1; ++y) {
    fill(y + p);
    const std::uint8_t* src = copy.row(y);
    std::uint8_t* dst = record.row(y);
    for (int x = p; x <= w - p - 1; ++x) {
      // A pixel whose score equals ms is both rewritten and counted as a source.
      if (src[3 * x] > ms) continue;
      std::uint64_t tw = 0, td = 0;
      for (int k = -p; k <= p; ++k) {
        const int mk = m[std::abs(k)];
        const std::size_t base = ((y + k) % window) * w1;
        // The prefix rows hold w + 1 entries, so columns x - mk .. x + mk sum as entry x + mk + 1
        // less entry x - mk.
        tw += sw[base + x + mk + 1] - sw[base + x - mk];
        td += sd[base + x + mk + 1] - sd[base + x - mk];
      }
      if (tw > 0) {
        dst[3 * x] = static_cast<std::uint8_t>(ms + 1);
        // Rounds the weighted mean to nearest: scores 10 and 30 with depths 100 and 200 give (20 +
        // 7000) / 40 = 175.
        dst[3 * x + 2] = static_cast<std::uint8_t>((tw / 2 + td) / tw);
      }
    }
  }
}

}  // namespace

void PatchResize(Picture& depthRecord, int patch, int minScore) {
  if (patch == 0) return;
  const Picture copy = depthRecord;
  if (patch < 0) shrink(depthRecord, copy, -patch, minScore);
  else widen(depthRecord, copy, patch, minScore);
}

}  // namespace qx
