#include <cmath>

#include "alignment/AlignToReference.h"
#include "alignment/QuickTest.h"
#include "app/Session.h"
#include "imaging/codecs/ImageIO.h"

namespace qx {

bool QuickAlignTest(Session& session, QuickTestResult& result) {
  result = {};
  const std::vector<std::string> names = session.list.markedNames();
  if (names.size() < 2) return false;
  const auto [lo, hi] = QuickTestPair(static_cast<int>(names.size()));
  const Picture reference = readImage(session.pathOf(names[lo]), session.decodeLimits);
  Picture image = readImage(session.pathOf(names[hi]), session.decodeLimits);

  AlignState state = FreshAlignState(true, true);
  AlignToReference(reference, image, true, state);

  // The state holds the extrapolated values of a fresh series: 1.5 x the measured shift (rounded),
  // half the size change and 1.3 x the rotation; size and rotation are turned back here.
  result.shiftPx = std::sqrt(double(state.dx) * state.dx + double(state.dy) * state.dy);
  const double diagonal = std::sqrt(double(reference.width()) * reference.width() +
                                    double(reference.height()) * reference.height());
  result.shiftPercent = diagonal > 0.0 ? result.shiftPx / diagonal * 100.0 : 0.0;
  result.sizePercent = std::fabs(2.0 * state.scale) * 100.0;
  result.rotationDeg = std::fabs(state.rot / 1.3);
  return true;
}

bool AlignHint::refresh(Session& session) {
  const std::string key = AlignHintKey(session.list.markedNames());
  if (hasKey_ && key == key_) return false;
  // The key is kept only once the test has run, so a file that failed to load is tried again
  // the next time the panel opens.
  QuickTestResult r;
  measured_ = QuickAlignTest(session, r);
  result_ = r;
  key_ = key;
  hasKey_ = true;
  text_ = measured_ ? AlignHintText(result_, session.locale.decimalComma) : std::string();
  return true;
}

}  // namespace qx
