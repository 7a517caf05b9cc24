// The alignment step of the layer loop: with alignment 1x or 2x every loaded layer is aligned to
// its aligned predecessor, and the InfoBox shows what was measured.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "alignment/AlignState.h"
#include "alignment/AlignToReference.h"
#include "imaging/Picture.h"

namespace qx {

class Host;
struct Session;
struct StackParameters;

class LayerAlignment {
 public:
  // First layer of a stack: it becomes the reference and the alignment state starts afresh
  // (ResetAlignState: bit 0 for "+ Size", bit 1 for "+ Rotation", all values 0).
  void start(std::shared_ptr<const Picture> first, const StackParameters& params);
  // Aligns `image` in place to the reference, which it then replaces. When the InfoBox is
  // visible, its top line tells the time since the job started and the measured values.
  void alignLayer(const std::shared_ptr<Picture>& image, Host& host, const Session& session);

  const AlignState& state() const { return state_; }
  const AlignResult& lastMeasured() const { return measured_; }

 private:
  std::shared_ptr<const Picture> reference_;
  AlignState state_;
  AlignResult measured_;
  AlignWorkspace workspace_;  // the corrections' spare picture, kept for the whole stack
};

// "Time: 1.5 sec     dx: -2.0  dy: 3.0  scale 0.00  rotate: 0.10" (decimal comma on request).
std::string alignInfoBoxLine(double seconds, const AlignResult& measured, bool decimalComma);

}  // namespace qx
