#include "alignment/AlignToReference.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "alignment/AlignSearch.h"
#include "alignment/Correction.h"
#include "alignment/CorrectionKernels.h"
#include "alignment/GreyBuf.h"
#include "imaging/Arith.h"

namespace qx {

namespace {
constexpr long long kHalfLevelPixels = 3840LL * 2160LL;

// round() into a 32-bit shift; absurd values (never met with real pictures) are clamped
// instead of overflowing.
std::int32_t roundToInt32(double v) {
  if (!(v == v)) return 0;
  const double r = std::nearbyint(v);
  constexpr double lo = std::numeric_limits<std::int32_t>::min(), hi = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(r < lo ? lo : (r > hi ? hi : r));
}

void greyAtLevel(const Picture& bitmap, int level, GreyBuffer& out) {
  if (level == 2)
    HalfGreyFromBitmap(bitmap, out);
  else
    GreyFromBitmap(bitmap, out);
}
}  // namespace

int AlignLevel(int width, int height, bool forceHalf) {
  return (forceHalf || static_cast<long long>(width) * height >= kHalfLevelPixels) ? 2 : 1;
}

void UpdateAlignState(AlignState& state, const AlignResult& m) {
  const double dx0 = state.dx, dy0 = state.dy, r0 = state.rot;
  state.dx = roundToInt32(m.dx + (m.dx - dx0) * 0.5);
  state.dy = roundToInt32(m.dy + (m.dy - dy0) * 0.5);
  state.scale = m.scale * 0.5;
  state.rot = m.rot + (m.rot - r0) * 0.3;
}

Picture& AlignToReference(const Picture& reference, Picture& image, bool forceHalf, AlignState& state,
                          AlignResult* measured, AlignWorkspace* workspace) {
  AlignResult m;
  m.level = AlignLevel(reference.width(), reference.height(), forceHalf);
  m.dx = state.dx;
  m.dy = state.dy;
  m.scale = state.scale;
  m.rot = state.rot;
  const std::uint8_t flags = state.flags;

  GreyBuffer a, b;
  greyAtLevel(reference, m.level, a);
  greyAtLevel(image, m.level, b);
  AlignSearch(a, b, 1, flags, m.dx, m.dy, m.scale, m.rot);
  AlignSearch(a, b, 2, flags, m.dx, m.dy, m.scale, m.rot);

  // Resize and rotation write into one spare picture that then changes places with the image.
  AlignWorkspace local;
  Picture& spare = (workspace ? *workspace : local).spare;
  if ((flags & kAlignSize) && std::fabs(m.scale) > 0.0001 &&
      detail::ResizeAboutCentreInto(image, spare, 1.0 + m.scale, 1.0 + m.scale))
    std::swap(image, spare);
  // A zero angle would resample every pixel onto itself; skipping it gives the same picture.
  if ((flags & kAlignRotation) && m.rot != 0.0 &&
      detail::RotateBitmapInto(image, spare, image.width() / 2, image.height() / 2, m.rot))
    std::swap(image, spare);
  ShiftBitmap(image, roundToInt32(m.dx * m.level), roundToInt32(m.dy * m.level));

  UpdateAlignState(state, m);
  if (measured) *measured = m;
  return image;
}

}  // namespace qx
