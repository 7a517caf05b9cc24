/*
 * Aligns each loaded layer to the layer aligned just before it. start makes the first picture the
 * reference and resets the alignment state and the last measurement. Each alignLayer call then
 * corrects the new picture, shows the measured values if the InfoBox is visible, and makes that
 * picture the next reference.
 */
#include "stacking/LayerAlignment.h"

#include "app/DecimalText.h"
#include "app/Host.h"
#include "app/Session.h"
#include "stacking/StackParameters.h"

namespace qx {

void LayerAlignment::start(std::shared_ptr<const Picture> first, const StackParameters& params) {
  reference_ = std::move(first);
  state_ = FreshAlignState(params.resizeAlign, params.rotationAlign);
  measured_ = {};
}

void LayerAlignment::alignLayer(const std::shared_ptr<Picture>& image, Host& host, const Session& session) {
  AlignToReference(*reference_, *image, false, state_, &measured_, &workspace_);
  if (session.options.infoBoxVisible) {
    const double seconds = static_cast<double>(monotonicMs() - session.job.startMs) / 1000.0;
    host.infoBoxLine(alignInfoBoxLine(seconds, measured_, session.locale.decimalComma));
  }
  // The next layer is compared with this corrected picture, not with the first layer.
  reference_ = image;
}

std::string alignInfoBoxLine(double seconds, const AlignResult& m, bool decimalComma) {
  return "Time: " + decimalText(seconds, 1, decimalComma) + " sec   " + "  dx: " +
         decimalText(m.dx, 1, decimalComma) + "  dy: " + decimalText(m.dy, 1, decimalComma) + "  scale " +
         decimalText(m.scale, 2, decimalComma) + "  rotate: " + decimalText(m.rot, 2, decimalComma);
}

}  // namespace qx
