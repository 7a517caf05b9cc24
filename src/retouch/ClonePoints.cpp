/*
 * Keeps the clicked points and offsets of the two clone tools. For clone to result the source is
 * locked after its first choice until reset, while each target choice recomputes the offset; for
 * clone within image, equal source and target mark that the next left press picks the source.
 */
#include "retouch/ClonePoints.h"

namespace qx {

bool CloneToResultPoints::chooseSource(int x, int y) {
  // Once chosen the source stays, however often the user right-clicks the layer: only the target
  // is meant to be corrected.
  if (sourceChosen_) return false;
  sourceChosen_ = true;
  sourceX_ = x;
  sourceY_ = y;
  return true;
}

void CloneToResultPoints::chooseTarget(int x, int y) {
  targetChosen_ = true;
  targetX_ = x;
  targetY_ = y;
  // Before any source is chosen the source is 0, 0, so the offset equals the target itself.
  dx_ = targetX_ - sourceX_;
  dy_ = targetY_ - sourceY_;
}

std::string CloneToResultPoints::sourceXLabel() const { return std::to_string(sourceChosen_ ? sourceX_ : 0); }
std::string CloneToResultPoints::sourceYLabel() const { return std::to_string(sourceChosen_ ? sourceY_ : 0); }
std::string CloneToResultPoints::targetXLabel() const {
  if (targetChosen_) return std::to_string(targetX_);
  return sourceChosen_ ? "?" : "0";
}
std::string CloneToResultPoints::targetYLabel() const {
  if (targetChosen_) return std::to_string(targetY_);
  return sourceChosen_ ? "?" : "0";
}

void CloneWithinPoints::reset(int width, int height) {
  sourceX_ = targetX_ = width / 2;
  sourceY_ = targetY_ = height / 2;
  dx_ = dy_ = 0;
  awaitingSource_ = false;
}

void CloneWithinPoints::chooseTarget(int x, int y) {
  sourceX_ = targetX_ = x;
  sourceY_ = targetY_ = y;
  awaitingSource_ = true;
}

bool CloneWithinPoints::pressChoosesSource(int x, int y) {
  // Also true right after reset, when both points sit at the centre.
  if (sourceX_ != targetX_ || sourceY_ != targetY_) return false;
  sourceX_ = x;
  sourceY_ = y;
  dx_ = x - targetX_;
  dy_ = y - targetY_;
  awaitingSource_ = false;
  return true;
}

}  // namespace qx
