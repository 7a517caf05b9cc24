// State of the result window's interlaced stereo display: the loaded eye pair, its scaled copies and
// the bookkeeping the 120 ms check uses to notice a moved window or a replaced picture.
#pragma once
#include <cstdint>
#include <optional>

#include "imaging/Picture.h"
#include "windows/StereoInterlace.h"

namespace qx {

class StereoDisplay {
 public:
  bool available() const { return avail_; }  // a pair is loaded
  bool on() const { return on_; }            // the interlaced display is on
  bool swapLR() const { return swapLR_; }    // true when the window is created
  int parity() const { return parity_; }
  const Picture& eyeA() const { return eyeA_; }
  const Picture& eyeB() const { return eyeB_; }

  // `startStereoView`: copies both eyes, switches the display on and forgets the last build.
  void start(const Picture& first, const Picture& second);
  // Timer off, flags off, all four pictures emptied.
  void stop();
  void setOn(bool on) { on_ = on; }
  void toggleSwap() { swapLR_ = !swapLR_; }
  // Empties the scaled pair (used when the display is switched off but the pair is kept).
  void dropScaled();

  // First half of a rebuild: lowers `zoom` while the picture would exceed the pixel limit and
  // scales both eyes to the display size for it. Nothing when an eye is narrower than 2 pixels.
  std::optional<StereoSize> prepare(double& zoom);
  // Interleaves the scaled pair into `out`, which must have exactly the scaled size; remembers the
  // parity.
  bool interleave(int parity, Picture& out);
  // prepare + a fresh picture of the display size + interleave + remember (for callers that know
  // the parity in advance).
  std::optional<double> rebuild(double zoom, int parity, Picture& out, std::uint64_t outGeneration);

  // Remembers which picture the display belongs to (size and the window's picture generation).
  void remember(const Picture& shown, std::uint64_t generation);

  enum class TickAction { None, StopTimer, Reinterleave, Stop };
  // The 120 ms check: nothing loaded → stop the timer; the remembered picture replaced or resized
  // → stop the display; on and the screen row parity changed → interleave again.
  TickAction tick(const Picture& shown, std::uint64_t generation, int screenParity) const;

  // Menu: "[Interlaced]= ON/OFF" is visible while a pair is loaded, "[Swap L/R]" while it is on.
  bool interlacedItemVisible() const { return avail_; }
  const char* interlacedItemCaption() const { return on_ ? "[Interlaced]= ON" : "[Interlaced]= OFF"; }
  bool swapItemVisible() const { return avail_ && on_; }

 private:
  bool avail_ = false;
  bool on_ = false;
  bool swapLR_ = true;
  Picture eyeA_, eyeB_, scaledA_, scaledB_;
  int parity_ = 0;
  int w_ = 0, h_ = 0;
  std::uint64_t generation_ = 0;
  bool remembered_ = false;
};

}  // namespace qx
