/*
 * Builds stereo pictures from two same-sized eye views: an anaglyph mixing six channel values per
 * pixel through a fixed table, views side by side, two half-height views stacked, and a
 * four-quadrant panel of shrunken views. Size mismatches throw std::invalid_argument; side by side
 * and the panel place their parts through one clipping paste helper.
 */
#include "views3d/StereoLayouts.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "imaging/Arith.h"
#include "imaging/pixel/Resample.h"

namespace qx {

namespace {

// Red comes from the left red alone, green and blue from the right view; the mixed tables use all
// six inputs, some with negative weights.
constexpr AnaglyphMatrix kFullColour{{{1000, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 1000, 0}, {0, 0, 0, 0, 0, 1000}}};
constexpr AnaglyphMatrix kHalfColour{{{299, 587, 114, 0, 0, 0}, {0, 0, 0, 0, 1000, 0}, {0, 0, 0, 0, 0, 1000}}};
constexpr AnaglyphMatrix kDubois{
    {{456, 500, 176, -43, -87, -2}, {-40, -38, -16, 378, 734, -18}, {-15, -21, -5, -72, -113, 1226}}};
constexpr AnaglyphMatrix kStereoPhotoMaker{
    {{606, 400, 126, -43, -88, -2}, {-40, -38, -16, 78, 1033, -18}, {-15, -21, -5, -72, -113, 1226}}};

void requireSameSize(const Picture& a, const Picture& b) {
  if (a.width() != b.width() || a.height() != b.height())
    throw std::invalid_argument("the two views differ in size");
}

// The top-left corner of `part` pasted at (x0, y0), cut at the target's edges.
void paste(Picture& target, const Picture& part, int x0, int y0) {
  // w is cut to what fits right of x0, so a paste starting at or past the right edge copies
  // nothing.
  const int w = std::min(part.width(), target.width() - x0);
  for (int y = 0; y < part.height() && y0 + y < target.height(); ++y)
    if (w > 0) std::memcpy(target.pixel(x0, y0 + y), part.row(y), 3 * static_cast<std::size_t>(w));
}

}  // namespace

const AnaglyphMatrix& anaglyphMatrix(AnaglyphMode mode) {
  switch (mode) {
    case AnaglyphMode::FullColour: return kFullColour;
    case AnaglyphMode::HalfColour: return kHalfColour;
    case AnaglyphMode::Dubois: return kDubois;
    default: return kStereoPhotoMaker;
  }
}

Picture composeAnaglyph(const Picture& left, const Picture& right, AnaglyphMode mode) {
  requireSameSize(left, right);
  const AnaglyphMatrix& k = anaglyphMatrix(mode);
  Picture out(left.width(), left.height());
  for (int y = 0; y < left.height(); ++y) {
    const std::uint8_t* l = left.row(y);
    const std::uint8_t* r = right.row(y);
    std::uint8_t* o = out.row(y);
    for (int x = 0; x < left.width(); ++x, l += 3, r += 3, o += 3) {
      // Bytes lie blue, green, red, so they are turned into the table's red, green, blue order
      // here and back when written.
      const int in[6] = {l[2], l[1], l[0], r[2], r[1], r[0]};
      for (int c = 0; c < 3; ++c) {
        const std::array<int, 6>& row = k[static_cast<std::size_t>(c)];
        int sum = 0;
        for (int i = 0; i < 6; ++i) sum += row[static_cast<std::size_t>(i)] * in[i];
        // Division truncates toward zero: a sum of -1500 gives -1, which the clamp raises to 0.
        o[2 - c] = static_cast<std::uint8_t>(std::clamp(sum / 1000, 0, 255));  // c: red, green, blue
      }
    }
  }
  return out;
}

Picture composeSideBySide(const std::vector<const Picture*>& views) {
  if (views.empty()) return {};
  for (const Picture* v : views) requireSameSize(*views.front(), *v);
  const int w = views.front()->width();
  const int h = views.front()->height();
  Picture out(w * static_cast<int>(views.size()), h);
  for (std::size_t i = 0; i < views.size(); ++i) paste(out, *views[i], static_cast<int>(i) * w, 0);
  return out;
}

Picture composeOverUnder(const Picture& top, const Picture& lower) {
  requireSameSize(top, lower);
  const int h = lower.height();
  const std::size_t bytes = 3 * static_cast<std::size_t>(lower.width());
  Picture out = lower;
  // H = 5: top rows 0, 2 fill rows 0, 1; lower rows 0, 2 fill rows 2, 3; row 4 keeps the copied
  // lower row.
  for (int i = 0; 2 * i < h - 1; ++i) {
    std::memcpy(out.row(i), top.row(2 * i), bytes);
    std::memcpy(out.row(h / 2 + i), lower.row(2 * i), bytes);
  }
  return out;
}

Picture composeCombinedPanel(const Picture& right, const Picture& left) {
  requireSameSize(right, left);
  const int w = right.width();
  const int h = right.height();
  const int halfW = roundHalfEven(w / 2.0);
  const int halfH = roundHalfEven(h / 2.0);
  Picture out(w, h);
  if (halfW <= 0 || halfH <= 0) return out;
  Picture smallRight, smallLeft;
  ResizeBitmap(right, smallRight, halfW, halfH);
  ResizeBitmap(left, smallLeft, halfW, halfH);
  paste(out, smallRight, 0, 0);
  // W = 7: halves are 4 wide, so L pasted at column 3 overwrites R's last column; W = 5: halves of
  // 2 leave column 4 uncovered.
  paste(out, smallLeft, w / 2, 0);
  paste(out, smallLeft, 0, h / 2);
  paste(out, smallRight, w / 2, h / 2);
  return out;
}

}  // namespace qx
