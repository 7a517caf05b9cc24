/*
 * Turns the "Background:" choice into a clear colour with each channel in 0..1, and picks which
 * list entry a newly shown model or cloud starts with. The fixed entries share one mapping. Only
 * "Stack background" differs by mode: for a model it averages the background grid points, for a
 * cloud it takes the cloud's single colour. A model with no background points falls back to
 * mid-grey.
 */
#include "viewer3d/ReliefBackground.h"

#include "viewer3d/ReliefModel.h"

namespace qx {
namespace {

ClearColour fixedColour(ViewBackground choice, Rgb dialogColour) {
  switch (choice) {
    case ViewBackground::White: return {1.0f, 1.0f, 1.0f};
    case ViewBackground::Black: return {0.0f, 0.0f, 0.0f};
    case ViewBackground::DialogColour:
      return {dialogColour.r / 255.0f, dialogColour.g / 255.0f, dialogColour.b / 255.0f};
    case ViewBackground::Grey:
    case ViewBackground::StackBackground: break;
  }
  // Grey, and any choice the switch leaves unmatched, give 128/255, about 0.502 per channel.
  return {128 / 255.0f, 128 / 255.0f, 128 / 255.0f};
}

}  // namespace

ClearColour modelClearColour(ViewBackground choice, const ReliefModel& model, Rgb dialogColour) {
  if (choice != ViewBackground::StackBackground) return fixedColour(choice, dialogColour);
  double sum[3] = {0, 0, 0};
  std::size_t n = 0;
  for (std::size_t i = 0; i < model.foreground.size(); ++i) {
    // Only background grid points count; their backgroundColour is grey 128 when no stack
    // background was used, so the mean is then grey too.
    if (model.foreground[i]) continue;
    for (int c = 0; c < 3; ++c) sum[c] += model.backgroundColour[3 * i + c];
    ++n;
  }
  if (n == 0) return fixedColour(ViewBackground::Grey, dialogColour);
  // Example: two background points with red 100 and 200 give a mean of 150 and a red channel of
  // 150/255, about 0.59.
  return {static_cast<float>(sum[0] / n / 255), static_cast<float>(sum[1] / n / 255),
          static_cast<float>(sum[2] / n / 255)};
}

ClearColour cloudClearColour(ViewBackground choice, Rgb cloudBackground, Rgb dialogColour) {
  if (choice != ViewBackground::StackBackground) return fixedColour(choice, dialogColour);
  return {cloudBackground.r / 255.0f, cloudBackground.g / 255.0f, cloudBackground.b / 255.0f};
}

ViewBackground modelBackgroundChoice(bool keepChoice, ViewBackground current, bool stackBackgroundUsable,
                                     bool dialogUsesColour) {
  if (keepChoice)
    return current == ViewBackground::StackBackground && !stackBackgroundUsable ? ViewBackground::Grey : current;
  if (dialogUsesColour) return ViewBackground::DialogColour;
  return stackBackgroundUsable ? ViewBackground::StackBackground : ViewBackground::Grey;
}

ViewBackground cloudBackgroundChoice(bool cameraStays, ViewBackground current, bool dialogUsesColour) {
  // A staying camera keeps whatever entry the list had; otherwise the dialog's colour wins over
  // the stack background.
  if (cameraStays) return current;
  return dialogUsesColour ? ViewBackground::DialogColour : ViewBackground::StackBackground;
}

}  // namespace qx
