// State of the result window's interlaced stereo display.
#include "windows/StereoDisplay.h"


namespace qx {

// stop() runs first, so the scaled copies and the remembered size of an earlier pair are dropped
// before the new eyes are stored. Because remembered_ is false, tick answers None until remember
// runs.
void StereoDisplay::start(const Picture& first, const Picture& second) {
  stop();
  eyeA_ = first;
  eyeB_ = second;
  avail_ = on_ = true;
  w_ = h_ = 0;
  remembered_ = false;
}

void StereoDisplay::stop() {
  avail_ = on_ = false;
  eyeA_ = Picture();
  eyeB_ = Picture();
  scaledA_ = Picture();
  scaledB_ = Picture();
  w_ = h_ = 0;
  remembered_ = false;
}

void StereoDisplay::dropScaled() {
  scaledA_ = Picture();
  scaledB_ = Picture();
}

// zoom is written back, lowered in steps of 5 when the limit demands it, so the caller sees the
// zoom actually used. Only the first eye's size sets the display size; the second eye is scaled to
// that same size.
std::optional<StereoSize> StereoDisplay::prepare(double& zoom) {
  if (eyeA_.width() < 2 || eyeB_.width() < 2) return std::nullopt;
  zoom = stereoZoomLimit(eyeA_.width(), eyeA_.height(), zoom);
  const StereoSize size = stereoDisplaySize(eyeA_.width(), eyeA_.height(), zoom);
  scaledA_ = scaleAreaAverage(eyeA_, size.w, size.h);
  scaledB_ = scaleAreaAverage(eyeB_, size.w, size.h);
  return size;
}

// Returns the zoom actually used. Returns nothing, leaving `out` and the remembered state
// untouched, when either eye is narrower than 2 pixels.
std::optional<double> StereoDisplay::rebuild(double zoom, int parity, Picture& out, std::uint64_t outGeneration) {
  const std::optional<StereoSize> size = prepare(zoom);
  if (!size) return std::nullopt;
  out.reset(size->w, size->h);
  interleave(parity, out);
  remember(out, outGeneration);
  return zoom;
}

bool StereoDisplay::interleave(int parity, Picture& out) {
  // This returns false, keeping the old parity, when prepare has not run since start or
  // dropScaled, or when `out` has another size. It never resizes `out`, although interleaveRows
  // would.
  if (scaledA_.empty() || out.width() != scaledA_.width() || out.height() != scaledA_.height()) return false;
  parity_ = parity;
  interleaveRows(scaledA_, scaledB_, parity, swapLR_, out);
  return true;
}

void StereoDisplay::remember(const Picture& shown, std::uint64_t generation) {
  w_ = shown.width();
  h_ = shown.height();
  generation_ = generation;
  remembered_ = true;
}

StereoDisplay::TickAction StereoDisplay::tick(const Picture& shown, std::uint64_t generation,
                                              int screenParity) const {
  // The checks run in order. With no pair, the answer is StopTimer even if a build was remembered.
  // h_ > 0 rejects an empty picture that would match the zeroed size.
  if (!avail_) return TickAction::StopTimer;
  if (!remembered_) return TickAction::None;  // not built yet (the zoom is applied after the start)
  // A replacement picture of the same size is still told apart by its generation.
  if (shown.width() == w_ && shown.height() == h_ && h_ > 0 && generation == generation_) {
    // While the display is off, a changed parity needs nothing.
    if (on_ && screenParity != parity_) return TickAction::Reinterleave;
    return TickAction::None;
  }
  return TickAction::Stop;
}

}  // namespace qx
